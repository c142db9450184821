/*
 * Reads, writes and creates custom kill files and builds the system indicator list. Loading walks
 * the file lines through one shared cursor and rebuilds a `custom_kill` record by record. It then
 * checks the indicator formula, and a failure blocks writes to the file before the error is
 * thrown. `new_custom_kill` applies the same checks as the settings dialog before it fills scheme
 * 1. `key_of_indicator_item` takes back the key that `system_indicator_items` padded.
 */
#include "custom_kill.h"

#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"
#include "core/text_values.h"
#include "formula/formula_engine.h"
#include "formula/formula_shift.h"
#include "formula/helper_lists.h"

namespace ternivo {

namespace {

// One record is the indicator line, the two range lines, then every formula of every scheme.
constexpr std::size_t record_lines = 3 + scheme_count * custom_kill_formulas;
// Keys are padded to this column, so "hm" gets 17 blanks before its explanation.
constexpr std::size_t indicator_item_width = 19;

} // namespace

custom_kill load_custom_kill(rewritable_text_file& file) {
    const std::vector<std::string> lines = file.load();
    // Blocks writes to the file and returns the error, so every caller writes `throw refuse(...)`.
    const auto refuse = [&](std::size_t line, const std::string& what) {
        const std::string reason =
            "自定义杀号文件 " + utf8_of(file.path()) + " 第" + std::to_string(line) + "行" + what;
        file.refuse_writes(reason);
        return error(reason);
    };
    custom_kill kill;
    std::size_t at = 0; // lines past the end read as empty, each still counted
    const auto next = [&] {
        const std::size_t n = at++;
        return n < lines.size() ? lines[n] : std::string();
    };
    const auto range_value = [&](const char* what) {
        // The line number is taken before `next()` moves the cursor, so the message names the line
        // that failed; a line past the end counts as missing rather than as an empty, non-numeric
        // value.
        const std::size_t line = at + 1;
        if (at >= lines.size()) throw refuse(line, std::string("缺少") + what);
        const std::string text = next();
        const auto v = parse_whole_number(text);
        if (!v)
            throw refuse(line, std::string("的") + what + "“" + shortened(trim_blanks(text)) + "”不是整数");
        return *v;
    };
    std::size_t indicator_line = 0;
    do {
        indicator_line = at + 1;
        kill.indicator.text = next();
        kill.indicator.from = range_value("取值范围起点");
        kill.indicator.to = range_value("取值范围终点");
        std::vector<std::string> formulas;
        // Reads `record_lines - 3` formula lines, and any line past the end is read as empty.
        for (std::size_t i = 0; i + 3 < record_lines; ++i)
            formulas.push_back(next());
        kill.schemes = scheme_table::from_lines(custom_kill_formulas, formulas);
    } while (at < lines.size());
    // The indicator is evaluated at every draw of a back-test and handed to the filter by an
    // export: a formula that cannot be evaluated makes the whole file useless.
    const prepared_formula indicator = formula_evaluator::prepare(kill.indicator.text);
    const formula_result check = indicator.check_failure();
    if (!check.ok)
        throw refuse(indicator_line,
                     "的指标公式“" + shortened(kill.indicator.text) + "”有误：" + check.message);
    // A name that is no key would kill by the sum hz without a word: such a file was not made here.
    if (const auto unknown = indicator.unknown_keys(); !unknown.empty())
        throw refuse(indicator_line, "的指标公式“" + shortened(kill.indicator.text) + "”中的“" +
                                         shortened(unknown.front()) + "”不是指标名");
    return kill;
}

namespace {

std::vector<std::string> lines_of(const custom_kill& kill) {
    std::vector<std::string> lines{kill.indicator.text, std::to_string(kill.indicator.from),
                                   std::to_string(kill.indicator.to)};
    lines.insert(lines.end(), kill.schemes.lines().begin(), kill.schemes.lines().end());
    return lines;
}

} // namespace

void save_custom_kill(rewritable_text_file& file, const custom_kill& kill) {
    file.write(lines_of(kill));
}

void write_new_custom_kill(const std::filesystem::path& file, const custom_kill& kill) {
    write_gbk_lines(file, lines_of(kill));
}

std::optional<std::string> check_custom_kill_settings(const custom_kill_settings& settings) {
    const std::string indicator = trim_blanks(settings.indicator);
    // The message matches the dialog's mode: choose a key, or type a formula.
    if (indicator.empty()) return settings.is_key ? "请选择要杀号的指标" : "请输入要杀号的指标公式";
    const prepared_formula prepared = formula_evaluator::prepare(indicator);
    const formula_result check = prepared.check_failure();
    if (!check.ok)
        return settings.is_key
                   ? "指标" + indicator + "以数字开头，公式中不能引用，请选择其他指标或改用用户自定义指标"
                   : "指标公式有误：" + check.message;
    if (const auto unknown = prepared.unknown_keys(); !unknown.empty())
        return "指标公式中的“" + unknown.front() + "”不是指标名";
    // This is checked only after the formula is accepted; from == to is allowed.
    if (settings.from > settings.to) return "指标取值范围的起点不能大于终点";
    return std::nullopt;
}

custom_kill new_custom_kill(const custom_kill_settings& settings) {
    if (const auto refusal = check_custom_kill_settings(settings)) throw error(*refusal);
    custom_kill kill;
    kill.indicator = {trim_blanks(settings.indicator), settings.from, settings.to};
    // Formula k of scheme 1 is the indicator moved back k draws, e.g. k = 3 gives formula 3. A
    // formula's shifted text is put in parentheses and a key's is not.
    for (int k = 1; k <= 10; ++k) {
        const std::string shifted = *shift_formula(kill.indicator.text, -k);
        kill.schemes.set_formula(1, k, settings.is_key ? shifted : "(" + shifted + ")");
    }
    return kill;
}

std::vector<std::string> system_indicator_items() {
    std::vector<std::string> items;
    for (const helper_page& page : helper_pages()) {
        if (page.caption == "运算符及函数") continue; // operators and functions are no indicators
        for (const helper_item& item : page.items) {
            if (item.key.empty()) continue;
            std::string text(item.key);
            // The `max` keeps at least one blank after a key of 19 or more characters (a
            // 20-character key becomes 21 wide), so `key_of_indicator_item` can still cut at the
            // first blank.
            text.resize(std::max(indicator_item_width, text.size() + 1), ' ');
            items.push_back(text + std::string(item.explanation));
        }
    }
    return items;
}

std::string key_of_indicator_item(std::string_view item) {
    // An item with no blank gives `npos`, so the whole item is returned.
    return std::string(item.substr(0, item.find(' ')));
}

} // namespace ternivo
