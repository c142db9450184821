#pragma once

#include "core/error.h"
#include "shell/page_source.h"

#include <map>
#include <string>
#include <vector>

namespace ternivo::testing {

/// Serves pages from a map by address and records every address asked for; an address it does
/// not hold fails as an unreachable server does.
class scripted_pages final : public shell::page_source {
  public:
    using page_source::fetch;
    std::string fetch(const shell::page_request& request, std::stop_token = {}) override {
        const std::string& url = request.url;
        fetched.push_back(url);
        const auto it = pages.find(url);
        if (it == pages.end()) throw error("无法下载 " + url + "：服务器拒绝连接");
        return it->second;
    }

    std::map<std::string, std::string> pages;
    std::vector<std::string> fetched;
};

} // namespace ternivo::testing
