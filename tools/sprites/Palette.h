#pragma once
// The five lands' palette, shared by every art set so the whole game speaks one
// visual language. The first three colours are the land's own table (title, countdown
// bar, accent); the rest are picked to go with them.
#include "Canvas.h"

namespace lollan::sprites {

enum class Scenery { Night, Magic, Magma, Sweet, Rainbow };

struct Land {
    Rgba title, slider, accent;  // the land's colour table
    Rgba skyTop, skyBottom;      // backgrounds
    Rgba farHill, nearHill;
    Rgba light;  // highlights and sparkles
    Rgba gold;   // the shop card
    Scenery scenery;
};

extern const Land kLands[5];

// The lands by name, for art that is drawn in one land's colours wherever it is shown.
inline const Land& dark() { return kLands[0]; }
inline const Land& magic() { return kLands[1]; }
inline const Land& magma() { return kLands[2]; }
inline const Land& sweet() { return kLands[3]; }
inline const Land& rainbow() { return kLands[4]; }

}  // namespace lollan::sprites
