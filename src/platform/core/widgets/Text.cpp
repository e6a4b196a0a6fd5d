/*
 * Holds a string with its styling and turns it into styled runs and into a preferred size for
 * layout. A setter that changes a value calls touch(), which moves revision_ on and makes the
 * cached runs stale; nearly all of them also mark the scene's layout dirty. runs() parses again on
 * the next read. measure() asks the context's measurer when there is one and otherwise estimates
 * from the runs.
 */
#include "platform/core/widgets/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"

namespace lollan {

// The return leaves the calling setter, not just the macro, so setting an equal value costs
// neither a new parse nor a new layout. Outside a scene the revision still moves on and only the
// layout mark is skipped.
#define LOLLAN_TEXT_SETTER(field, value)              \
    do {                                              \
        if (field == value) return;                   \
        field = value;                                \
        touch();                                      \
        if (Scene* s = scene()) s->markLayoutDirty(); \
    } while (0)

void Text::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    touch();
    if (Scene* s = scene()) s->markLayoutDirty();
}
void Text::setFontSize(int size) { LOLLAN_TEXT_SETTER(fontSize_, size); }
void Text::setFont(std::string path) { LOLLAN_TEXT_SETTER(font_, path); }
void Text::setFontStyle(FontStyle style) { LOLLAN_TEXT_SETTER(fontStyle_, style); }
// Changes only the bold half of the style: false turns BoldAndItalic into Italic, true turns
// Italic into BoldAndItalic.
void Text::setBold(bool b) {
    const bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    setFontStyle(b ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                   : (italic ? FontStyle::Italic : FontStyle::Normal));
}
void Text::setAlignment(TextAnchor a) { LOLLAN_TEXT_SETTER(alignment_, a); }
void Text::setRichText(bool on) { LOLLAN_TEXT_SETTER(richText_, on); }
void Text::setWrap(HorizontalWrap w) { LOLLAN_TEXT_SETTER(wrap_, w); }
void Text::setLineSpacing(float s) { LOLLAN_TEXT_SETTER(lineSpacing_, s); }
void Text::setOutline(bool on) { LOLLAN_TEXT_SETTER(outline_, on); }
void Text::setOutlineColor(const Color& c) { LOLLAN_TEXT_SETTER(outlineColor_, c); }
void Text::setOutlineWidth(float w) { setOutlineDistance({w, -w}); }
// The thickness is derived here for both outline setters: {2, -3} gives 3, and setOutlineWidth(2)
// arrives as {2, -2} and gives 2. This moves the revision on but leaves the layout unmarked.
void Text::setOutlineDistance(Vec2 d) {
    if (outlineDistance_ == d) return;
    outlineDistance_ = d;
    outlineWidth_ = std::max(std::fabs(d.x), std::fabs(d.y));
    touch();
}

#undef LOLLAN_TEXT_SETTER

// The returned reference is to the cache itself, which is refilled by the first call after a
// change, so copy the runs to keep them across a setter. touch() sets runsRevision_ to all ones, a
// value the counter, starting at 1, does not meet in practice.
const std::vector<TextRun>& Text::runs() const {
    if (runsRevision_ != revision_) {
        runs_ = parseRichText(text_, richText_);
        // The widget's style is laid over the tags, so it can switch bold or italic on for a run
        // but not off.
        if (bold()) {
            for (auto& r : runs_) r.bold = true;
        }
        if (fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic) {
            for (auto& r : runs_) r.italic = true;
        }
        runsRevision_ = revision_;
    }
    return runs_;
}

std::string Text::plainText() const {
    std::string out;
    for (const auto& r : runs()) out += r.text;
    return out;
}

float Text::textScale() const {
    const Scene* s = scene();
    return s ? s->context().textScale : 1.0f;
}

Vec2 Text::measure(float wrapWidth) const {
    if (Scene* s = scene(); s && s->context().textMeasurer) {
        return s->context().textMeasurer->measure(*this, wrapWidth);
    }
    // Headless estimate: glyphs ~0.6 em wide, lines 1.15 em high; only explicit breaks wrap.
    float widest = 0, lineWidth = 0;
    int lines = 1;
    for (const auto& run : runs()) {
        // A run without a size tag carries 0 and takes the widget's size.
        const float em = static_cast<float>(run.fontSize > 0 ? run.fontSize : fontSize_);
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            const auto ch = static_cast<unsigned char>(run.text[i]);
            if (ch == '\n') {
                widest = std::max(widest, lineWidth);
                lineWidth = 0;
                ++lines;
            } else if ((ch & 0xC0) != 0x80) {
                // UTF-8 continuation bytes (binary 10xxxxxx) are passed over, so a character of
                // several bytes counts as one glyph. Two glyphs at size 20 come to 24.
                lineWidth += em * 0.6f;
            }
        }
    }
    // The last line has no line break after it to record its width, so it is compared here.
    widest = std::max(widest, lineWidth);
    // Height goes by the widget's own size, whatever sizes the tags set: two lines at size 14 with
    // spacing 1 give 32.2. An empty text still counts as one line.
    return {widest, static_cast<float>(lines) * static_cast<float>(fontSize_) * 1.15f * lineSpacing_};
}

float Text::preferredWidth() const { return measure(0).x; }

float Text::preferredHeight() const {
    // Overflow, or a text without a node, passes 0, which means no wrapping.
    const float wrapWidth = (wrap_ == HorizontalWrap::Wrap && node()) ? node()->width() : 0;
    return measure(wrapWidth).y;
}

const ComponentFields<Text>& Text::fields() {
    // Bound to setters instead of members, so a value applied through this list also moves the
    // revision on.
    static const ComponentFields<Text> list([](auto& f) {
        f.setter("text", &Text::setText);
        f.setter("font", &Text::setFont);
        f.setter("bold", &Text::setBold);
        f.setter("richText", &Text::setRichText);
        f.setter("lineSpacing", &Text::setLineSpacing);
        f.setter("outline", &Text::setOutline);
        f.setter("outlineColor", &Text::setOutlineColor);
        f.setter("outlineWidth", &Text::setOutlineWidth);
        f.setter("outlineDistance", &Text::setOutlineDistance);
    });
    return list;
}

void Text::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    // Starts from the current value, and the setter runs only if the read returns true; style and
    // wrap below follow the same pattern.
    int size = fontSize_;
    if (s.read("fontSize", size)) {
        if (size <= 0) s.fail("fontSize", "must be positive");
        setFontSize(size);
    }
    FontStyle style = fontStyle_;
    if (s.readEnum("fontStyle", style,
                   {{"Normal", FontStyle::Normal},
                    {"Bold", FontStyle::Bold},
                    {"Italic", FontStyle::Italic},
                    {"BoldAndItalic", FontStyle::BoldAndItalic}})) {
        setFontStyle(style);
    }
    std::string str;
    if (s.read("alignment", str)) {
        auto a = textAnchorFromName(str);
        if (!a) s.fail("alignment", "unknown alignment \"" + str + "\"");
        setAlignment(*a);
    }
    HorizontalWrap w = wrap_;
    if (s.readEnum("wrap", w, {{"Wrap", HorizontalWrap::Wrap}, {"Overflow", HorizontalWrap::Overflow}})) setWrap(w);
}

}  // namespace lollan
