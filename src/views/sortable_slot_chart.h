#pragma once

#include <cstddef>

namespace ternivo::views {

/// A chart of the value slots of the analysed range (遗漏次数统计图, 出现次数统计图): the slots can be
/// sorted, and the chart shows `page` of them from the first shown slot. 上一页/下一页 move that
/// slot by a page and 上一条/下一条 by one, each only when it stays on a slot of the range.
class sortable_slot_chart {
  public:
    virtual ~sortable_slot_chart() = default;

    virtual void sort(bool ascending) = 0;
    virtual void natural_order() = 0;
    virtual std::size_t slot_count() const = 0;

    std::size_t first_shown() const { return m_first; }
    void show_from_start() { m_first = 0; }
    void prior_page() { step_back(m_page); }
    void next_page() { step_forward(m_page); }
    void prior_one() { step_back(1); }
    void next_one() { step_forward(1); }

  protected:
    explicit sortable_slot_chart(std::size_t page) : m_page(page) {}

  private:
    void step_back(std::size_t by) {
        if (m_first >= by) m_first -= by;
    }
    void step_forward(std::size_t by) {
        if (m_first + by < slot_count()) m_first += by;
    }

    std::size_t m_page;
    std::size_t m_first = 0;
};

} // namespace ternivo::views
