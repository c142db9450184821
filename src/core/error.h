#pragma once

#include <stdexcept>
#include <string>

namespace ternivo {

/// What kind of failure an error is, so that a caller can tell them apart: input the command cannot
/// take (a file, a formula, a page, an option), a resource another program holds at the moment, or
/// the system failing (a file that cannot be read or written, the database reporting a fault).
enum class error_kind { bad_input, busy, system };

/// A run-time failure with a message meant for the user. Commands throw it; the UI shows it in an
/// error box and the CLI prints it on stderr. A plain `error` is one of bad input.
class error : public std::runtime_error {
  public:
    explicit error(const std::string& message, error_kind kind = error_kind::bad_input)
        : std::runtime_error(message), m_kind(kind) {}
    error_kind kind() const { return m_kind; }

  private:
    error_kind m_kind;
};

/// Another program holds what the command must change; the same command may work a moment later.
class busy_error : public error {
  public:
    explicit busy_error(const std::string& message) : error(message, error_kind::busy) {}
};

/// The system failed under the command: reading or writing a file, or the database.
class system_failure : public error {
  public:
    explicit system_failure(const std::string& message) : error(message, error_kind::system) {}
};

} // namespace ternivo
