#pragma once
// Lays a Text widget's rich-text runs out in lines: word wrap at the rectangle's
// width (unless it overflows), hard breaks at '\n', line height from the tallest
// face of the line times the line spacing, and the block placed by the alignment.
// Coordinates are y-down, relative to the top-left of the widget's rectangle.
// Letters the text's face lacks are set in the fallback face, in segments of their own.
#include <string>
#include <vector>

#include "platform/core/scene/Vec2.h"

typedef struct _TTF_Font TTF_Font;

namespace lollan {

class FontLibrary;
class Text;

struct TextSegment {
    std::string text;
    std::size_t run = 0;  // index into Text::runs()
    TTF_Font* font = nullptr;
    int fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool fallback = false;  // set in the fallback face: letters the text's own face lacks
    float x = 0;            // of the segment's top-left
    float y = 0;
    float width = 0;
    float height = 0;
};

struct TextLayoutResult {
    std::vector<TextSegment> segments;
    Vec2 blockSize;    // of the laid-out text
    Vec2 blockOrigin;  // top-left of the block inside the rectangle
};

// wrapWidth <= 0 never wraps; rectSize places the block by the alignment. `scale` sizes
// the faces for a screen with more (or fewer) pixels than logical units; wrapWidth and
// rectSize are then in those pixels too.
TextLayoutResult layoutText(const Text& text, FontLibrary& fonts, float wrapWidth, Vec2 rectSize, float scale = 1.0f);

}  // namespace lollan
