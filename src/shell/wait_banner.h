#pragma once

#include <string_view>

namespace ternivo::shell {

/// The wait banner shown around long work ("正在更新，请稍候"). The desktop program shows a small
/// window; without a screen nothing is shown.
class wait_banner {
  public:
    virtual ~wait_banner() = default;
    virtual void show_text(std::string_view text) = 0;
    virtual void hide_banner() = 0;
};

class null_wait_banner final : public wait_banner {
  public:
    void show_text(std::string_view) override {}
    void hide_banner() override {}
};

/// Shows the banner for the lifetime of the scope and hides it on every exit path.
class wait_scope {
  public:
    wait_scope(wait_banner& banner, std::string_view text) : m_banner(banner) { m_banner.show_text(text); }
    wait_scope(const wait_scope&) = delete;
    wait_scope& operator=(const wait_scope&) = delete;
    ~wait_scope() { m_banner.hide_banner(); }

  private:
    wait_banner& m_banner;
};

} // namespace ternivo::shell
