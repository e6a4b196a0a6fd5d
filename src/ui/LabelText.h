#pragma once
// What a panel writes into the nodes its layout made: the text of a label found by its
// path below a node (an amount from the rules over what the scene holds), and whether a
// mark is shown. Each takes a missing node (an older layout) as nothing to do.
#include <string>
#include <string_view>

namespace lollan {

class Node;

// False when `root` is null or holds no Text at `path` ("" is `root` itself).
bool setLabelAt(Node* root, std::string_view path, const std::string& text);
// Shows or hides `node` when there is one.
void setShown(Node* node, bool shown);

}  // namespace lollan
