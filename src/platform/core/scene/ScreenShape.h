#pragma once
// How a window of any shape shows the 720 x 1280 design screen: the scene's screen takes
// the window's own shape, so nothing is letterboxed. It keeps the design width on a
// screen taller than 9:16 and the design height on a wider one (a 3:4 tablet), and grows
// further when the safe-area insets need room, so the part of the screen between the
// insets always holds the whole design screen: backgrounds stretch to the window's
// edges, the board and the wheel keep their size, and what is pinned to the top or the
// bottom stays clear of a notch and a gesture bar.
#include <optional>
#include <string>

#include "platform/core/scene/Vec2.h"

namespace lollan {

// The bands a notch and a gesture bar take, as the player's settings give them (on a
// phone the system reports them, in pixels).
struct SafeInsets {
    float top = 0;
    float bottom = 0;
    // Window pixels; otherwise screen units of the design screen at the window's shape.
    bool pixels = false;

    bool operator==(const SafeInsets&) const = default;
    // "96,48" in screen units or "132px,63px" in pixels (both the same unit); nullopt
    // with `error` set otherwise.
    static std::optional<SafeInsets> parse(const std::string& text, std::string& error);
};

struct ScreenShape {
    Vec2 screen{720, 1280};  // the scene's screen size, whole units
    float safeTop = 0;       // the insets in screen units
    float safeBottom = 0;

    static constexpr Vec2 kDesign{720, 1280};

    // The shape of a window of `pixels` (its drawable size) with `insets`.
    static ScreenShape fit(Vec2 pixels, SafeInsets insets);
};

// "540x1170": a window size in pixels, nullopt unless both are whole numbers from 64 to 8192.
std::optional<Vec2> parseWindowSize(const std::string& text);

}  // namespace lollan
