#pragma once

#include "filter/upload_files.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace ternivo::ui {

/// "导出投注文件": how the upload files for a betting site are written: the form of a number, the
/// encoding and the lines a file may hold. Keeps what the user chose between uses.
class upload_export_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit upload_export_dialog(QWidget* parent = nullptr);

    /// Shows the dialog modally; the choices on OK.
    std::optional<upload_options> ask();
    upload_options options() const;

  private:
    std::array<QRadioButton*, upload_forms.size()> m_forms{};
    QComboBox* m_encoding;
    QSpinBox* m_lines;
};

} // namespace ternivo::ui
