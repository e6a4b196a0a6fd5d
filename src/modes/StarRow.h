#pragma once
// The three star pictures of a level on the maps. One star shows the first; two show
// the second and third (which the layouts place either side, below the first); three
// show all. Any other count leaves them as they are.
#include <string>

namespace lollan {

class Node;

void showStars(int count, Node* first, Node* second, Node* third);

// A count as the maps show it: "x" and the number ("x12").
std::string timesText(int count);

}  // namespace lollan
