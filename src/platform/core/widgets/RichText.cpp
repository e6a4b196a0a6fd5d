/*
 * Splits text with b, i, color and size tags into runs of uniform style. It works in three passes:
 * collect the tags that readTag() understands, pair them with a stack of open ones, then walk the
 * matched tags with a stack of styles and cut the text between them. Tags that are malformed or
 * have no partner are never cut out, so they show up as typed.
 */
#include <optional>
#include <vector>

#include "platform/core/widgets/Text.h"

namespace lollan {
namespace {

struct Tag {
    std::size_t begin = 0;  // '<'
    std::size_t end = 0;    // one past '>'
    std::string name;       // "color", "b", "i", "size"
    bool closing = false;
    std::optional<Color> color;
    int size = 0;
    bool matched = false;
};

// Accepts digits only, at most four, so the value cannot pass 9999 or overflow. Signs, spaces and
// zero are refused.
bool parseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 4) return false;
    int v = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    out = v;
    return v > 0;
}

// A tag we understand, or nullopt (then the text stays literal).
std::optional<Tag> readTag(const std::string& text, std::size_t at) {
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string::npos) return std::nullopt;
    std::string body = text.substr(at + 1, close - at - 1);
    Tag tag;
    tag.begin = at;
    tag.end = close + 1;
    // A closing tag must match a name exactly, so "</b >" or "</B>" is not a tag.
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        tag.name = body.substr(1);
        if (tag.name == "color" || tag.name == "b" || tag.name == "i" || tag.name == "size") return tag;
        return std::nullopt;
    }
    if (body == "b" || body == "i") {
        tag.name = body;
        return tag;
    }
    const std::size_t eq = body.find('=');
    if (eq == std::string::npos) return std::nullopt;
    tag.name = body.substr(0, eq);
    std::string value = body.substr(eq + 1);
    // Quotes come off only when both ends carry the same one. The length test keeps a lone quote
    // from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (tag.name == "color") {
        tag.color = Color::parseHtml(value);
        if (!tag.color) return std::nullopt;
        return tag;
    }
    if (tag.name == "size") {
        if (!parseInt(value, tag.size)) return std::nullopt;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::vector<TextRun> parseRichText(const std::string& text, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        if (!text.empty()) {
            TextRun run;
            run.text = text;
            runs.push_back(run);
        }
        return runs;
    }
    // Pair opening and closing tags; only properly nested pairs take effect.
    std::vector<Tag> tags;
    // After a refusal the search moves on by one character, so in "a < <b>" the first '<' fails
    // and the real tag is still found. After a success it resumes just past the tag.
    for (std::size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1)) {
        if (auto tag = readTag(text, i)) {
            tags.push_back(*tag);
            i = tag->end - 1;
        }
    }
    // Holds indexes into tags, innermost last. Only the innermost may be closed: in
    // "<b><i>x</b></i>" the "</b>" meets an open i and stays literal, "</i>" then matches, and the
    // b is left without a partner.
    std::vector<std::size_t> open;
    for (std::size_t t = 0; t < tags.size(); ++t) {
        if (!tags[t].closing) {
            open.push_back(t);
        } else if (!open.empty() && tags[open.back()].name == tags[t].name) {
            tags[open.back()].matched = true;
            tags[t].matched = true;
            open.pop_back();
        }
        // A stray closing tag stays literal and leaves the open ones as they are.
    }

    struct Style {
        bool hasColor = false;
        Color color;
        bool bold = false;
        bool italic = false;
        int size = 0;
    };
    // The plain style at the bottom is never popped, because each matched closing tag follows its
    // own matched opening tag.
    std::vector<Style> stack{Style{}};
    std::string pending;
    auto emit = [&] {
        if (pending.empty()) return;
        const Style& st = stack.back();
        TextRun run{pending, st.hasColor, st.color, st.bold, st.italic, st.size};
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Neighbours of equal style are joined, so "<b>a</b><b>b</b>" yields one bold run
            // "ab". Colours are compared only when set, since the value means nothing otherwise.
            if (last.hasColor == run.hasColor && (!run.hasColor || last.color == run.color) && last.bold == run.bold &&
                last.italic == run.italic && last.fontSize == run.fontSize) {
                last.text += pending;
                pending.clear();
                return;
            }
        }
        runs.push_back(std::move(run));
        pending.clear();
    };
    std::size_t pos = 0;
    for (const Tag& tag : tags) {
        if (!tag.matched) continue;
        pending += text.substr(pos, tag.begin - pos);
        pos = tag.end;
        // Must run before the style stack changes, because the pending text belongs to the style
        // in force before this tag.
        emit();
        if (tag.closing) {
            stack.pop_back();
        } else {
            // Starts from a copy of the enclosing style, so bold inside red stays red, and popping
            // it restores the outer style whole.
            Style st = stack.back();
            if (tag.name == "color") {
                st.hasColor = true;
                st.color = *tag.color;
            } else if (tag.name == "b") {
                st.bold = true;
            } else if (tag.name == "i") {
                st.italic = true;
            } else if (tag.name == "size") {
                st.size = tag.size;
            }
            stack.push_back(st);
        }
    }
    // Adds what follows the last matched tag, which is the whole text when none matched. Empty
    // text yields no run.
    pending += text.substr(pos);
    emit();
    return runs;
}

}  // namespace lollan
