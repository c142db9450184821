#include "cli.h"

#include "core/catalogue.h"
#include "core/draw_text_file.h"
#include "core/error.h"
#include "core/indicators.h"
#include "core/next_draw.h"
#include "core/text_values.h"

#include <charconv>
#include <ostream>
#include <string>

namespace ternivo::cli {

draw_table& context::table() {
    if (!m_table.is_open())
        m_table.open(database_folder(m_options.data_root), std::string(game_table_file(m_options.game)));
    return m_table;
}

namespace {

int run_import(context& ctx, const arguments& args) {
    const ledger_check_at_end ledger(ctx);
    const argument_reader reader(
        args, {.valued = {}, .flags = {"--replace", "--allow-empty"}, .max_positionals = 1});
    const std::filesystem::path file = path_from_utf8(reader.positional(0, "FILE"));
    const import_mode mode = reader.has("--replace") ? import_mode::replace : import_mode::add;
    const empty_replace empty = reader.has("--allow-empty") ? empty_replace::allow : empty_replace::refuse;
    const std::size_t added = import_draw_file(ctx.table(), file, mode, ctx.opts().lwr, empty);
    ctx.out() << "imported " << added << "\n";
    return 0;
}

int run_export(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}, .flags = {"--csv"}, .max_positionals = 1});
    const std::filesystem::path file = path_from_utf8(reader.positional(0, "FILE"));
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

int run_rows(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}});
    static constexpr field shown[] = {field::qs,   field::hm,     field::bai,    field::shi,
                                      field::ge,   field::bailwr, field::shilwr, field::gelwr,
                                      field::hmyl, field::hmyl_zf};
    const draw_table& t = ctx.table(); // opened before anything is printed
    std::ostream& out = ctx.out();
    for (std::size_t k = 0; k < std::size(shown); ++k)
        out << (k ? "\t" : "") << field_name(shown[k]);
    out << "\n";
    // Formatted into a buffer written in large pieces: a million rows are ten million numbers.
    std::string buffer;
    constexpr std::size_t flush_at = 1 << 16;
    buffer.reserve(flush_at + 256);
    char number[16];
    for (std::size_t i = 0; i < t.row_count(); ++i) {
        for (std::size_t k = 0; k < std::size(shown); ++k) {
            if (k) buffer += '\t';
            const auto end = std::to_chars(number, number + sizeof number, t.row(i)[shown[k]]).ptr;
            buffer.append(number, end);
        }
        buffer += '\n';
        if (buffer.size() >= flush_at) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return 0;
}

int run_value(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--at", "--next"}, .max_positionals = any_number});
    const std::string_view where = reader.one_of({"--at", "--next"});
    reader.positional(0, "KEY");
    const draw_table& table = ctx.table();
    if (where == "--at") {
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
    if (hm < 0 || hm > 999) throw usage_error("HM must lie in 000..999");
    if (table.is_empty()) throw error("数据表中没有开奖数据");
    const next_draw next = candidate_draw(table, next_draw_position(table), hm, ctx.opts().lwr);
    for (const std::string& key : reader.positionals())
        ctx.out() << key << "\t" << value_at(table, resolve_key_or_sum(key), next) << "\n";
    return 0;
}

int run_catalogue(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {}});
    for (const auto& item : catalogue())
        ctx.out() << item.key << "\t" << item.label << "\t" << item.low << "\t" << item.high << "\n";
    return 0;
}

int run_demo(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--draws", "--seed"}});
    const int draws = reader.int_value("--draws", "N", demo_draw_count);
    const int seed = reader.int_value("--seed", "S", static_cast<int>(demo_seed));
    if (draws < 0) throw usage_error("N must not be negative");
    const std::size_t added =
        fill_demo_draws(ctx.table(), draws, static_cast<std::uint32_t>(seed), ctx.opts().lwr);
    ctx.out() << "created " << added << " synthetic draws in " << utf8_of(ctx.table().file_path()) << "\n";
    return 0;
}

} // namespace

std::vector<command> core_commands() {
    return {
        {"import", "import FILE [--replace [--allow-empty]]", run_import},
        {"export", "export FILE [--csv]", run_export},
        {"refresh", "refresh", run_refresh},
        {"rows", "rows", run_rows},
        {"value", "value (--at QS | --next HM) KEY...", run_value},
        {"catalogue", "catalogue", run_catalogue},
        {"demo", "demo [--draws N] [--seed S]", run_demo},
    };
}

} // namespace ternivo::cli
