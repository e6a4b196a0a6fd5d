#pragma once
// What the game asks of a text-to-speech engine for its read-aloud mode: say a phrase
// after the ones still being said, or cut them short for one that matters now (the
// letter under the finger). The desktop speaks through espeak-ng; tests and headless
// runs use NullSpeech, which keeps what it was asked to say; a phone build brings the
// phone's own text-to-speech.
#include <string>

namespace lollan {

class Speech {
public:
    virtual ~Speech() = default;
    // Queues `text` after what is being said.
    virtual void say(const std::string& text) = 0;
    // Stops what is being said and queued, then says `text`.
    virtual void sayNow(const std::string& text) = 0;
};

}  // namespace lollan
