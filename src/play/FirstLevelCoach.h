#pragma once
// FirstLevelCoach: the coach on the first level a player ever starts. A hand traces the
// first answer across the wheel, over and over, under a line that says how to spell
// ("Swipe across the letters to spell a word", or with tap spelling "Tap the letters,
// then tap the word"). The level screen starts it, holds its clock meanwhile, and ends
// it at the first word found.
#include <string>
#include <vector>

#include "platform/core/scene/Component.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Vec2.h"
#include "platform/core/time/Sequencer.h"

namespace lollan {

class Text;

class FirstLevelCoach : public ComponentBase<FirstLevelCoach> {
public:
    static constexpr const char* kSwipeLine = "Swipe across the letters to spell a word";
    static constexpr const char* kTapLine = "Tap the letters, then tap the word";
    static constexpr float kStepSeconds = 0.45f;
    static constexpr float kRestSeconds = 0.8f;

    Node* hand = nullptr;
    Text* line = nullptr;

    static const ComponentFields<FirstLevelCoach>& fields();

    // Shows the coach tracing `path` (screen points, one per letter of the answer).
    void begin(const std::vector<Vec2>& path, bool tapSpelling);
    void end();
    bool showing() const { return node()->activeSelf(); }

private:
    void traceOnce();
    Vec2 toLocal(Vec2 screen) const;

    std::vector<Vec2> path_;
    Sequencer::Id trace_ = 0;
};

}  // namespace lollan
