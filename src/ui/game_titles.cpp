/*
 * Appends " — " and the game's name to the captions of the program's own top-level windows. The
 * constructor installs the object as an application-wide event filter, so every Show and
 * WindowTitleChange passes through eventFilter. That filter hands qualifying windows to mark,
 * which remembers them in m_marked and adds the suffix unless it is already there. follow_game
 * later swaps the old suffix for the new one on each marked window that still exists.
 */
#include "game_titles.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace ternivo::ui {

namespace {

// suffix_of builds every suffix from this text, and follow_game strips an old suffix only by exact
// match, so both must use the same separator.
const QString separator = QStringLiteral(" — ");

bool is_command_bar(const QWidget* w) {
    return w->objectName() == QLatin1String("Tf_main");
}

/// Windows of the program with a caption of their own.
bool carries_game(const QWidget* w) {
    const QString name = w->objectName();
    return w->isWindow() && name.startsWith(QLatin1String("Tf_")) && !is_command_bar(w) &&
           name != QLatin1String("Tf_runpic") && name != QLatin1String("Tf_showpic");
}

QString suffix_of(const QString& game) {
    return separator + game;
}

} // namespace

game_titles::game_titles(QString game, QObject* parent) : QObject(parent), m_game(std::move(game)) {
    qApp->installEventFilter(this);
}

QString game_titles::title_of(const QString& caption, const QString& game) {
    // An empty game leaves the caption as it is; caption "A" with game "B" gives "A — B".
    return game.isEmpty() ? caption : caption + suffix_of(game);
}

bool game_titles::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowTitleChange || type == QEvent::Show) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (carries_game(w)) mark(w);
    }
    // Always false, so the event still reaches the widget after the title has been marked.
    return false;
}

void game_titles::follow_game(const QString& game) {
    // An empty game never replaces the current one, so marked titles never lose their suffix this
    // way.
    if (game == m_game || game.isEmpty()) return;
    const QString old_suffix = suffix_of(m_game);
    m_game = game;
    // A QPointer turns null when its window is destroyed, so those entries are dropped before
    // titles are rewritten.
    std::erase_if(m_marked, [](const QPointer<QWidget>& w) { return w.isNull(); });
    for (QWidget* w : m_marked) {
        if (!carries_game(w)) continue;
        QString caption = w->windowTitle();
        // A caption without the old suffix keeps its full text and only gains the new suffix.
        if (caption.endsWith(old_suffix)) caption.chop(old_suffix.size());
        w->setWindowTitle(title_of(caption, m_game));
    }
}

void game_titles::watch(QWidget* window) {
    if (carries_game(window)) mark(window);
}

void game_titles::mark(QWidget* window) {
    // The window is recorded once, however many Show or title events it sends.
    if (std::find(m_marked.begin(), m_marked.end(), window) == m_marked.end()) m_marked.emplace_back(window);
    const QString title = window->windowTitle();
    // Nothing is added when there is no game, when the title is empty, or when the suffix is
    // already present.
    if (m_game.isEmpty() || title.isEmpty() || title.endsWith(suffix_of(m_game))) return;
    // Setting the title sends the change again, which then finds the suffix in place.
    window->setWindowTitle(title_of(title, m_game));
}

} // namespace ternivo::ui
