#pragma once

#include "core/draw_text_file.h"
#include "shell/app_session.h"
#include "shell/settings_store.h"
#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace ternivo::testing {

/// Records the texts the wait banner shows and counts its hiding.
class counting_banner final : public shell::wait_banner {
  public:
    void show_text(std::string_view text) override { shown.emplace_back(text); }
    void hide_banner() override { ++hidden; }
    std::vector<std::string> shown;
    int hidden = 0;
};

/// A session on a temp data root with settings in memory; `fill` puts draws 2020001, 2020002, ...
/// into the open table.
class session_fixture {
  public:
    session_fixture() : session({folder.path() / "data", folder.path() / "program"}, settings) {}

    void start() { session.open_at_start(); }

    void fill(const std::vector<int>& numbers) {
        std::vector<draw_entry> entries;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            entries.push_back({first_qs + static_cast<std::int32_t>(i), numbers[i], static_cast<int>(i) + 1});
        import_draws(session.table(), entries, import_mode::replace, session.lwr(), empty_replace::allow);
    }

    /// `count` draws with varied numbers.
    void fill_count(int count) {
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i)
            numbers.push_back((i * 379 + 17) % 1000);
        fill(numbers);
    }

    std::int32_t current_qs() { return session.table().current().qs(); }

    static constexpr std::int32_t first_qs = 2020001;
    temp_folder folder;
    shell::memory_settings_store settings;
    shell::app_session session;
};

} // namespace ternivo::testing
