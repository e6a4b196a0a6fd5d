/*
 * Both helpers check for a missing node themselves, so callers can pass a null root or unmatched
 * path without testing it first.
 */
#include "ui/LabelText.h"

#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

bool setLabelAt(Node* root, std::string_view path, const std::string& text) {
    Node* node = root ? root->find(path) : nullptr;
    Text* label = node ? node->getComponent<Text>() : nullptr;
    if (!label) return false;
    label->setText(text);
    return true;
}

void setShown(Node* node, bool shown) {
    if (node) node->setActive(shown);
}

}  // namespace lollan
