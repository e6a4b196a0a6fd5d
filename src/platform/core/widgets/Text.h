#pragma once
// Text widget: a string with style, parsed into styled runs for the renderer.
//
// Rich text: <color=#rrggbb>..</color> (also #rrggbbaa and colour names), <b>, <i>,
// <size=N>; tags nest. A tag without its partner, or an unknown tag, stays literal.
// revision() changes whenever the glyphs would change (text, font, size, style,
// alignment, outline), so a renderer can cache the rasterised text. Colour and alpha
// are applied when drawing: a run's colour is its tag colour (or the widget colour),
// with its alpha multiplied by the widget's alpha.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/scene/LayoutInterfaces.h"
#include "platform/core/scene/Vec2.h"
#include "platform/core/widgets/Graphic.h"
#include "platform/core/widgets/TextAnchor.h"

namespace lollan {

struct TextRun {
    std::string text;
    bool hasColor = false;
    Color color;        // when hasColor
    bool bold = false;  // the widget's own bold included
    bool italic = false;
    int fontSize = 0;  // 0: the widget's size
    bool operator==(const TextRun&) const = default;
};

// Parses rich text; a pure function so it can be tested and reused (input fields).
std::vector<TextRun> parseRichText(const std::string& text, bool richText = true);

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrap { Wrap, Overflow };

class Text;

// Font metrics supplied by the renderer; without one, sizes are estimated.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Size of the text laid out with the given wrap width (<= 0: no wrapping).
    virtual Vec2 measure(const Text& text, float wrapWidth) const = 0;
};

class Text : public ComponentBase<Text, Graphic>, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    // The player's text size from the scene's context (1 outside a scene); the text
    // fitter grows the font size by it, so the size set is the size drawn.
    float textScale() const;
    void setFontSize(int size);
    const std::string& font() const { return font_; }  // asset path, "" = default font
    void setFont(std::string path);
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle style);
    bool bold() const { return fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic; }
    void setBold(bool bold);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    bool richText() const { return richText_; }
    void setRichText(bool on);
    HorizontalWrap wrap() const { return wrap_; }
    void setWrap(HorizontalWrap w);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);

    bool outline() const { return outline_; }
    void setOutline(bool on);
    const Color& outlineColor() const { return outlineColor_; }
    void setOutlineColor(const Color& c);
    // Outline thickness; the effect distance (x, y) of a designer's outline sets it to
    // the larger of |x| and |y|, and a thickness w reads back as distance (w, -w).
    float outlineWidth() const { return outlineWidth_; }
    void setOutlineWidth(float w);
    Vec2 outlineDistance() const { return outlineDistance_; }
    void setOutlineDistance(Vec2 d);

    std::uint64_t revision() const { return revision_; }
    const std::vector<TextRun>& runs() const;
    // The text without tags.
    std::string plainText() const;

    static const ComponentFields<Text>& fields();
    void configure(ComponentSettings& s) override;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    void touch() {
        ++revision_;
        runsRevision_ = ~std::uint64_t{0};
    }
    Vec2 measure(float wrapWidth) const;

    std::string text_;
    int fontSize_ = 14;
    std::string font_;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalWrap wrap_ = HorizontalWrap::Wrap;
    float lineSpacing_ = 1.0f;
    bool outline_ = false;
    Color outlineColor_ = Color::black();
    float outlineWidth_ = 1.0f;
    Vec2 outlineDistance_{1.0f, -1.0f};
    std::uint64_t revision_ = 1;
    mutable std::uint64_t runsRevision_ = ~std::uint64_t{0};
    mutable std::vector<TextRun> runs_;
};

}  // namespace lollan
