#include "cli.h"

#include "net/page_fetcher.h"
#include "shell/results_page.h"

#include <QCoreApplication>

#include <memory>
#include <ostream>

namespace ternivo::cli {

namespace {

int run_update(context& ctx, const arguments& args) {
    const argument_reader reader(args, {.valued = {"--url"}});
    const auto url = reader.value("--url");
    if (!url) throw usage_error("missing --url URL");
    // Qt Network runs its requests in an event loop, which needs the application object.
    static int argc = 1;
    static char name[] = "ternivo-cli";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application;
    if (!QCoreApplication::instance()) application = std::make_unique<QCoreApplication>(argc, argv);

    net::page_fetcher fetcher;
    const std::string page = fetcher.fetch(*url);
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
