/*
 * Turns level results into what the maps show: star pictures switched on or off, and count texts.
 */
#include "modes/StarRow.h"

#include "platform/core/scene/Node.h"

namespace lollan {

// Each row is a star count: 2 gives {false, true, true}. A null node is skipped.
void showStars(int count, Node* first, Node* second, Node* third) {
    if (count < 0 || count > 3) return;
    const bool shown[4][3] = {{false, false, false}, {true, false, false}, {false, true, true}, {true, true, true}};
    Node* stars[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        if (stars[i]) stars[i]->setActive(shown[count][i]);
    }
}

std::string timesText(int count) {
    std::string out = "x";
    out += std::to_string(count);
    return out;
}

}  // namespace lollan
