#pragma once

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace ternivo::ui {

struct ui_services;

/// "辅助输入": helps to type a formula by double-clicking keys, operators and functions, or by picking
/// a saved custom indicator. Callers clear it, show it modally and take `formula()` on OK.
class helper_input_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit helper_input_dialog(ui_services& services, QWidget* parent = nullptr);

    void clear_formula();
    QString formula() const;

    QTabWidget* pages() const { return m_pages; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void append_selected_key(QListWidget* list);
    void choose_saved(int index);

    ui_services& m_services;
    QLineEdit* m_formula;
    QTabWidget* m_pages;
    QComboBox* m_saved;
    std::vector<QListWidget*> m_lists;
};

} // namespace ternivo::ui
