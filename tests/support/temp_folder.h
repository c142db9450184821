/*
 * Creates a uniquely named folder under the system temp directory for one test and deletes it with
 * all its contents on destruction; copying is deleted so exactly one object removes it.
 */
#pragma once

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace ternivo::testing {

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class temp_folder {
  public:
    temp_folder() {
        // Shared by every instance, so two folders made in one process differ even if the random
        // part repeats.
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate =
                base / ("ternivo-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
            std::error_code ec;
            // An existing name makes create_directory fail, so a collision just tries another
            // name; after 100 failures the process aborts.
            if (std::filesystem::create_directory(candidate, ec)) {
                m_path = candidate;
                return;
            }
        }
        std::abort();
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    ~temp_folder() {
        std::error_code ignored;
        // Gives the owner full rights on the folder first, in case a test made it unwritable, so
        // remove_all can delete its entries; errors are ignored so the destructor never throws.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  private:
    std::filesystem::path m_path;
};

} // namespace ternivo::testing
