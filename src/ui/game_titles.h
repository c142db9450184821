#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace ternivo::ui {

/// The game in every window's title: each window of the program (object name "Tf_...") carries
/// " — " and the game's name after its caption ("智能荐杀 — 福彩3D"), also when the window changes
/// its caption later. The command bar's title is the game itself; when it changes, every window
/// follows. The splash and the wait banner have no title.
class game_titles final : public QObject {
  public:
    /// Watches every window of the application from now on; the game is the command bar's title.
    explicit game_titles(QString game, QObject* parent = nullptr);

    /// The title a window with caption `caption` shows for `game`.
    static QString title_of(const QString& caption, const QString& game);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow_game(const QString& game);
    void mark(QWidget* window) const;

    QString m_game;
};

} // namespace ternivo::ui
