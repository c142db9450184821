#include "kill_kinds.h"

namespace ternivo {

namespace {

constexpr std::string_view digit_cell = "0000正确";
constexpr std::string_view digit_list = "000";
constexpr std::string_view pattern_cell = "00000000正确";
constexpr std::string_view pattern_list = "000000000";

// clang-format off
const std::array<kill_kind_info, 13> kinds = {{
    {kill_kind::bwsh, "bwsh", "百位荐杀",
     {"ts_bs", "sg_bwsh", "cb_bwsh_fa", "cb_bwsh_gsgs", "cb_bwsh_shgs", "e_bwsh", "b_bwsh_start", "b_bwsh_save", "Button2", "cb_bwsh_qsq", "m_bwsh", "b_bwsh_dc"},
     "bwsh", 30, 10, "bai", kill_rule::digit, "bai", "百位值", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::swsh, "swsh", "十位荐杀",
     {"ts_ss", "sg_swsh", "cb_swsh_fa", "cb_swsh_gsgs", "cb_swsh_shgs", "e_swsh", "b_swsh_start", "b_swsh_save", "Button4", "cb_swsh_qsq", "m_swsh", "b_swsh_dc"},
     "swsh", 30, 10, "shi", kill_rule::digit, "shi", "十位值", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::gwsh, "gwsh", "个位荐杀",
     {"ts_gs", "sg_gwsh", "cb_gwsh_fa", "cb_gwsh_gsgs", "cb_gwsh_shgs", "e_gwsh", "b_gwsh_start", "b_gwsh_save", "Button8", "cb_gwsh_qsq", "m_gwsh", "b_gwsh_dc"},
     "gwsh", 30, 10, "ge", kill_rule::digit, "ge", "个位值", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::hwsh, "hwsh", "合值荐杀",
     {"ts_hws", "sg_hwsh", "cb_hwsh_fa", "cb_hwsh_gsgs", "cb_hwsh_shgs", "e_hwsh", "b_hwsh_start", "b_hwsh_save", "Button12", "cb_hwsh_qsq", "m_hwsh", "b_hwsh_dc"},
     "hwsh", 30, 10, "bai", kill_rule::digit, "hw", "合值", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::kdsh, "kdsh", "跨度荐杀",
     {"ts_kds", "sg_kdsh", "cb_kdsh_fa", "cb_kdsh_gsgs", "cb_kdsh_shgs", "e_kdsh", "b_kdsh_start", "b_kdsh_save", "Button16", "cb_kdsh_qsq", "m_kdsh", "b_kdsh_dc"},
     "kdsh", 30, 10, "bai", kill_rule::digit, "kd", "跨度", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::bdwsh, "bdwsh", "不定位杀",
     {"ts_bdws", "sg_bdwsh", "cb_bdwsh_fa", "cb_bdwsh_gsgs", "cb_bdwsh_shgs", "e_bdwsh", "b_bdwsh_start", "b_bdwsh_save", "Button20", "cb_bdwsh_qsq", "m_bdwsh", "b_bdwsh_dc"},
     "bdwsh", 30, 10, "bai", kill_rule::any_position, "", "开奖号", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 9},
    {kill_kind::zxem, "zxem", "组选二码荐杀",
     {"ts_zxem", "sg_zxem", "cb_zxemsh_fa", "cb_zxem_gsgs", "cb_zxem_shgs", "e_zxem", "b_zxem_start", "b_zxem_save", "Button7", "cb_zxem_qsq", "m_zxemsh", "b_zxemsh_dc"},
     "zxemsh", 100, 5, "bai", kill_rule::pair, "", "开奖号", "", {}, "杀号列表", false, digit_cell, digit_list, "", 0, 99},
    {kill_kind::l012, "012", "012路荐杀",
     {"ts_012", "sg_012", "cb_012sh_fa", "cb_012_gsgs", "cb_012_shgs", "e_012", "b_012_start", "b_012_save", "Button5", "cb_012_qsq", "m_012sh", "b_012sh_dc"},
     "012sh", 60, 5, "bai", kill_rule::road012, "", "开奖号", "", {}, "杀012路列表", false, digit_cell, "00000", "012ltz", 0, 999},
    {kill_kind::dzx, "dzx", "大中小荐杀",
     {"ts_dzx", "sg_dzx", "cb_dzxsh_fa", "cb_dzx_gsgs", "cb_dzx_shgs", "e_dzx", "b_dzx_start", "b_dzx_save", "Button6", "cb_dzx_qsq", "m_dzx_hm", "b_dzxsh_dc"},
     "dzxsh", 60, 5, "bai", kill_rule::pattern, "", "开奖号", "", class_family::dzx, "杀大中小列表", false, pattern_cell, pattern_list, "dzxtz", 0, 999},
    {kill_kind::fgz, "fgz", "复隔中荐杀",
     {"ts_fgz", "sg_fgz", "cb_fgzsh_fa", "cb_fgz_gsgs", "cb_fgz_shgs", "e_fgz", "b_fgz_start", "b_fgz_save", "Button10", "cb_fgz_qsq", "m_fgz_hm", "b_fgzsh_dc"},
     "fgzsh", 60, 5, "bai", kill_rule::pattern, "", "开奖号", "开奖覆隔中", class_family::fgz, "杀复隔中列表", true, pattern_cell, pattern_list, "fgztz", 1, 27},
    {kill_kind::lgc, "lgc", "邻孤传荐杀",
     {"ts_lgc", "sg_lgc", "cb_lgcsh_fa", "cb_lgc_gsgs", "cb_lgc_shgs", "e_lgc", "b_lgc_start", "b_lgc_save", "Button17", "cb_lgc_qsq", "m_lgc_hm", "b_lgcsh_dc"},
     "lgcsh", 60, 5, "bai", kill_rule::pattern, "", "开奖号", "开奖邻孤传", class_family::lgc, "杀邻孤传列表", true, pattern_cell, pattern_list, "lgctz", 1, 27},
    {kill_kind::lwr, "lwr", "冷温热荐杀",
     {"ts_lwr", "sg_lwr", "cb_lwrsh_fa", "cb_lwr_gsgs", "cb_lwr_shgs", "e_lwr", "b_lwr_start", "b_lwr_save", "Button23", "cb_lwr_qsq", "m_lwr_hm", "b_lwrsh_dc"},
     "lwrsh", 60, 5, "bai", kill_rule::pattern, "", "开奖号", "开奖冷温热", class_family::lwr, "杀冷温热列表", true, pattern_cell, pattern_list, "", 1, 27},
    {kill_kind::selfsh, "selfsh", "自定义杀号",
     {"ts_selfsh", "sg_selfsh", "cb_selfsh_fa", "cb_selfsh_gsgs", "cb_selfsh_shgs", "e_selfsh", "", "b_selfsh_save", "Button11", "cb_selfsh_qsq", "m_selfsh_hm", "b_selfsh_dc"},
     "", 100, 5, "", kill_rule::custom, "", "开奖号", "", {}, "", true, pattern_cell, "0000", "", 0, 0},
}};
// clang-format on

std::array<std::string, 27> build_table(const family_info& f) {
    std::array<std::string, 27> table;
    for (std::size_t i = 0; i < 27; ++i)
        table[i] = std::string(f.class_names[i / 9]) + std::string(f.class_names[i / 3 % 3]) +
                   std::string(f.class_names[i % 3]);
    return table;
}

} // namespace

const kill_kind_info& info(kill_kind kind) {
    return kinds[static_cast<std::size_t>(kind)];
}

std::span<const kill_kind_info> kill_kinds() {
    return kinds;
}

std::optional<kill_kind> kill_kind_by_key(std::string_view key) {
    for (const auto& k : kinds)
        if (k.key == key) return k.kind;
    return std::nullopt;
}

const std::array<std::string, 27>& pattern_table(class_family family) {
    static const std::array<std::array<std::string, 27>, 5> tables = [] {
        std::array<std::array<std::string, 27>, 5> t{};
        for (const class_family f : all_families)
            t[static_cast<std::size_t>(f)] = build_table(info(f));
        return t;
    }();
    return tables[static_cast<std::size_t>(family)];
}

int road012_pattern(int value) {
    return 100 * (value / 100 % 3) + 10 * (value / 10 % 10 % 3) + value % 10 % 3;
}

} // namespace ternivo
