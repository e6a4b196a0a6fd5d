#pragma once
// The praise labels of a level: every word accepted in a row (a combo) shows the next
// label and says it, from "good" at 1 to "inconceivable" at 5 and beyond, where the
// count stays. Each label is a node with its own animation in the layout; showing one
// hides the others first, so its animation always starts over. The level rules reset
// the count (start of a level, a wrong word, success).
#include "platform/core/scene/Component.h"

namespace lollan {

class Node;

class ComboPraise : public ComponentBase<ComboPraise> {
public:
    static constexpr int kMaxCombo = 5;

    Node* good = nullptr;           // combo 1
    Node* great = nullptr;          // combo 2
    Node* inconceivable = nullptr;  // combo 5 and more
    Node* Perfect = nullptr;        // combo 3
    Node* Unbelievable = nullptr;   // combo 4
    int comboNum = 0;

    void addCombo();
    void clearCombo() { comboNum = 0; }
    void hideAllLabels();

    static const ComponentFields<ComboPraise>& fields();
};

}  // namespace lollan
