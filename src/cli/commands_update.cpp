#include "cli.h"
#include "module_loader.h"
#include "update_module.h"

#include "core/error.h"
#include "shell/results_page.h"

#include <exception>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

namespace ternivo::cli {

namespace {

#ifdef TERNIVO_WITHOUT_UPDATE_MODULE

std::string fetch_page(const std::string&) {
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

/// The page at `url`, fetched by the module; its failures are thrown as they were raised there.
std::string fetch_page(const std::string& url) {
    const ternivo_update_fetch fetch = load_update_module();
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
    const int status = fetch(url.c_str(), take, &got);
    if (got.failure) std::rethrow_exception(got.failure);
    if (status == update_module::fetched) return std::move(got.bytes);
    if (status == update_module::failed) throw error(got.bytes);
    throw std::runtime_error(got.bytes);
}

#endif

int run_update(context& ctx, const arguments& args) {
    const ledger_check_at_end ledger(ctx);
    const argument_reader reader(args, {.valued = {"--url"}});
    const auto url = reader.value("--url");
    if (!url) throw usage_error("missing --url URL");
    const std::string page = fetch_page(*url);
    const std::size_t added = shell::apply_results_page(ctx.table(), page, ctx.opts().lwr);
    ctx.out() << "added " << added << "\n";
    return 0;
}

} // namespace

std::vector<command> update_commands() {
    return {
        {"update", "update --url URL", run_update},
    };
}

} // namespace ternivo::cli
