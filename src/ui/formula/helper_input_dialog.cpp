/*
 * Helps type a formula. It builds one tab per `helper_pages()` entry, and each page with a list
 * name gets a monospaced list of items under two column heads. A double-click on a list's viewport
 * is caught by `eventFilter` and appends the key of the current item to the formula field. The
 * combo of saved custom indicators is reloaded from file on each show. Picking an entry replaces
 * the formula with that line's formula part. Callers clear the field, run the dialog and read
 * `formula()` on accept.
 */
#include "helper_input_dialog.h"

#include "ui/dialog_buttons.h"

#include "formula/custom_indicators.h"
#include "formula/helper_lists.h"
#include "shell/app_session.h"
#include "ui/command_runner.h"
#include "ui/prompts.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ternivo::ui {

helper_input_dialog::helper_input_dialog(ui_services& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_formula(new QLineEdit(this)), m_pages(new QTabWidget(this)),
      m_saved(new QComboBox(this)) {
    setObjectName("f_fzsr");
    setWindowTitle(QStringLiteral("辅助输入"));
    m_formula->setObjectName("e_fzsr");
    m_pages->setObjectName("pc_fzsr");
    m_saved->setObjectName("cb_savedselfzb");

    // A monospace font keeps the key and explanation columns of the item texts aligned.
    QFont fixed(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    for (const helper_page& page : helper_pages()) {
        auto* tab = new QWidget;
        auto* column = new QVBoxLayout(tab);
        if (!page.list_name.empty()) {
            auto* list = new QListWidget(tab);
            list->setObjectName(qstr(page.list_name));
            list->setFont(fixed);
            // The heads stand over the two columns of the item texts, which the fixed font lines up.
            auto* heads = new QHBoxLayout;
            heads->setSpacing(0);
            auto* key_head = new QLabel(QStringLiteral("运算符及指标名"), tab);
            const helper_item sample{"", ""};
            // The key head is as wide as an item text with an empty key and explanation, plus the
            // list frame and 3 px, so it sits over the key column.
            key_head->setFixedWidth(list->fontMetrics().horizontalAdvance(qstr(helper_item_text(sample))) +
                                    list->frameWidth() + 3);
            heads->addWidget(key_head);
            heads->addWidget(new QLabel(QStringLiteral("中文解释"), tab), 1);
            column->addLayout(heads);
            for (const helper_item& item : page.items)
                list->addItem(qstr(helper_item_text(item)));
            // Mouse events reach the viewport, not the list itself, so the filter goes there.
            list->viewport()->installEventFilter(this);
            m_lists.push_back(list);
            column->addWidget(list);
        }
        m_pages->addTab(tab, qstr(page.caption));
    }

    // `activated` fires only on a user pick, not on the `setCurrentIndex(-1)` in `showEvent`.
    connect(m_saved, &QComboBox::activated, this, &helper_input_dialog::choose_saved);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("公式输入："), this));
    layout->addWidget(m_formula);
    layout->addWidget(new QLabel(QStringLiteral("辅助列表（双击可自动填入）："), this));
    layout->addWidget(m_pages, 1);
    auto* saved_row = new QHBoxLayout;
    saved_row->addWidget(new QLabel(QStringLiteral("已保存的自定义指标:"), this));
    saved_row->addWidget(m_saved, 1);
    layout->addLayout(saved_row);
    layout->addLayout(make_ok_cancel_buttons(this).row);
    resize(880, 480);
}

void helper_input_dialog::clear_formula() {
    m_formula->clear();
}

QString helper_input_dialog::formula() const {
    return m_formula->text();
}

void helper_input_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_saved->clear();
    // A failure to read the file is reported and leaves the combo empty or partly filled.
    run_command(this, m_services.io, [&] {
        const auto file = custom_indicator_file(m_services.session.database_folder());
        for (const std::string& line : load_custom_indicator_lines(file))
            m_saved->addItem(qstr(line));
    });
    // No entry is preselected, so picking even the first entry fires `activated`.
    m_saved->setCurrentIndex(-1);
}

bool helper_input_dialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QListWidget* list : m_lists) {
            if (list->viewport() == watched) {
                append_selected_key(list);
                // The double-click is consumed, so the list's own double-click handling does not
                // run.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void helper_input_dialog::append_selected_key(QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // A double-click that leaves no selected item, such as one on empty space, only shows a hint.
    if (!item || !item->isSelected()) {
        m_services.io.inform(this, QStringLiteral("请在列表框中双击你要输入的内容"));
        return;
    }
    // The key is appended with no separator between it and the existing text.
    m_formula->setText(m_formula->text() + qstr(helper_key_of_text(utf8(item->text()))));
}

void helper_input_dialog::choose_saved(int index) {
    // An index of -1, meaning no entry, changes nothing.
    if (index < 0) return;
    m_formula->setText(qstr(formula_of_line(utf8(m_saved->itemText(index)))));
}

} // namespace ternivo::ui
