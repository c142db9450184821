#pragma once

#include "views/indicator_selector.h"

#include <QWidget>

#include <string_view>
#include <vector>

class QLineEdit;
class QListWidget;
class QRadioButton;
class QPushButton;

namespace ternivo::ui {

struct ui_services;
class wrapping_tab_widget;

/// The selector "指标剖析" (`Tf_zbpx`): a catalogue indicator from its key lists or a formula, the
/// name and the value range; "开始剖析" writes the series and opens the result form.
class indicator_selector_window final : public QWidget {
    Q_OBJECT
  public:
    explicit indicator_selector_window(ui_services& services, QWidget* parent = nullptr);

    views::indicator_selector& logic() { return m_logic; }
    wrapping_tab_widget* pages() const { return m_pages; }

    /// Analyses the indicator `key` at once, as the trend view's 指标剖析 asks.
    void analyse_indicator(const std::string& key);
    /// 开始剖析.
    void start();

  signals:
    /// The series is ready for the result form.
    void analysis_started(const ternivo::views::analysed_series& series);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pick_line(QListWidget* list);
    void use_indicator();
    void use_formula();
    void auxiliary_input();
    /// Shows the logic's key, formula, name and range in the edits.
    void show_fields();
    /// Hands the typed formula, name and range to the logic.
    void take_fields();

    ui_services& m_services;
    views::indicator_selector m_logic;
    QRadioButton* m_indicator;
    QLineEdit* m_key;
    wrapping_tab_widget* m_pages;
    std::vector<QListWidget*> m_lists;
    QRadioButton* m_formula_option;
    QLineEdit* m_formula;
    QPushButton* m_auxiliary;
    QLineEdit* m_name;
    QLineEdit* m_range_from;
    QLineEdit* m_range_to;
};

} // namespace ternivo::ui
