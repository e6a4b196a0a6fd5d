#pragma once
// The children every gift display shares: "gift0" time props, "gift1" diamonds,
// "gift2" hint props, "gift3" a mixed gift (and, in the reward popup, "gift4" to "gift6").
#include <string_view>

namespace lollan {

class Node;

// The child that previews a gift of this type ("clock", "diamond", "sign", "other"),
// or null for any other type.
const char* giftChildFor(std::string_view type);

// Hides "gift0" to "gift<count - 1>" of `area`, then shows `shown` (if given).
void showOnlyGiftChild(Node* area, int count, const char* shown);

}  // namespace lollan
