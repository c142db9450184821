/*
 * Makes the widgets that the kill tabs share and lays them out. Boxes, the memo and buttons get
 * object names, and lay_out_kill_page places them in a fixed arrangement. on_choice turns either a
 * pick or a typed entry into one call of a callback. ask_helper_input fetches a formula from the
 * registered auxiliary input dialog.
 */
#include "kill_controls.h"

#include "ui/formula/helper_input_dialog.h"
#include "ui/ui_services.h"
#include "ui/window_registry.h"

#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ternivo::ui {

std::pair<QGridLayout*, QLabel*> lay_out_kill_page(QWidget* page, QWidget* grid, QGroupBox* group,
                                                   const kill_page_controls& controls, int memo_rows) {
    // The group keeps its height to its hint, so the grid, added with stretch 1, takes the rest of
    // the page.
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* boxes = new QHBoxLayout;
    for (const auto& [caption, box] : controls.boxes) {
        boxes->addWidget(new QLabel(caption, group));
        boxes->addWidget(box);
        boxes->addSpacing(8);
    }
    boxes->addStretch();
    auto* formula = new QHBoxLayout;
    formula->addWidget(new QLabel(QStringLiteral("公式"), group));
    formula->addWidget(controls.edit, 1);
    formula->addWidget(controls.save);
    formula->addWidget(controls.helper);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : controls.buttons)
        buttons->addWidget(b);
    buttons->addStretch();
    // Rows 0 to 2 hold the boxes, the formula line and the buttons. The memo in column 1 spans
    // memo_rows rows, and only column 0 stretches, so the memo keeps its width.
    auto* rows = new QGridLayout(group);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setVerticalSpacing(4);
    rows->addLayout(boxes, 0, 0);
    rows->addLayout(formula, 1, 0);
    rows->addLayout(buttons, 2, 0);
    rows->addWidget(controls.memo, 0, 1, memo_rows, 1);
    rows->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(5);
    layout->addWidget(grid, 1);
    layout->addWidget(group);
    QLabel* status = make_status_line(page);
    layout->addWidget(status);
    return {rows, status};
}

QComboBox* make_box(QWidget* parent, const QString& name, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    // Typed text is never added to the list, so the entries stay as code set them.
    if (editable) box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

void on_choice(QComboBox* box, QObject* context, std::function<void(const QString&)> chosen) {
    QObject::connect(box, &QComboBox::activated, context, [box, chosen](int) { chosen(box->currentText()); });
    if (QLineEdit* edit = box->lineEdit()) {
        // A typed entry of the list is picked by the box itself (activated); anything else is passed on.
        QObject::connect(edit, &QLineEdit::returnPressed, context, [box, edit, chosen] {
            // Skipping a listed text keeps one Enter from calling chosen twice.
            if (box->findText(edit->text()) < 0) chosen(edit->text());
        });
    }
}

void set_number_items(QComboBox* box, int count) {
    // Here the box is already filled and is left untouched with its current index and text. For
    // example, count 4 with the last item "4" returns, and count 0 matches an empty box. A count
    // below 1 leaves the list empty.
    if (box->count() == count && (count == 0 || box->itemText(count - 1) == QString::number(count))) return;
    const QString text = box->currentText();
    box->clear();
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items << QString::number(i);
    box->addItems(items);
    // The text read before clearing is put back into an editable box, so a typed value outlives
    // the new list.
    if (box->isEditable()) box->setEditText(text);
}

QStringList scheme_names() {
    static const QStringList digits = {QString(),
                                       QStringLiteral("一"),
                                       QStringLiteral("二"),
                                       QStringLiteral("三"),
                                       QStringLiteral("四"),
                                       QStringLiteral("五"),
                                       QStringLiteral("六"),
                                       QStringLiteral("七"),
                                       QStringLiteral("八"),
                                       QStringLiteral("九")};
    QStringList names;
    for (int n = 1; n <= 20; ++n) {
        QString number;
        // The tens digit is written only from 20 on, and digits[0] is empty. So 7 gives 七, 10
        // gives 十, 15 gives 十五 and 20 gives 二十.
        if (n >= 20) number = digits[n / 10];
        if (n >= 10) number += QStringLiteral("十");
        number += digits[n % 10];
        names << QStringLiteral("方案") + number;
    }
    return names;
}

QPlainTextEdit* make_memo(QWidget* parent, const QString& name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, QColor(192, 220, 192));
    memo->setPalette(palette);
    return memo;
}

QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

bool ask_helper_input(ui_services& services, QLineEdit* edit) {
    auto* dialog = services.windows.find<helper_input_dialog>();
    // With no registered dialog there is no input: the result is false and the edit is left as it
    // is.
    if (!dialog) return false;
    // The dialog is emptied before exec, so an earlier formula is not offered again.
    dialog->clear_formula();
    if (dialog->exec() != QDialog::Accepted) return false;
    // setText does not emit textEdited, so a caller that tracks typed text must pass this text on
    // itself.
    edit->setText(dialog->formula());
    return true;
}

} // namespace ternivo::ui
