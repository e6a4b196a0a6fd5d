/*
 * Turns a gift's type into the name of the child that pictures it, and makes a display show that
 * child alone.
 */
#include "rewards/GiftDisplay.h"

#include <string>

#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

const char* giftChildFor(std::string_view type) {
    if (type == "clock") return nodes::gift0;
    if (type == "diamond") return nodes::gift1;
    if (type == "sign") return nodes::gift2;
    if (type == "other") return nodes::gift3;
    return nullptr;
}

void showOnlyGiftChild(Node* area, int count, const char* shown) {
    if (!area) return;
    // Hiding first lets `shown` be one of these children; a null `shown` leaves them hidden.
    for (int i = 0; i < count; ++i) {
        if (Node* c = area->findChild(nodes::gift + std::to_string(i))) c->setActive(false);
    }
    if (!shown) return;
    if (Node* c = area->findChild(shown)) c->setActive(true);
}

}  // namespace lollan
