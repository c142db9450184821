#pragma once

#include "app_session.h"

#include <array>
#include <string>
#include <string_view>

namespace ternivo::shell {

/// The three edits of the settings page "个别指标的标准设定": window W, cold threshold C, hot
/// threshold H of the cold/warm/hot judgement.
struct lwr_texts {
    std::string window;
    std::string cold;
    std::string hot;
};

/// The logic of the settings page "个别指标的标准设定".
class lwr_settings_page {
  public:
    explicit lwr_settings_page(app_session& session) : m_session(session) {}

    /// The current settings as the edits show them.
    lwr_texts current_texts() const;
    /// "确定": reads the three texts as whole numbers, stores them and recomputes the stored
    /// derived fields of every row under the wait banner. Text that is no whole number is refused
    /// with a message naming the field, and nothing changes.
    void apply(const lwr_texts& texts);

  private:
    app_session& m_session;
};

} // namespace ternivo::shell
