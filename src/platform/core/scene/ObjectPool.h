#pragma once
// Hands out copies of a prototype node under a parent. Pre-filled with a given count;
// idle copies wait hidden under the pool's container; returnAllObjects() takes every
// copy back at once; allObjects() lists every copy the pool ever made (in use or not).
#include <vector>

#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeRef.h"

namespace lollan {

class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(Node& prototype, int prefill, Node& container) { init(prototype, prefill, container); }
    void init(Node& prototype, int prefill, Node& container);
    bool initialised() const { return static_cast<bool>(container_); }

    // An idle copy (or a new one) moved to the end of `parent`'s children and shown.
    Node* getObject(Node& parent);
    template <class T>
    T* getObject(Node& parent) {
        return getObject(parent)->getComponent<T>();
    }
    // Hides the copy and moves it back under the container.
    void returnObject(Node& object);
    void returnAllObjects();

    std::vector<Node*> allObjects() const;
    std::size_t idleCount() const;
    std::size_t inUseCount() const;
    Node* prototype() const { return prototype_.get(); }
    Node* container() const { return container_.get(); }

private:
    Node* make();

    NodeRef prototype_;
    NodeRef container_;
    std::vector<NodeRef> all_;
    std::vector<NodeRef> idle_;
};

}  // namespace lollan
