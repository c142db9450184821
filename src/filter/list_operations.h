#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// The set operations of 大底运算 on number lists.
enum class list_operation {
    intersection, ///< 交集: the numbers every list holds
    union_all,    ///< 并集: the numbers any list holds
    difference,   ///< 差集: the numbers of the first list that no other list holds
    at_least,     ///< 出现至少k次: the numbers at least k of the lists hold
};

struct list_operation_info {
    list_operation operation;
    std::string_view caption;     ///< its radio button
    std::string_view object_name; ///< rb_...
    std::string_view cli_name;    ///< the word of `ternivo-cli sets`
};
inline constexpr std::array<list_operation_info, 4> list_operation_infos = {{
    {list_operation::intersection, "交集", "rb_jj", "and"},
    {list_operation::union_all, "并集", "rb_bj", "or"},
    {list_operation::difference, "差集", "rb_cj", "minus"},
    {list_operation::at_least, "出现至少k次", "rb_zsk", "atleast"},
}};

inline constexpr std::string_view list_operations_caption = "大底运算";

/// The numbers of a list as a set, ascending; with `as_groups` each number as its group (its digits
/// ascending), so that 123 and 321 are one.
std::vector<int> distinct_numbers(std::span<const int> numbers, bool as_groups);

/// The operation over two or more lists, each taken as a set (as_groups: of groups); the result
/// ascending. `k` counts for `at_least` only and must lie within 1..the number of lists. Throws
/// `error` for fewer than two lists or a k outside that range.
std::vector<int> combine_lists(std::span<const std::vector<int>> lists, list_operation operation, int k,
                               bool as_groups);

/// A list of 大底运算: where it came from and its numbers as read.
struct named_list {
    std::string name;
    std::vector<int> numbers;
};

/// The state and commands of the window 大底运算: the lists taken in, the operation and its result.
class list_operations {
  public:
    const std::vector<named_list>& lists() const { return m_lists; }
    /// The filter's result set ("过滤结果1", "过滤结果2" ...); `group` ticks 按组选比较.
    void add_filter_result(std::vector<int> numbers, bool group);
    /// A result file or number file, by the file's name; throws `error` when it is refused.
    void add_file(const std::filesystem::path& path);
    /// Numbers pasted from the clipboard ("粘贴1" ...).
    void add_pasted(std::vector<int> numbers);
    /// Removes the list at `index` (from 0), when there is one.
    void remove_list(std::size_t index);
    void clear() { m_lists.clear(); }

    list_operation operation() const { return m_operation; }
    void set_operation(list_operation operation) { m_operation = operation; }
    int at_least() const { return m_at_least; }
    void set_at_least(int k) { m_at_least = k; }
    bool as_groups() const { return m_as_groups; }
    void set_as_groups(bool as_groups) { m_as_groups = as_groups; }

    /// Each list as the window shows it: "NAME（N注）", N its distinct numbers (or groups).
    std::vector<std::string> list_rows() const;
    /// The operation's result; throws `error` when it is refused (see combine_lists).
    std::vector<int> result() const;
    /// "结果：N注", or why there is no result.
    std::string result_text() const;
    /// Saves the result as a number file, one number a line (".txt" appended unless the name has it).
    std::filesystem::path save_result(const std::filesystem::path& chosen) const;

  private:
    void add(std::string name, std::vector<int> numbers);

    std::vector<named_list> m_lists;
    list_operation m_operation = list_operation::intersection;
    int m_at_least = 2;
    bool m_as_groups = false;
    int m_filter_results = 0;
    int m_pastes = 0;
};

} // namespace ternivo
