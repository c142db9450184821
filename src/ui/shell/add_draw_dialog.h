#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

namespace ternivo::ui {

struct ui_services;

/// The texts typed into the add dialog.
struct new_draw_texts {
    QString qs;
    QString hm;
};

/// "添加记录": asks for the draw number and the drawn number of a draw to add.
class add_draw_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit add_draw_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Empties the edits, shows the dialog modally and returns the texts on OK.
    std::optional<new_draw_texts> ask();

  private:
    QLineEdit* m_qs;
    QLineEdit* m_hm;
};

} // namespace ternivo::ui
