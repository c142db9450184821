#pragma once

#include "filter/result_files.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QRadioButton;

namespace ternivo::ui {

struct ui_services;

/// "保存方式": the layout of a result file, one number a line or N + 1 numbers a line. Keeps what
/// the user chose between uses.
class save_layout_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit save_layout_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Shows the dialog modally; the chosen layout on OK.
    std::optional<save_style> ask();
    save_style style() const;

  private:
    QRadioButton* m_normal;
    QRadioButton* m_per_row;
    QLineEdit* m_count;
};

} // namespace ternivo::ui
