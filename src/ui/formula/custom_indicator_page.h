#pragma once

#include "formula/custom_indicators.h"

#include <QWidget>

class QListWidget;

namespace ternivo::ui {

struct ui_services;

/// The settings page "自定义指标设置": the saved custom indicators with 添加, 删除 and 修改.
class custom_indicator_page final : public QWidget {
    Q_OBJECT
  public:
    explicit custom_indicator_page(ui_services& services, QWidget* parent = nullptr);

    /// Fills the list from the file again, as every show of the settings window does.
    void reload();

  private:
    void add_indicator();
    void delete_indicator();
    void modify_indicator();
    std::optional<std::size_t> selected() const;
    void show_lines();

    ui_services& m_services;
    custom_indicator_list m_list;
    QListWidget* m_lines;
};

} // namespace ternivo::ui
