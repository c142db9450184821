#include "cli.h"

#include "core/candidate_row.h"
#include "core/catalogue.h"
#include "core/draw_text_file.h"
#include "core/error.h"
#include "core/indicators.h"
#include "core/text_values.h"

#include <ostream>

namespace ternivo::cli {

draw_table& context::table() {
    if (!m_table.is_open())
        m_table.open(database_folder(m_options.data_root), std::string(game_table_file(m_options.game)));
    return m_table;
}

int parse_int(const std::string& text, const std::string& what) {
    if (const auto value = parse_whole_number(text)) return *value;
    throw usage_error(what + " must be a whole number, not \"" + text + "\"");
}

namespace {

int run_import(context& ctx, const arguments& args) {
    std::string file;
    import_mode mode = import_mode::add;
    for (const auto& a : args) {
        if (a == "--replace")
            mode = import_mode::replace;
        else if (file.empty())
            file = a;
        else
            throw usage_error("unexpected argument " + a);
    }
    if (file.empty()) throw usage_error("missing FILE");
    const std::size_t added = import_draw_file(ctx.table(), file, mode, ctx.opts().lwr);
    ctx.out() << "imported " << added << "\n";
    return 0;
}

int run_export(context& ctx, const arguments& args) {
    if (args.size() != 1) throw usage_error("export takes one FILE");
    export_draw_file(ctx.table(), args[0]);
    ctx.out() << "exported " << ctx.table().row_count() << "\n";
    return 0;
}

int run_refresh(context& ctx, const arguments& args) {
    if (!args.empty()) throw usage_error("refresh takes no arguments");
    refresh_all_computed_fields(ctx.table(), ctx.opts().lwr);
    ctx.out() << "refreshed " << ctx.table().row_count() << "\n";
    return 0;
}

int run_rows(context& ctx, const arguments& args) {
    if (!args.empty()) throw usage_error("rows takes no arguments");
    static constexpr field shown[] = {field::qs,     field::hm,     field::bai,   field::shi,  field::ge,
                                      field::bailwr, field::shilwr, field::gelwr, field::hmyl, field::hmyl_zf};
    std::ostream& out = ctx.out();
    for (std::size_t k = 0; k < std::size(shown); ++k) out << (k ? "\t" : "") << field_name(shown[k]);
    out << "\n";
    const draw_table& t = ctx.table();
    for (std::size_t i = 0; i < t.row_count(); ++i) {
        for (std::size_t k = 0; k < std::size(shown); ++k) out << (k ? "\t" : "") << t.row(i)[shown[k]];
        out << "\n";
    }
    return 0;
}

int run_value(context& ctx, const arguments& args) {
    if (args.size() < 3 || (args[0] != "--at" && args[0] != "--next"))
        throw usage_error("value needs --at QS or --next HM and at least one KEY");
    draw_table& table = ctx.table();
    const auto print_keys = [&] {
        for (std::size_t k = 2; k < args.size(); ++k) ctx.out() << args[k] << "\t" << value_of(table, args[k]) << "\n";
    };
    if (args[0] == "--at") {
        const int qs = parse_int(args[1], "QS");
        cursor_guard guard(table);
        if (!table.seek(qs)) {
            ctx.err() << "no draw " << qs << "\n";
            return 1;
        }
        print_keys();
        return 0;
    }
    const int hm = parse_int(args[1], "HM");
    if (hm < 0 || hm > 999) throw usage_error("HM must lie in 000..999");
    if (table.is_empty()) throw error("数据表中没有开奖数据");
    cursor_guard guard(table);
    candidate_row candidate(table, hm, &ctx.opts().lwr);
    print_keys();
    return 0;
}

int run_catalogue(context& ctx, const arguments& args) {
    if (!args.empty()) throw usage_error("catalogue takes no arguments");
    for (const auto& item : catalogue())
        ctx.out() << item.key << "\t" << item.label << "\t" << item.low << "\t" << item.high << "\n";
    return 0;
}

int run_demo(context& ctx, const arguments& args) {
    int draws = 7000;
    int seed = 20041018;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--draws" && i + 1 < args.size())
            draws = parse_int(args[++i], "N");
        else if (args[i] == "--seed" && i + 1 < args.size())
            seed = parse_int(args[++i], "S");
        else
            throw usage_error("unexpected argument " + args[i]);
    }
    if (draws < 0) throw usage_error("N must not be negative");
    const std::size_t added = fill_demo_draws(ctx.table(), draws, static_cast<std::uint32_t>(seed), ctx.opts().lwr);
    ctx.out() << "created " << added << " synthetic draws in " << ctx.table().file_path().string() << "\n";
    return 0;
}

} // namespace

std::vector<command> core_commands() {
    return {
        {"import", "import FILE [--replace]", run_import},
        {"export", "export FILE", run_export},
        {"refresh", "refresh", run_refresh},
        {"rows", "rows", run_rows},
        {"value", "value (--at QS | --next HM) KEY...", run_value},
        {"catalogue", "catalogue", run_catalogue},
        {"demo", "demo [--draws N] [--seed S]", run_demo},
    };
}

} // namespace ternivo::cli
