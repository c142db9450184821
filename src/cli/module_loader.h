#pragma once

#include <filesystem>
#include <string>

namespace ternivo::cli {

/// The folder of the running program's own file; empty when the system does not tell it.
std::filesystem::path executable_folder();

/// A function found in a library loaded at run time, or why it could not be had.
struct module_function {
    void* address = nullptr;
    std::string failure; ///< the system's reason when `address` is null
};

/// Loads the library `file` and looks up its exported function `name`. The library stays loaded
/// until the program ends: a network library may keep threads that outlive the call.
module_function load_module_function(const std::filesystem::path& file, const char* name);

} // namespace ternivo::cli
