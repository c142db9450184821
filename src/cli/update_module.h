#pragma once

// The interface of the network update module, which ternivo-cli loads only when `update` runs so
// that no other command loads Qt. It is one C function: no C++ object or exception crosses between
// the program and the module.

#include <cstddef>

extern "C" {
/// Takes bytes the module hands back (the page, or the message of a failure) into `context`.
typedef void (*ternivo_update_sink)(void* context, const char* bytes, std::size_t size);
/// Fetches the page at `url` and hands it to `sink`; on failure hands the message instead. `headers`
/// holds the header lines to send, each "Name: value" ended by "\n" (empty: none); `first_visit`,
/// when not empty, is a page fetched first with the same headers, whose cookies the request then
/// carries. Returns one of ternivo::cli::update_module::status.
typedef int (*ternivo_update_fetch)(const char* url, const char* headers, const char* first_visit,
                                    ternivo_update_sink sink, void* context);
}

namespace ternivo::cli::update_module {

/// The name the module exports its fetch under. The number changes with the interface, so that a
/// module of another version is refused instead of called wrongly.
inline constexpr const char* fetch_symbol = "ternivo_update_fetch_page_2";

enum status : int {
    fetched = 0,
    failed = 1,       ///< a failure told to the user (ternivo::error): the message alone is printed
    other_failure = 2 ///< any other exception: printed as the program's own failure
};

} // namespace ternivo::cli::update_module
