#pragma once
// One letter of the wheel: its text and the indicator shown while it is selected.
#include "platform/core/scene/Component.h"

namespace lollan {

class Text;
class Node;

class LetterUI : public ComponentBase<LetterUI> {
public:
    Text* letterText = nullptr;
    Node* selectedIndicator = nullptr;

    static const ComponentFields<LetterUI>& fields();
};

}  // namespace lollan
