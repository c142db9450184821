/*
 * Tests how several number lists are combined. combine_lists applies intersection, union,
 * difference or an at-least-k count to plain vectors of numbers. list_operations gathers lists
 * from files, pastes and filter results, and reports, recomputes and saves the combination as its
 * settings change. With groups on, a number counts as its digits in ascending order, so 321 and
 * 123 match.
 */
#include "core/error.h"
#include "core/text_codec.h"
#include "filter/list_operations.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::temp_folder;

TEST(ListOperations, OperationsOnLists) {
    // The lists are chosen so each case differs. 7 is in the first and third lists, 456 in the
    // first and second, and 789 in all three. 321 becomes 123 once groups are on.
    const std::vector<std::vector<int>> plans = {
        {123, 456, 789, 7, 7},
        {456, 789, 111},
        {789, 7, 321},
    };
    const struct {
        const char* name;
        list_operation operation;
        int k;
        bool as_groups;
        std::vector<int> result;
    } cases[] = {
        {"交集", list_operation::intersection, 0, false, {789}},
        {"并集", list_operation::union_all, 0, false, {7, 111, 123, 321, 456, 789}},
        {"差集", list_operation::difference, 0, false, {123}},
        {"at least 2", list_operation::at_least, 2, false, {7, 456, 789}},
        {"at least 1 is the union", list_operation::at_least, 1, false, {7, 111, 123, 321, 456, 789}},
        {"at least 3 is the intersection", list_operation::at_least, 3, false, {789}},
        {"groups: 321 is 123", list_operation::at_least, 2, true, {7, 123, 456, 789}},
        {"groups: 差集", list_operation::difference, 0, true, {}},
        {"groups: 并集", list_operation::union_all, 0, true, {7, 111, 123, 456, 789}},
    };
    // Difference keeps what the first list has and no other list has. Of 123, 456, 789 and 7, only
    // 123 is missing from the others. With groups even 123 drops, because the third list holds
    // 321.
    for (const auto& c : cases)
        EXPECT_EQ(combine_lists(plans, c.operation, c.k, c.as_groups), c.result) << c.name;

    const std::vector<std::vector<int>> one = {{123}};
    // At least two lists are needed, and k must lie from 1 to the number of lists, here 3, so both
    // 4 and 0 throw.
    EXPECT_THROW(combine_lists(one, list_operation::union_all, 0, false), error);
    EXPECT_THROW(combine_lists(plans, list_operation::at_least, 4, false), error);
    EXPECT_THROW(combine_lists(plans, list_operation::at_least, 0, false), error);
}

TEST(ListOperations, ListsFromFilesPastesAndTheFilterSavedAsANumberFile) {
    temp_folder folder;
    // A result file in the 每行 layout and a number file read alike.
    std::ofstream(folder / "plan.txt", std::ios::binary) << "123  456  789  \r\n012  ";
    std::ofstream(folder / "numbers.txt", std::ios::binary) << "456\r\n12\r\n";
    list_operations lists;
    EXPECT_EQ(lists.result_text(), "请至少加入两个号码列表");
    lists.add_file(folder / "plan.txt");
    lists.add_file(folder / "numbers.txt");
    lists.add_pasted({654, 12});
    // 456 given twice is counted once, as the 2注 in its row shows.
    lists.add_filter_result({456, 12, 456}, false);
    EXPECT_FALSE(lists.as_groups());
    EXPECT_EQ(lists.list_rows(), (std::vector<std::string>{"plan.txt（4注）", "numbers.txt（2注）",
                                                           "粘贴1（2注）", "过滤结果1（2注）"}));
    // With no operation set, the result is what all four lists share, only 12. Turning groups on
    // adds 456, since the paste's 654 then counts as 456.
    EXPECT_EQ(lists.result(), (std::vector<int>{12}));
    EXPECT_EQ(lists.result_text(), "结果：1注");
    lists.set_as_groups(true);
    EXPECT_EQ(lists.result(), (std::vector<int>{12, 456}));
    lists.set_operation(list_operation::at_least);
    lists.set_at_least(5);
    // k is checked against the four lists held, and the problem is reported as text rather than
    // thrown.
    EXPECT_EQ(lists.result_text(), "出现次数k必须在1～4之间");
    lists.set_at_least(1);
    const auto saved = lists.save_result(folder / "union");
    EXPECT_EQ(saved.filename(), "union.txt");
    // k of 1 gives the union in group form, with 654 folded into 456, written as zero-padded lines
    // ending in CRLF.
    EXPECT_EQ(read_file_bytes(saved), "012\r\n123\r\n456\r\n789\r\n");
    lists.remove_list(0);
    // An index past the end is ignored, leaving three lists. Filter results keep their own running
    // number, so the next one is 2.
    lists.remove_list(7);
    EXPECT_EQ(lists.lists().size(), 3u);
    lists.add_filter_result({111}, true);
    EXPECT_EQ(lists.lists().back().name, "过滤结果2");
    EXPECT_THROW(lists.add_file(folder / "missing.txt"), error);
}
