#pragma once

#include <cstddef>

namespace ternivo::views {

/// The first slot a chart `page` columns wide shows: 上一页/下一页 move it by a page and
/// 上一条/下一条 by one column, each only when it stays on a slot of the range.
class slot_pager {
  public:
    explicit slot_pager(std::size_t page) : m_page(page) {}

    std::size_t first() const { return m_first; }
    void reset() { m_first = 0; }
    void prior_page() { step_back(m_page); }
    void next_page(std::size_t slot_count) { step_forward(m_page, slot_count); }
    void prior_one() { step_back(1); }
    void next_one(std::size_t slot_count) { step_forward(1, slot_count); }

  private:
    void step_back(std::size_t by) {
        if (m_first >= by) m_first -= by;
    }
    void step_forward(std::size_t by, std::size_t slot_count) {
        if (m_first + by < slot_count) m_first += by;
    }

    std::size_t m_page;
    std::size_t m_first = 0;
};

} // namespace ternivo::views
