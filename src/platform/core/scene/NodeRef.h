#pragma once
// A weak handle on a node: turns null once the node is deleted. Holders that may
// outlive a node (tweens, pools, the pointer router) keep one of these.
#include <memory>

namespace lollan {

class Node;

class NodeRef {
public:
    NodeRef() = default;
    NodeRef(Node* node);  // NOLINT: implicit on purpose, like a pointer

    Node* get() const { return alive_ && *alive_ ? node_ : nullptr; }
    Node* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const NodeRef& o) const { return get() == o.get(); }

private:
    Node* node_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace lollan
