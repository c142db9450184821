#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ternivo {

/// The formula as read `rows` draws away (negative: earlier): every indicator and function call
/// outside function arguments gets a history reference, and a history reference already there
/// moves by `rows` ("hz+[-2]kd" shifted by −1 reads "[-1]hz+[-3]kd"). Function arguments are left
/// as they are, since a function reads them at the row its own reference names. Nothing for a
/// formula that fails the checks of the language.
std::optional<std::string> shift_formula(std::string_view formula, int rows);

} // namespace ternivo
