#pragma once

#include <QDialog>

#include <optional>

class QPlainTextEdit;

namespace ternivo::ui {

struct ui_services;

/// The number-list dialog: numbers typed into the memo `m_delete`, for 添加 and 滤除.
class number_list_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit number_list_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Shows the dialog with `caption` and an empty memo; the memo's text on OK.
    std::optional<QString> ask(const QString& caption);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPlainTextEdit* m_memo;
};

} // namespace ternivo::ui
