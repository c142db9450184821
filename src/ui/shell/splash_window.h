#pragma once

#include <QWidget>

namespace ternivo::ui {

/// The splash picture shown while the windows are being created: borderless, 400 by 295, centred.
class splash_window final : public QWidget {
    Q_OBJECT
  public:
    explicit splash_window(QWidget* parent = nullptr);

    /// Shows the splash centred on the screen and paints it at once.
    void show_now();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ternivo::ui
