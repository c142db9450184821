/*
 * Implements the core commands (import, export, refresh, rows, value, bad-rows, catalogue and
 * demo) together with two context helpers. Each command builds an argument_reader from the options
 * it accepts, does its work through the context and returns an exit status. Commands reach the
 * draw table only through context::table(), which opens the table on its first call and warns
 * about bad rows at that point. Commands that read draws use ctx.draws() instead. Of these
 * commands, only import checks the ledger afterwards.
 */
#include "cli.h"

#include "core/catalogue.h"
#include "core/draw_text_file.h"
#include "core/error.h"
#include "core/indicators.h"
#include "core/next_draw.h"
#include "core/text_values.h"
#include "formula/formula_engine.h"

#include <charconv>
#include <ostream>
#include <string>

namespace ternivo::cli {

// Opens the table lazily, on the first call only. The change listener is installed before open, so
// m_history is rebuilt from the table's snapshot whenever the table reports a change.
draw_table& context::table() {
    if (!m_table.is_open()) {
        m_table.set_change_listener([this] { m_history.reset(m_table.snapshot(), m_table.is_open()); });
        m_table.open(database_folder(m_options.data_root), std::string(game_table_file(m_options.game)));
        // Told at every opening, so that no script reads a table with rows left out unawares.
        if (!m_table.bad_rows().empty() && !m_quiet_about_bad_rows)
            m_err << "警告：" << m_table.bad_rows_refusal() << "\n";
    }
    return m_table;
}

// Prepares the formula only to obtain its warning text. An empty warning prints nothing, so a
// formula with only known keys stays silent.
void context::warn_unknown_keys(std::string_view formula) {
    const std::string warning = formula_evaluator::prepare(formula).unknown_key_warning();
    if (!warning.empty()) m_err << warning << "\n";
}

namespace {

// The ledger_check_at_end guard is destroyed when this function returns or unwinds, so the ledger
// is checked against the table after the import.
int run_import(context& ctx, const arguments& args) {
    const ledger_check_at_end ledger(ctx);
    const argument_reader reader(
        args, {.valued = {}, .flags = {"--replace", "--allow-empty"}, .max_positionals = 1});
    const std::filesystem::path file = path_from_utf8(reader.positional(0, "FILE"));
    // Without --replace the file's draws are added to the table. --allow-empty only changes how a
    // replace by an empty file is treated.
    const import_mode mode = reader.has("--replace") ? import_mode::replace : import_mode::add;
    const empty_replace empty = reader.has("--allow-empty") ? empty_replace::allow : empty_replace::refuse;
    const draw_file_contents contents = read_draw_file(file);
    const std::size_t added = import_draws(ctx.table(), contents.entries, mode, ctx.opts().lwr, empty);
    // The note about unread parts of the file goes to the error stream after the import, so the
    // count on the output stays the only output line.
    if (const std::string note = contents.unread_note(); !note.empty()) ctx.err() << note << "\n";
    ctx.out() << "imported " << added << "\n";
    return 0;
}

int run_export(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}, .flags = {"--csv"}, .max_positionals = 1});
    const std::filesystem::path file = path_from_utf8(reader.positional(0, "FILE"));
    // With --csv the exporter returns its own count. Otherwise the comma operator runs
    // export_draw_file first and then reports the table's row count.
    const std::size_t exported = reader.has("--csv")
                                     ? export_draw_csv(ctx.table(), file)
                                     : (export_draw_file(ctx.table(), file), ctx.table().row_count());
    ctx.out() << "exported " << exported << "\n";
    return 0;
}

int run_refresh(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}});
    refresh_all_computed_fields(ctx.table(), ctx.opts().lwr);
    ctx.out() << "refreshed " << ctx.table().row_count() << "\n";
    return 0;
}

// Prints a tab-separated header of field names, then one line per row with the same fields, plus
// the date when --dates is given.
int run_rows(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}, .flags = {"--dates"}});
    const bool dates = reader.has("--dates");
    static constexpr field shown[] = {field::qs,   field::hm,     field::bai,    field::shi,
                                      field::ge,   field::bailwr, field::shilwr, field::gelwr,
                                      field::hmyl, field::hmyl_zf};
    // An empty table gets an explanation on the error stream, but the header is still printed and
    // the exit status stays 0.
    const draw_table& t = ctx.table(); // opened before anything is printed
    if (t.is_empty())
        ctx.err() << "数据表中没有开奖数据。ternivo-cli "
                     "不自动载入随程序提供的开奖历史，脚本得到的总是它自己填入的数据表；"
                     "要载入它，请运行 ternivo-cli import share/ternivo/history/"
                  << game_history_file(ctx.opts().game) << "（在程序的安装目录下），或先启动一次桌面程序。\n";
    std::ostream& out = ctx.out();
    for (std::size_t k = 0; k < std::size(shown); ++k)
        out << (k ? "\t" : "") << field_name(shown[k]);
    out << (dates ? "\tdate\n" : "\n");
    // Formatted into a buffer written in large pieces: a million rows are ten million numbers.
    std::string buffer;
    // The buffer is written out once it reaches 65536 bytes. The extra 256 reserved bytes leave
    // room for the row that crosses that mark.
    constexpr std::size_t flush_at = 1 << 16;
    buffer.reserve(flush_at + 256);
    // Holds the text of one value. to_chars writes no terminator, so the returned end pointer
    // bounds what is appended.
    char number[16];
    for (std::size_t i = 0; i < t.row_count(); ++i) {
        for (std::size_t k = 0; k < std::size(shown); ++k) {
            if (k) buffer += '\t';
            const auto end = std::to_chars(number, number + sizeof number, t.row(i)[shown[k]]).ptr;
            buffer.append(number, end);
        }
        if (dates) {
            buffer += '\t';
            buffer += date_text(t.row(i).date);
        }
        buffer += '\n';
        if (buffer.size() >= flush_at) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    // Writes whatever is left after the last flush; this may be empty.
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return 0;
}

// Exactly one of --at and --next must be given. positional(0, "KEY") is called only so that at
// least one key is required; every positional is then printed as a key and its value.
int run_value(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--at", "--next"}, .max_positionals = any_number});
    const std::string_view where = reader.one_of({"--at", "--next"});
    reader.positional(0, "KEY");
    const history& table = ctx.draws();
    if (where == "--at") {
        // --at looks the draw up by its QS. A missing draw gives exit status 1 rather than a usage
        // error.
        const int qs = *reader.int_value("--at", "QS");
        const auto index = table.find(qs);
        if (!index) {
            ctx.err() << "no draw " << qs << "\n";
            return 1;
        }
        for (const std::string& key : reader.positionals())
            ctx.out() << key << "\t" << value_at(table, resolve_key_or_sum(key), *index) << "\n";
        return 0;
    }
    const int hm = *reader.int_value("--next", "HM");
    // HM is the three-digit draw number as an integer, so 7 stands for 007.
    if (hm < 0 || hm > 999) throw usage_error("HM must lie in 000..999");
    // Only the --next path refuses an empty table, before a candidate draw is built from it.
    if (table.is_empty()) throw error("数据表中没有开奖数据");
    const next_draw next = candidate_draw(table, next_draw_position(table), hm, ctx.opts().lwr);
    for (const std::string& key : reader.positionals())
        ctx.out() << key << "\t" << value_at(table, resolve_key_or_sum(key), next) << "\n";
    return 0;
}

/// Lists the rows of the table file that hold no valid draw, or removes them.
int run_bad_rows(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}, .flags = {"--remove"}});
    // Must come before ctx.table(), because the bad-row warning is printed only on the call that
    // opens the table.
    ctx.quiet_about_bad_rows();
    draw_table& table = ctx.table();
    if (reader.has("--remove")) {
        // --remove prints the count of removed rows and lists nothing.
        ctx.out() << "removed " << table.remove_bad_rows() << "\n";
        return 0;
    }
    for (const bad_stored_row& bad : table.bad_rows())
        ctx.out() << bad.qs << "\t" << bad.field << "\t" << bad.value << "\n";
    return 0;
}

// Prints each catalogue entry as key, label, low and high.
int run_catalogue(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}});
    for (const auto& item : catalogue())
        ctx.out() << item.key << "\t" << item.label << "\t" << item.low << "\t" << item.high << "\n";
    return 0;
}

int run_demo(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--draws", "--seed"}});
    const int draws = reader.int_value("--draws", "N", demo_draw_count);
    // The seed is read as an int and cast to uint32, so --seed -1 becomes 4294967295.
    const int seed = reader.int_value("--seed", "S", static_cast<int>(demo_seed));
    if (draws < 0) throw usage_error("N must not be negative");
    const std::size_t added =
        fill_demo_draws(ctx.table(), draws, static_cast<std::uint32_t>(seed), ctx.opts().lwr);
    ctx.out() << "created " << added << " synthetic draws in " << utf8_of(ctx.table().file_path()) << "\n";
    return 0;
}

} // namespace

// Each entry is a command name, its usage text and its handler.
std::vector<command> core_commands() {
    return {
        {"import", "import FILE [--replace [--allow-empty]]", run_import},
        {"export", "export FILE [--csv]", run_export},
        {"refresh", "refresh", run_refresh},
        {"rows", "rows [--dates]", run_rows},
        {"value", "value (--at QS | --next HM) KEY...", run_value},
        {"catalogue", "catalogue", run_catalogue},
        {"bad-rows", "bad-rows [--remove]", run_bad_rows},
        {"demo", "demo [--draws N] [--seed S]", run_demo},
    };
}

} // namespace ternivo::cli
