#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QWidget;

namespace ternivo::ui {

/// The game in every window's title: each window of the program (object name "Tf_...") carries
/// " — " and the game's name after its caption ("智能荐杀 — 福彩3D"), also when the window changes
/// its caption later. The windows follow a switch of the game (`follow_game`). The command bar,
/// whose title is the game itself, the splash and the wait banner are left alone.
class game_titles final : public QObject {
  public:
    /// Marks every window of the application that shows itself or changes its title from now on.
    explicit game_titles(QString game, QObject* parent = nullptr);

    /// The title a window with caption `caption` shows for `game`.
    static QString title_of(const QString& caption, const QString& game);

    /// Every window marked so far names `game` from now on.
    void follow_game(const QString& game);
    /// Marks a window made before: it names the game from now on, when it is one of the program's.
    void watch(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void mark(QWidget* window);

    QString m_game;
    std::vector<QPointer<QWidget>> m_marked;
};

} // namespace ternivo::ui
