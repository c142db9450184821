#pragma once

#include "core/paths.h"

#include <QDialog>

#include <optional>

class QRadioButton;

namespace ternivo::ui {

struct ui_services;

/// "彩票类型转换": chooses the game, 福彩3D or 排列三.
class game_type_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit game_type_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Shows the dialog modally; the chosen game on OK, nothing on Cancel.
    std::optional<ternivo::game> ask();

  private:
    QRadioButton* m_3d;
    QRadioButton* m_pl3;
};

} // namespace ternivo::ui
