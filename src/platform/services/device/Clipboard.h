#pragma once
// The system clipboard, as far as the game uses it: putting text on it. The desktop's
// is SDL's (platform/sdl/SdlClipboard); a phone build brings its own.
#include <string>

namespace lollan {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False (logged by the implementation) when the text could not be put there.
    virtual bool setText(const std::string& text) = 0;
};

}  // namespace lollan
