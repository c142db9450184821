#pragma once

#include "core/draw_table.h"
#include "core/draw_text_file.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ternivo::bench {

/// A table of `draws` synthetic draws in a temp folder, removed at the end.
class bench_history {
  public:
    explicit bench_history(int count = 10000) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ternivo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_folder = pattern;
        table.set_change_listener([this] { draws.reset(table.snapshot(), table.is_open()); });
        table.open(m_folder / "database", "3dbasedata.db");
        fill_demo_draws(table, count, 12345, {});
    }
    ~bench_history() {
        table.set_change_listener({});
        table.close();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::filesystem::path& folder() const { return m_folder; }

    /// The draws as computations read them, following the table.
    history draws;
    draw_table table;

  private:
    std::filesystem::path m_folder;
};

} // namespace ternivo::bench
