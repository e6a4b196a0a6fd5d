#pragma once
// TextFitter: every text of the panels fits its box. A text too wide or too tall for its
// node first shrinks, one point at a time, down to a floor (60 % of its size, never
// below 14); a text still too wide then wraps onto more lines, if its box has the height
// for them; a text that fits neither way ends in "…" (a name twenty letters wide). What
// the panel set stays the text's source: a new text, a new box or a new text scale fits
// again from the designed size.
//
// One component in the scene (a root beside "Canvas"); it looks at the shown texts under
// "Canvas" once a frame and measures only what changed, with the renderer's glyph
// metrics (a scene without them, as in most tests, is left as set). A text an input
// field owns only shrinks: its text is the player's typing, never cut.
//
// textScale multiplies every designed size before fitting (1.0 now; a larger text
// option sets 1.5): setTextScale(1.5f) fits every text again at once.
#include <string>
#include <unordered_map>

#include "platform/core/scene/Component.h"
#include "platform/core/scene/NodeRef.h"
#include "platform/core/scene/Vec2.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

class TextFitter : public ComponentBase<TextFitter> {
public:
    static constexpr float kFloorShare = 0.6f;
    static constexpr int kFloorMin = 14;

    float textScale() const { return textScale_; }
    void setTextScale(float scale);

    // Fits one text to `box` from its designed size and wrap, as the component does; the
    // text's size, wrap and (for an ellipsis) text change. `source` is the full text;
    // `shrinkOnly` stops at the floor (an input field's text).
    static void fit(const TextMeasurer& measurer, Text& text, Vec2 box, int designedSize, HorizontalWrap designedWrap,
                    const std::string& source, float scale, bool shrinkOnly = false);
    // The smallest size a text of `designedSize` shrinks to.
    static int floorFor(int designedSize, float scale);

    // Fits every shown text under "Canvas" that changed since the last look (public so a
    // test may fit a panel it just opened without waiting a frame).
    void fitShownTexts();

    void update(float dt) override;

private:
    struct Fitted {
        NodeRef node;
        int designedSize = 0;
        HorizontalWrap designedWrap = HorizontalWrap::Wrap;
        std::string source;
        std::uint64_t revision = 0;  // the text's revision after the fit
        Vec2 box;
        float scale = 1.0f;
    };

    float textScale_ = 1.0f;
    std::unordered_map<const Text*, Fitted> fitted_;
};

}  // namespace lollan
