#pragma once

#include <stdexcept>
#include <string>

namespace ternivo {

/// A run-time failure with a message meant for the user. Commands throw it; the UI shows it in an
/// error box and the CLI prints it on stderr.
class error : public std::runtime_error {
  public:
    explicit error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ternivo
