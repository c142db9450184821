#pragma once

#include "ledger/bet_ledger.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace ternivo::ui {

struct ui_services;

/// The dialog of a bet record (`Tf_tzjl_add`): its bets, typed, pasted (`b_tzjl_paste`) or read from
/// a number file (`b_tzjl_file`), or the filter's result with its plan; the bet type, 倍数, 追号期数,
/// 中奖后停止, the first draw and a note. It only collects what the user gives; the ledger judges it.
class ledger_record_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit ledger_record_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Fills the dialog for a new record (`changing` false) or for changing the bets, bet type,
    /// multiple and note of a record not yet checked (its draws then stay as they are). The bets of a
    /// filter's result stay as the filter made them.
    void start(const record_form& form, bool changing);
    /// Shows the dialog; the form as the user left it on 确定, nothing on 取消.
    std::optional<record_form> ask();

  private:
    void paste();
    void read_file();

    ui_services& m_services;
    record_form m_form;
    QComboBox* m_type = nullptr;
    QPlainTextEdit* m_numbers = nullptr;
    QPushButton* m_paste = nullptr;
    QPushButton* m_file = nullptr;
    QSpinBox* m_multiple = nullptr;
    QSpinBox* m_draws = nullptr;
    QCheckBox* m_stop = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_note = nullptr;
    QLabel* m_plan = nullptr;
};

} // namespace ternivo::ui
