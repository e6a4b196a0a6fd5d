#pragma once
// Writes the text of a label found by its path below a node, for panels that show an
// amount from the rules over what the scene holds.
#include <string>
#include <string_view>

namespace lollan {

class Node;

// False when `root` is null or holds no Text at `path`.
bool setLabelAt(Node* root, std::string_view path, const std::string& text);

}  // namespace lollan
