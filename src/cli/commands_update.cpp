#include "cli.h"
#include "module_loader.h"
#include "update_module.h"

#include "core/draw_text_file.h"
#include "core/error.h"
#include "shell/draw_sources.h"
#include "shell/source_update.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ternivo::cli {

namespace {

#ifdef TERNIVO_WITHOUT_UPDATE_MODULE

shell::fetch_function update_fetch() {
    throw error("本版本的 ternivo-cli 不含网络更新模块，不能在线更新；请用 import 导入开奖数据");
}

#else

/// The fetch of the network update module. The module (Qt Network and what it needs) is loaded only
/// here, so that no other command pays for loading Qt. It is looked for beside the program (the
/// build tree, a Windows install) and then in the folder it is installed to.
ternivo_update_fetch load_update_module() {
    const std::filesystem::path folder = executable_folder();
    if (folder.empty()) throw error("无法载入网络更新模块：找不到本程序所在的文件夹");
    const std::filesystem::path places[] = {
        folder / TERNIVO_UPDATE_MODULE_FILE,
        (folder / TERNIVO_UPDATE_MODULE_INSTALL_DIR / TERNIVO_UPDATE_MODULE_FILE).lexically_normal(),
    };
    for (const auto& file : places) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        const module_function found = load_module_function(file, update_module::fetch_symbol);
        if (!found.address) throw error("无法载入网络更新模块：" + found.failure);
        return reinterpret_cast<ternivo_update_fetch>(found.address);
    }
    // Installed beside the program (Windows), both places are one.
    if (places[0] == places[1]) throw error("无法载入网络更新模块：" + utf8_of(places[0]) + " 不存在");
    throw error("无法载入网络更新模块：" + utf8_of(places[0]) + " 和 " + utf8_of(places[1]) + " 都不存在");
}

/// The page the request names, fetched by the module; its failures are thrown as they were raised
/// there.
std::string fetch_page(ternivo_update_fetch fetch, const shell::page_request& request) {
    std::string headers;
    for (const shell::http_header& h : request.headers)
        headers += h.name + ": " + h.value + "\n";
    struct received {
        std::string bytes;
        std::exception_ptr failure; ///< of the copy: nothing may be thrown through the module
    } got;
    const auto take = [](void* context, const char* data, std::size_t size) {
        auto& into = *static_cast<received*>(context);
        try {
            into.bytes.assign(data, size);
        } catch (...) {
            into.failure = std::current_exception();
        }
    };
    const int status = fetch(request.url.c_str(), headers.c_str(), request.first_visit.c_str(), take, &got);
    if (got.failure) std::rethrow_exception(got.failure);
    if (status == update_module::fetched) return std::move(got.bytes);
    if (status == update_module::failed) throw error(got.bytes);
    throw std::runtime_error(got.bytes);
}

/// The fetch of the update, through the module loaded once before any source is asked: a module
/// that cannot be loaded fails the command itself, not each source.
shell::fetch_function update_fetch() {
    const ternivo_update_fetch fetch = load_update_module();
    return [fetch](const shell::page_request& request) { return fetch_page(fetch, request); };
}

#endif

/// Today in China, where the games are drawn.
std::chrono::year_month_day today_in_china() {
    const auto now = std::chrono::system_clock::now() + std::chrono::hours(8);
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(now));
}

std::string source_names(ternivo::game game) {
    std::string names;
    for (const shell::draw_source& s : shell::game_sources(game))
        names += (names.empty() ? "" : ", ") + s.name;
    return names;
}

/// The sources the command line asks for: one source (`--source`, its address replaced by `--url`),
/// the results page at `--url`, or all of the game's sources.
std::vector<shell::draw_source> chosen_sources(ternivo::game game, const std::optional<std::string>& name,
                                               const std::optional<std::string>& url) {
    if (!name && !url) return shell::game_sources(game);
    auto source = shell::find_source(game, name.value_or("page"));
    if (!source) throw usage_error("--source takes " + source_names(game));
    if (url) source->address = *url;
    if (source->address.empty()) throw usage_error("--source " + source->name + " needs --url URL");
    return {*source};
}

int run_update(context& ctx, const arguments& args) {
    const ledger_check_at_end ledger(ctx);
    const argument_reader reader(args, {.valued = {"--url", "--source"}});
    const auto name = reader.value("--source");
    const auto url = reader.value("--url");
    const ternivo::game game = ctx.opts().game;
    const std::vector<shell::draw_source> sources = chosen_sources(game, name, url);
    // One source named on the command line is taken as it is; the game's sources check each other.
    const shell::update_options options{.cross_check = !name && !url, .today = today_in_china()};
    const shell::update_result result =
        shell::run_source_update(game, sources, ctx.table(), update_fetch(), options);
    if (result.result == shell::update_result::outcome::failed ||
        result.result == shell::update_result::outcome::refused)
        throw error(result.message);

    const std::size_t added =
        import_draws(ctx.table(), shell::entries_to_import(result), import_mode::add, ctx.opts().lwr);
    ctx.out() << "added " << added << "\nsource " << result.source << "\n" << result.message << "\n";
    return 0;
}

} // namespace

std::vector<command> update_commands() {
    return {
        {"update", "update [--source NAME] [--url URL]", run_update},
    };
}

} // namespace ternivo::cli
