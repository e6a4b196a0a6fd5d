/*
 * Places a widget's rich text in lines and returns positioned segments, each with one face and
 * style. Runs are cut into words, spaces and breaks; words with letters outside ASCII may be cut
 * again between the text's face and the fallback. The pieces fill lines from left to right while
 * each line gathers its width, height and ascent. Only when all lines are known are baselines,
 * line positions and alignment worked out, since they depend on the finished widths and heights.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>

#include <SDL_ttf.h>

#include "platform/core/Utf8.h"
#include "platform/core/widgets/Text.h"
#include "platform/sdl/FontLibrary.h"

namespace lollan {
namespace {

// A stretch of one run: a word, a group of blanks, or a line break with empty text.
struct Token {
    std::string text;
    std::size_t run;
    bool space;
    bool newline;
};

// Tokens never cross runs, so each has a single style. "ab  c\nd" gives "ab", two blanks, "c", a
// break and "d".
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> out;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                out.push_back({"", r, false, true});
                ++i;
                continue;
            }
            const bool space = s[i] == ' ' || s[i] == '\t';
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && ((s[j] == ' ' || s[j] == '\t') == space)) ++j;
            out.push_back({s.substr(i, j - i), r, space, false});
            i = j;
        }
    }
    return out;
}

// The code point at s[i] and its length in bytes; a broken sequence is one U+FFFD byte.
char32_t codePointAt(const std::string& s, std::size_t i, std::size_t& len) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
    len = utf8SequenceLength(p, p + (s.size() - i));
    if (len == 0) {
        len = 1;
        return 0xFFFD;
    }
    return utf8CodePoint(p, len);
}

// Part of a word set in one face; the width is filled in once it is measured.
struct Piece {
    std::string text;
    bool fallback;
    float width = 0;
};

bool isAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A word cut where its face lacks letters the fallback face has.
std::vector<Piece> piecesOf(const std::string& s, TTF_Font* face, TTF_Font* fallback) {
    // With only one face to choose from there is nothing to cut, and the word stays whole.
    if (!face || !fallback) return {{s, false}};
    std::vector<Piece> out;
    for (std::size_t i = 0, len = 1; i < s.size(); i += len) {
        const char32_t cp = codePointAt(s, i, len);
        // A letter that neither face has stays in the text's own face, so it does not split the
        // word.
        const bool fb = !TTF_GlyphIsProvided32(face, cp) && TTF_GlyphIsProvided32(fallback, cp);
        if (out.empty() || out.back().fallback != fb) out.push_back({"", fb});
        out.back().text.append(s, i, len);
    }
    return out;
}

float textWidth(TTF_Font* font, const std::string& s) {
    if (!font || s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return float(w);
}

}  // namespace

// The text is laid out at its own size: the text fitter has already grown it by the
// player's text size as far as its box allows.
TextLayoutResult layoutText(const Text& text, FontLibrary& fonts, float wrapWidth, Vec2 rectSize, float scale) {
    // Sizes are rounded to whole pixels and never fall below 1: 15 at scale 1.5 is 22.5 and
    // becomes 23.
    auto scaled = [scale](int size) { return std::max(1, int(float(size) * scale + 0.5f)); };
    TextLayoutResult result;
    const auto& runs = text.runs();
    const bool wrap = text.wrap() == HorizontalWrap::Wrap && wrapWidth > 0;

    struct Line {
        std::vector<TextSegment> segs;
        float width = 0;
        float height = 0;
        float ascent = 0;
    };
    std::vector<Line> lines(1);

    auto fontOf = [&](std::size_t r, int& sizeOut) {
        const TextRun& run = runs[r];
        sizeOut = run.fontSize > 0 ? run.fontSize : text.fontSize();
        return fonts.font(text.font(), scaled(sizeOut), run.bold, run.italic);
    };
    // Values only grow, so the tallest face on a line sets its height and the highest ascent its
    // baseline.
    auto lineMetrics = [&](Line& line, TTF_Font* f) {
        if (!f) return;
        line.height = std::max(line.height, float(TTF_FontLineSkip(f)));
        line.ascent = std::max(line.ascent, float(TTF_FontAscent(f)));
    };
    // Empty lines still take the widget's own line height.
    TTF_Font* baseFont = fonts.font(text.font(), scaled(text.fontSize()), text.bold(), false);

    for (const Token& t : tokenize(runs)) {
        int size = 0;
        TTF_Font* f = fontOf(t.run, size);
        if (t.newline) {
            // A height of 0 means that nothing was placed on this line; it takes the face of the
            // run holding the break, or the base face if there is none.
            if (lines.back().height == 0) lineMetrics(lines.back(), f ? f : baseFont);
            lines.emplace_back();
            continue;
        }
        std::vector<Piece> pieces{{t.text, false}};
        TTF_Font* fb = nullptr;
        // Blanks and plain ASCII words skip the search for missing letters and stay in the text's
        // own face.
        if (!t.space && !isAscii(t.text)) {
            fb = fonts.fallback(scaled(size), runs[t.run].bold, runs[t.run].italic);
            pieces = piecesOf(t.text, f, fb);
        }
        float w = 0;
        // Stores each piece's width and adds it to the word's, so that wrapping judges the word as
        // a whole even when it mixes faces.
        for (Piece& p : pieces) w += p.width = textWidth(p.fallback ? fb : f, p.text);
        Line* line = &lines.back();
        // A word goes on an empty line even if it is too wide, so it overflows instead of opening
        // line after line. The half pixel absorbs rounding: at a wrap width of 200, 150 + 50 stays
        // and 150 + 51 wraps.
        if (wrap && !t.space && !line->segs.empty() && line->width + w > wrapWidth + 0.5f) {
            // Trailing spaces do not count at a wrap.
            while (!line->segs.empty() && std::all_of(line->segs.back().text.begin(), line->segs.back().text.end(),
                                                      [](char c) { return c == ' ' || c == '\t'; })) {
                line->width -= line->segs.back().width;
                line->segs.pop_back();
            }
            lines.emplace_back();
            // Growing the vector may move its lines, so the pointer must be taken again.
            line = &lines.back();
        }
        // While wrapping, blanks that start a line after '\n' are dropped as well; only the first
        // line keeps its leading blanks.
        if (t.space && line->segs.empty() && lines.size() > 1 && wrap) continue;  // no leading space after a wrap
        for (const Piece& p : pieces) {
            TextSegment seg;
            seg.text = p.text;
            seg.run = t.run;
            seg.font = p.fallback ? fb : f;
            seg.fontSize = scaled(size);
            seg.bold = runs[t.run].bold;
            seg.italic = runs[t.run].italic;
            seg.fallback = p.fallback;
            // Relative to the line's start for now; the alignment offset is added once the line's
            // width is final.
            seg.x = line->width;
            seg.width = p.width;
            seg.height = seg.font ? float(TTF_FontHeight(seg.font)) : 0;
            line->width += seg.width;
            lineMetrics(*line, seg.font);
            line->segs.push_back(std::move(seg));
        }
    }
    // Text that is empty or ends in a break still gets a last line of the base face's height.
    if (lines.back().height == 0) lineMetrics(lines.back(), baseFont);

    const float spacing = text.lineSpacing() > 0 ? text.lineSpacing() : 1.0f;
    float y = 0;
    float blockWidth = 0;
    const float hFrac = textAnchorFraction(text.alignment(), 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        blockWidth = std::max(blockWidth, line.width);
        // Spacing applies between lines and not below the last: two lines of 20 at spacing 1.5
        // make 30 + 20 = 50.
        const float lineH = line.height * (i + 1 < lines.size() ? spacing : 1.0f);
        for (auto& seg : line.segs) {
            // Align the baselines of mixed sizes.
            const float segAscent = seg.font ? float(TTF_FontAscent(seg.font)) : 0;
            // With ascents of 20 and 12 on one line, the smaller segment starts 8 pixels lower.
            seg.y = y + (line.ascent - segAscent);
            result.segments.push_back(seg);
        }
        y += lineH;
    }
    result.blockSize = {blockWidth, y};

    // Each line aligns on its own within the rectangle; the block aligns vertically.
    std::size_t k = 0;
    // The result holds the segments in the same line order, so one running index matches them up.
    // A 200-wide line in a 300-wide rectangle moves by 50 at a fraction of 0.5.
    for (const Line& line : lines) {
        const float offset = (rectSize.x - line.width) * hFrac;
        for (std::size_t s = 0; s < line.segs.size(); ++s, ++k) result.segments[k].x += offset;
    }
    const float vFrac = textAnchorFraction(text.alignment(), 1);
    // The x stays 0 because the lines were shifted one by one. A block taller than its rectangle
    // gets a negative y for fractions above 0.
    result.blockOrigin = {0, (rectSize.y - y) * vFrac};
    for (auto& seg : result.segments) seg.y += result.blockOrigin.y;
    return result;
}

}  // namespace lollan
