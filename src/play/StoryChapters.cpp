/*
 * Parses level names of the form "chapter-level" and looks up the first level of a list entry.
 */
#include "play/StoryChapters.h"

#include <charconv>

namespace lollan::story {

bool chapterAndLevel(const std::string& name, int& chapter, int& level) {
    const auto dash = name.find('-');
    if (dash == std::string::npos) return false;
    auto number = [](const char* first, const char* last, int& out) {
        if (first == last) return false;
        const auto [end, ec] = std::from_chars(first, last, out);
        return ec == std::errc() && end == last && out >= 1;
    };
    const char* s = name.data();
    // The split is at the first dash, so "3-6-1" fails: its second part leaves "-1" unread. A
    // failing level part can still leave `chapter` written.
    return number(s, s + dash, chapter) && number(s + dash + 1, s + name.size(), level);
}

BaseLvInfo* firstLevelOf(StoryLvList* list, std::size_t entry) {
    if (!list || entry >= list->size() || (*list)[entry].Group.empty()) return nullptr;
    return &(*list)[entry].Group.front();
}

}  // namespace lollan::story
