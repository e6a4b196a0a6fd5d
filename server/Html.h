#pragma once
// Text into HTML: everything a player sent passes through here before it is shown.
#include <string>
#include <string_view>

namespace lollan::server {

std::string escapeHtml(std::string_view text);
// For a query value inside an href.
std::string encodeQueryValue(std::string_view text);
// "YYYY-MM-DD HH:MM" UTC; "" for 0.
std::string utcTime(long long seconds);

}  // namespace lollan::server
