// The network update module of ternivo-cli: the page fetch of `update` over Qt's sockets.
#include "update_module.h"

#include "core/error.h"
#include "net/page_fetcher.h"

#include <QCoreApplication>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(_WIN32)
// Puts the fetch function in the library's export table so that it can be looked up by name at run
// time.
#define TERNIVO_MODULE_EXPORT __declspec(dllexport)
#else
#define TERNIVO_MODULE_EXPORT __attribute__((visibility("default")))
#endif

using namespace ternivo::cli;

namespace {

// Every outcome, page or failure message, goes out through the caller's sink; the module hands
// back no buffer of its own.
void hand_back(ternivo_update_sink sink, void* context, std::string_view bytes) {
    sink(context, bytes.data(), bytes.size());
}

/// The header lines "Name: value\n" as headers.
std::vector<ternivo::shell::http_header> header_lines(std::string_view lines) {
    std::vector<ternivo::shell::http_header> headers;
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        // On the last line find gives npos, so the whole remainder is consumed and the loop ends;
        // a final line without "\n" is still read.
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        const std::size_t colon = line.find(": ");
        // A line without ": ", such as an empty one between two newlines, is dropped.
        if (colon == std::string_view::npos) continue;
        // Only the first ": " splits: "A: b: c" gives name "A" and value "b: c".
        headers.push_back({std::string(line.substr(0, colon)), std::string(line.substr(colon + 2))});
    }
    return headers;
}

} // namespace

// noexcept with a catch-all body: every exception becomes a status and a message, since no C++
// exception may cross into the loading program.
extern "C" TERNIVO_MODULE_EXPORT int ternivo_update_fetch_page_2(const char* url, const char* headers,
                                                                 const char* first_visit,
                                                                 ternivo_update_sink sink,
                                                                 void* context) noexcept {
    try {
        // Qt's sockets need the application object.
        static int argc = 1;
        static char name[] = "ternivo-cli";
        static char* argv[] = {name, nullptr};
        std::unique_ptr<QCoreApplication> application;
        // An application object made here is destroyed when the call returns; one that already
        // exists is reused and left alone.
        if (!QCoreApplication::instance()) application = std::make_unique<QCoreApplication>(argc, argv);

        ternivo::net::page_fetcher fetcher;
        const std::string page =
            fetcher.fetch(ternivo::shell::page_request{url, header_lines(headers), first_visit});
        hand_back(sink, context, page);
        return update_module::fetched;
    } catch (const ternivo::error& e) {
        hand_back(sink, context, e.what());
        return update_module::failed;
    } catch (const std::exception& e) {
        hand_back(sink, context, e.what());
        return update_module::other_failure;
    } catch (...) {
        hand_back(sink, context, "unknown failure");
        return update_module::other_failure;
    }
}

// The export has the type the program calls it through.
[[maybe_unused]] static constexpr ternivo_update_fetch exported_fetch = &ternivo_update_fetch_page_2;
