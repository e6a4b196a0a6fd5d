#pragma once
// Readers of stored JSON that lose nothing silently: a key given twice in one
// object is reported instead of the later one quietly winning, and a text that
// does not parse because of one value (a number no double holds, a bare NaN, a
// lone surrogate escape) can be read again with only that value made null.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lollan {

// Parses `text` like Json::parse (throwing on unreadable text) and adds one
// line to `duplicates` for each key given twice in the same object.
template <class Json>
Json parseNotingDuplicateKeys(std::string_view text, std::vector<std::string>& duplicates,
                              bool ignoreComments = false) {
    std::vector<std::set<std::string>> open;
    auto noteKeys = [&](int, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
            open.emplace_back();
        } else if (event == Event::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == Event::key && !open.empty()) {
            const auto& key = parsed.template get_ref<const std::string&>();
            if (!open.back().insert(key).second)
                duplicates.push_back("key \"" + key + "\" given twice; the later one is read");
        }
        return true;
    };
    return Json::parse(text, noteKeys, true, ignoreComments);
}

// The text with every value JSON cannot read replaced by null, and one line in
// `notes` for each ("byte 12: 1e400 is not a readable number; read as null");
// nullopt when there was nothing to replace. Lone surrogate escapes in strings
// become U+FFFD. The result still need not parse: only these values are mended.
std::optional<std::string> replaceUnreadableValues(std::string_view text, std::vector<std::string>& notes);

}  // namespace lollan
