/*
 * Compares the node's size with its parent's on each update and rescales only after a change.
 */
#include "puzzle/board/ShrinkToFit.h"

#include <algorithm>

#include "platform/core/scene/Node.h"

namespace lollan {

void ShrinkToFit::update(float) {
    const Vec2 size = node()->size();
    const Vec2 parentSize = node()->parent() ? node()->parent()->size() : size;
    if (size == lastSize_ && parentSize == lastParentSize_) return;
    fit();
}

void ShrinkToFit::fit() {
    Node* n = node();
    const Vec2 size = n->size();
    const Vec2 parentSize = n->parent() ? n->parent()->size() : size;
    lastSize_ = size;
    lastParentSize_ = parentSize;
    // Starting from 1 rules out enlarging: a width of 400 in a parent of 300 gives 0.75, in one of
    // 800 it stays 1.
    float s = 1.0f;
    if (size.x > 0) s = std::min(s, parentSize.x / size.x);
    if (size.y > 0) s = std::min(s, parentSize.y / size.y);
    n->setScale(s);
}

}  // namespace lollan
