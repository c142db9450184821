#pragma once

#include <filesystem>
#include <set>

namespace ternivo {

/// The files that failed to load. Such a file is never written until it loads again (the user
/// fixed it) or is gone (the user removed it), so a save never replaces what the user still has
/// in it.
class load_refusals {
  public:
    void refuse(const std::filesystem::path& file) { m_refused.insert(key(file)); }
    void accept(const std::filesystem::path& file) { m_refused.erase(key(file)); }
    bool refused(const std::filesystem::path& file) const { return m_refused.count(key(file)) > 0; }
    /// Throws `error` naming the file when it failed to load.
    void check_writable(const std::filesystem::path& file) const;

  private:
    static std::filesystem::path key(const std::filesystem::path& file) {
        return std::filesystem::absolute(file).lexically_normal();
    }
    std::set<std::filesystem::path> m_refused;
};

} // namespace ternivo
