#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace ternivo::ui {

struct ui_services;

/// "添加自定义指标" / "修改自定义指标": the formula and the name of one custom indicator.
class custom_indicator_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit custom_indicator_dialog(ui_services& services, QWidget* parent = nullptr);

    struct entry {
        std::string formula;
        std::string name;
    };
    /// Shows the dialog modally with this caption and these texts; the edited texts on OK.
    std::optional<entry> ask(const QString& caption, const entry& initial);

  private:
    void use_auxiliary_input();

    ui_services& m_services;
    QLineEdit* m_formula;
    QLineEdit* m_name;
};

} // namespace ternivo::ui
