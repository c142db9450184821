#include "sha256.h"

#include "error.h"

#include <array>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
// needs the declarations of windows.h above
#include <bcrypt.h>
#else
#include <openssl/evp.h>
#endif

namespace ternivo {

std::string sha256_hex(std::string_view bytes) {
    std::array<unsigned char, 32> digest{};
#ifdef _WIN32
    // The CNG's SHA-256 provider, opened for this one hash; it takes up to 4 GiB in one call, and the
    // program's files are far smaller.
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool done = BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) >= 0;
    done = done && BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) >= 0;
    done = done && BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                                  static_cast<ULONG>(bytes.size()), 0) >= 0;
    done = done && BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0) >= 0;
    if (hash) BCryptDestroyHash(hash);
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!done) throw error("无法计算文件的校验值（SHA-256）");
#else
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        throw error("无法计算文件的校验值（SHA-256）");
#endif
    std::string hex(digest.size() * 2, '0');
    constexpr char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < digest.size(); ++i) {
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 0xf];
    }
    return hex;
}

} // namespace ternivo
