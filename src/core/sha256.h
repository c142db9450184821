#pragma once

#include <string>
#include <string_view>

namespace ternivo {

/// The SHA-256 digest of `bytes` as 64 lower-case hex digits (the system's cryptography: OpenSSL's
/// libcrypto, or the Windows CNG).
std::string sha256_hex(std::string_view bytes);

} // namespace ternivo
