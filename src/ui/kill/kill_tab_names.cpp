/*
 * Maps each of the 13 kill kinds to the object names of its tab's controls. The names are in the
 * field order of kill_tab_names: tab, grid, scheme, count, number, edit, start, save, helper,
 * start draw, memo and export button. The selfsh entry has an empty start name, and kill_tab_page
 * makes no start button for an empty name. Every name is a string literal, so the returned
 * string_views stay valid for the whole run of the program.
 */
#include "kill_tab_names.h"

#include <array>
#include <utility>

namespace ternivo::ui {

namespace {

// clang-format off
const std::array<std::pair<kill_kind, kill_tab_names>, 13> names = {{
    {kill_kind::bwsh, {"ts_bs", "sg_bwsh", "cb_bwsh_fa", "cb_bwsh_gsgs", "cb_bwsh_shgs", "e_bwsh", "b_bwsh_start", "b_bwsh_save", "Button2", "cb_bwsh_qsq", "m_bwsh", "b_bwsh_dc"}},
    {kill_kind::swsh, {"ts_ss", "sg_swsh", "cb_swsh_fa", "cb_swsh_gsgs", "cb_swsh_shgs", "e_swsh", "b_swsh_start", "b_swsh_save", "Button4", "cb_swsh_qsq", "m_swsh", "b_swsh_dc"}},
    {kill_kind::gwsh, {"ts_gs", "sg_gwsh", "cb_gwsh_fa", "cb_gwsh_gsgs", "cb_gwsh_shgs", "e_gwsh", "b_gwsh_start", "b_gwsh_save", "Button8", "cb_gwsh_qsq", "m_gwsh", "b_gwsh_dc"}},
    {kill_kind::hwsh, {"ts_hws", "sg_hwsh", "cb_hwsh_fa", "cb_hwsh_gsgs", "cb_hwsh_shgs", "e_hwsh", "b_hwsh_start", "b_hwsh_save", "Button12", "cb_hwsh_qsq", "m_hwsh", "b_hwsh_dc"}},
    {kill_kind::kdsh, {"ts_kds", "sg_kdsh", "cb_kdsh_fa", "cb_kdsh_gsgs", "cb_kdsh_shgs", "e_kdsh", "b_kdsh_start", "b_kdsh_save", "Button16", "cb_kdsh_qsq", "m_kdsh", "b_kdsh_dc"}},
    {kill_kind::bdwsh, {"ts_bdws", "sg_bdwsh", "cb_bdwsh_fa", "cb_bdwsh_gsgs", "cb_bdwsh_shgs", "e_bdwsh", "b_bdwsh_start", "b_bdwsh_save", "Button20", "cb_bdwsh_qsq", "m_bdwsh", "b_bdwsh_dc"}},
    {kill_kind::zxem, {"ts_zxem", "sg_zxem", "cb_zxemsh_fa", "cb_zxem_gsgs", "cb_zxem_shgs", "e_zxem", "b_zxem_start", "b_zxem_save", "Button7", "cb_zxem_qsq", "m_zxemsh", "b_zxemsh_dc"}},
    {kill_kind::l012, {"ts_012", "sg_012", "cb_012sh_fa", "cb_012_gsgs", "cb_012_shgs", "e_012", "b_012_start", "b_012_save", "Button5", "cb_012_qsq", "m_012sh", "b_012sh_dc"}},
    {kill_kind::dzx, {"ts_dzx", "sg_dzx", "cb_dzxsh_fa", "cb_dzx_gsgs", "cb_dzx_shgs", "e_dzx", "b_dzx_start", "b_dzx_save", "Button6", "cb_dzx_qsq", "m_dzx_hm", "b_dzxsh_dc"}},
    {kill_kind::fgz, {"ts_fgz", "sg_fgz", "cb_fgzsh_fa", "cb_fgz_gsgs", "cb_fgz_shgs", "e_fgz", "b_fgz_start", "b_fgz_save", "Button10", "cb_fgz_qsq", "m_fgz_hm", "b_fgzsh_dc"}},
    {kill_kind::lgc, {"ts_lgc", "sg_lgc", "cb_lgcsh_fa", "cb_lgc_gsgs", "cb_lgc_shgs", "e_lgc", "b_lgc_start", "b_lgc_save", "Button17", "cb_lgc_qsq", "m_lgc_hm", "b_lgcsh_dc"}},
    {kill_kind::lwr, {"ts_lwr", "sg_lwr", "cb_lwrsh_fa", "cb_lwr_gsgs", "cb_lwr_shgs", "e_lwr", "b_lwr_start", "b_lwr_save", "Button23", "cb_lwr_qsq", "m_lwr_hm", "b_lwrsh_dc"}},
    {kill_kind::selfsh, {"ts_selfsh", "sg_selfsh", "cb_selfsh_fa", "cb_selfsh_gsgs", "cb_selfsh_shgs", "e_selfsh", "", "b_selfsh_save", "Button11", "cb_selfsh_qsq", "m_selfsh_hm", "b_selfsh_dc"}},
}};
// clang-format on

} // namespace

// A linear search over the 13 pairs; the first pair with the kind wins.
const kill_tab_names& names_of(kill_kind kind) {
    for (const auto& [k, n] : names)
        if (k == kind) return n;
    // A kind missing from the table gets the first entry's names rather than an error, so its tab
    // would reuse the bwsh object names.
    return names.front().second;
}

} // namespace ternivo::ui
