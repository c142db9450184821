#pragma once

#include <QDialog>

#include <optional>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace ternivo::ui {

/// "粘贴号码": what pasted text holds, shown before anything changes: the count of numbers read and
/// every line that is no number. 确定 takes the numbers; with none read it cannot be pressed.
class pasted_numbers_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit pasted_numbers_dialog(QWidget* parent = nullptr);

    /// Reads `text` and shows what it holds; the numbers on OK.
    std::optional<std::vector<int>> ask(const QString& text);
    /// The same for the text on the clipboard.
    static std::optional<std::vector<int>> ask_clipboard(QWidget* parent);

  private:
    QPlainTextEdit* m_summary;
    QPushButton* m_ok;
};

} // namespace ternivo::ui
