#pragma once
// TextFitter: every text of the panels fits its box, and sets the size it is drawn at.
// The player's text size (the scene context's textScale, 1 to 1.5) grows a text from
// its designed size as far as its box holds it, on its own lines or, if the box has the
// height, on more; a text with no room to grow stays at its designed size. A text too
// wide or too tall at that size then shrinks, one point at a time, down to a floor (60 %
// of it, never below 14); a text still too wide then wraps, if its box has the height;
// a text that fits neither way ends in "…" (a name twenty letters wide). What the panel
// set stays the text's source: a new text, a new box or a new text size fits again from
// the designed size.
//
// One component in the scene (a root beside "Canvas"); it looks at the shown texts under
// "Canvas" once a frame and measures only what changed, with the renderer's glyph
// metrics (a scene without them, as in most tests, is left as set). A text an input
// field owns only shrinks: its text is the player's typing, never cut.
#include <functional>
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

    // Sets the scene's text size as the player's option does, and fits every text again.
    void setTextScale(float scale);

    // Whether a text drawn at a measured size keeps clear of its neighbours.
    using RoomFor = std::function<bool(Vec2 measured)>;
    // Fits one text to `box` from its designed size and wrap, as the component does; the
    // text's size, wrap and (for an ellipsis) text change. `source` is the full text;
    // `shrinkOnly` stops at the floor (an input field's text); `roomFor`, when given,
    // bounds how far a larger text size grows it (the component keeps it off the texts
    // and pictures beside it).
    static void fit(const TextMeasurer& measurer, Text& text, Vec2 box, int designedSize, HorizontalWrap designedWrap,
                    const std::string& source, float scale, bool shrinkOnly = false, const RoomFor& roomFor = {});
    // The smallest size a text of `designedSize` shrinks to.
    static int floorFor(int designedSize);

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
        bool stale = false;  // a neighbour changed: fit again
    };
    void markNeighbours(const Node& node);

    std::unordered_map<const Text*, Fitted> fitted_;
};

}  // namespace lollan
