/*
 * Combines number lists as sets for 大底运算 and holds the window's lists, operation and options.
 * distinct_numbers turns a list into a 1000-bit set, folding each number to its sorted_number when
 * grouping. combine_lists then counts how many lists hold each number and keeps a number by the
 * chosen operation. list_operations only gathers the named lists and settings; list_rows, result
 * and save_result recompute from them on every call with the current as_groups choice.
 */
#include "list_operations.h"

#include "result_files.h"
#include "value_lists.h"

#include "core/error.h"
#include "core/number_functions.h"
#include "core/paths.h"

#include <algorithm>
#include <bitset>
#include <limits>

namespace ternivo {

std::vector<int> distinct_numbers(std::span<const int> numbers, bool as_groups) {
    // Numbers are taken to lie within 0..999, the span of the bitset. One bit per number removes
    // duplicates, and the scan below returns the numbers in ascending order.
    std::bitset<1000> seen;
    for (const int n : numbers)
        seen.set(static_cast<std::size_t>(as_groups ? sorted_number(n) : n));
    std::vector<int> out;
    for (int n = 0; n < 1000; ++n)
        if (seen.test(static_cast<std::size_t>(n))) out.push_back(n);
    return out;
}

std::vector<int> combine_lists(std::span<const std::vector<int>> lists, list_operation operation, int k,
                               bool as_groups) {
    const int count = static_cast<int>(lists.size());
    if (count < 2) throw error("请至少加入两个号码列表");
    if (operation == list_operation::at_least && (k < 1 || k > count))
        throw error("出现次数k必须在1～" + std::to_string(count) + "之间");
    // How many of the lists hold each number, and whether the first does.
    std::array<int, 1000> holders{};
    std::bitset<1000> in_first;
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (const int n : distinct_numbers(lists[i], as_groups)) {
            ++holders[static_cast<std::size_t>(n)];
            if (i == 0) in_first.set(static_cast<std::size_t>(n));
        }
    std::vector<int> out;
    for (int n = 0; n < 1000; ++n) {
        const int held = holders[static_cast<std::size_t>(n)];
        bool kept = false;
        switch (operation) {
        case list_operation::intersection:
            kept = held == count;
            break;
        case list_operation::union_all:
            kept = held > 0;
            break;
        case list_operation::difference:
            // A count of 1 together with the first list holding the number means that no other
            // list holds it. With lists {1,2} and {2,3}, only 1 is kept.
            kept = in_first.test(static_cast<std::size_t>(n)) && held == 1;
            break;
        case list_operation::at_least:
            kept = held >= k;
            break;
        }
        if (kept) out.push_back(n);
    }
    return out;
}

void list_operations::add(std::string name, std::vector<int> numbers) {
    m_lists.push_back({std::move(name), std::move(numbers)});
}

void list_operations::add_filter_result(std::vector<int> numbers, bool group) {
    // A grouped result turns grouping on for all lists, and nothing here turns it back off.
    if (group) m_as_groups = true;
    add("过滤结果" + std::to_string(++m_filter_results), std::move(numbers));
}

void list_operations::add_file(const std::filesystem::path& path) {
    add(utf8_of(path.filename()), read_number_file(path, std::numeric_limits<int>::max()));
}

void list_operations::add_pasted(std::vector<int> numbers) {
    add("粘贴" + std::to_string(++m_pastes), std::move(numbers));
}

void list_operations::remove_list(std::size_t index) {
    // An index past the end is ignored.
    if (index < m_lists.size()) m_lists.erase(m_lists.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<std::string> list_operations::list_rows() const {
    std::vector<std::string> rows;
    for (const named_list& l : m_lists)
        rows.push_back(l.name + "（" + std::to_string(distinct_numbers(l.numbers, m_as_groups).size()) +
                       "注）");
    return rows;
}

std::vector<int> list_operations::result() const {
    std::vector<std::vector<int>> lists;
    for (const named_list& l : m_lists)
        lists.push_back(l.numbers);
    return combine_lists(lists, m_operation, m_at_least, m_as_groups);
}

std::string list_operations::result_text() const {
    try {
        // A refused operation, such as one with fewer than two lists, shows its message in place
        // of a count.
        return "结果：" + std::to_string(result().size()) + "注";
    } catch (const error& e) {
        return e.what();
    }
}

std::filesystem::path list_operations::save_result(const std::filesystem::path& chosen) const {
    bet_list numbers;
    // result() throws before any file is written when the operation is refused.
    for (const int n : result())
        numbers.add_number(n);
    return save_result_file(chosen, numbers, save_style{});
}

} // namespace ternivo
