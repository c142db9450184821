#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;

namespace ternivo::ui {

struct ui_services;

/// The type chooser "选择": up to 27 check boxes, one per type code, captioned by the caller.
class type_chooser_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit type_chooser_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Captions of boxes 1..n (n at most 27).
    void set_captions(const std::vector<std::string>& captions);
    /// Shows boxes first..last, five to a row, and places the buttons under them.
    void configure(int first, int last);
    /// The ticked boxes first..last: the chosen type codes, ascending.
    std::vector<int> chosen() const;
    /// Captions boxes 1..n, shows the dialog modally and returns the chosen codes on OK.
    std::optional<std::vector<int>> ask(const std::vector<std::string>& captions);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void tick_all(bool ticked);

    std::vector<QCheckBox*> m_boxes; ///< positions 0..27
    QGroupBox* m_control;
    int m_first = 1;
    int m_last = 10;
};

} // namespace ternivo::ui
