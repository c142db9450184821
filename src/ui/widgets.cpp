#include "widgets.h"

#include "text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace ternivo::ui {

namespace {

/// The property of a window part that holds its status line.
constexpr const char* status_line_property = "ternivo_status_line";

} // namespace

QLabel* make_status_line(QWidget* parent) {
    auto* line = named(new QLabel(parent), "l_status");
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setMinimumWidth(0);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    set_status_line(parent, line);
    return line;
}

void set_status_line(QWidget* part, QLabel* line) {
    part->setProperty(status_line_property, QVariant::fromValue(static_cast<QObject*>(line)));
}

QLabel* status_line_of(const QWidget* from) {
    for (const QWidget* w = from; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* line = qobject_cast<QLabel*>(w->property(status_line_property).value<QObject*>()))
            return line;
    return nullptr;
}

void show_before_blocking_work(QWidget* window) {
    window->show();
    window->raise();
    // Painted now, so that a window already on the screen shows its text before the work starts;
    // one not yet exposed shows it once the window system has put it there.
    window->repaint();
}

void centre_on_screen(QWidget* window, screen_part part) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = part == screen_part::whole ? screen->geometry() : screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

void show_lines(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines)
        list->addItem(qstr(line));
}

std::optional<std::size_t> selected_line(const QListWidget* list) {
    if (list->selectedItems().isEmpty()) return std::nullopt;
    return static_cast<std::size_t>(list->currentRow());
}

void set_text_if_changed(QLineEdit* edit, const std::string& text) {
    const QString q = qstr(text);
    if (edit->text() == q) return;
    edit->setText(q);
    // A long list of values shows its beginning.
    edit->setCursorPosition(0);
}

} // namespace ternivo::ui
