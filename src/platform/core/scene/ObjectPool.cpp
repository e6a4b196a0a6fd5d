/*
 * Tracks clones through weak handles: one list of all copies made since init, and a stack of idle
 * ones. Taking pops the stack and clones only when no live copy is left; returning hides,
 * reparents and pushes. Whichever node holds a copy owns it, so a copy deleted with its parent
 * just reads as null here.
 */
#include "platform/core/scene/ObjectPool.h"

#include <algorithm>
#include <stdexcept>

namespace lollan {

void ObjectPool::init(Node& prototype, int prefill, Node& container) {
    prototype_ = &prototype;
    container_ = &container;
    all_.clear();
    idle_.clear();
    for (int i = 0; i < prefill; ++i) idle_.push_back(make());
}

Node* ObjectPool::make() {
    Node* proto = prototype_.get();
    Node* box = container_.get();
    if (!proto || !box) throw std::logic_error("ObjectPool: prototype or container is gone");
    auto copy = proto->clone();
    // Hidden before it joins the container, so its components run no show step there.
    copy->setActive(false);
    Node* raw = box->addChild(std::move(copy));
    all_.emplace_back(raw);
    return raw;
}

Node* ObjectPool::getObject(Node& parent) {
    Node* obj = nullptr;
    // Handles of deleted copies are dropped on the way.
    while (!idle_.empty() && !obj) {
        obj = idle_.back().get();
        idle_.pop_back();
    }
    if (!obj) obj = make();
    obj->setParent(&parent);
    obj->setActive(true);
    return obj;
}

void ObjectPool::returnObject(Node& object) {
    Node* box = container_.get();
    if (!box) return;
    // A second entry would hand one copy to two callers.
    for (const auto& ref : idle_) {
        if (ref.get() == &object) return;  // already back
    }
    object.setActive(false);
    if (object.parent() != box) object.setParent(box);
    idle_.emplace_back(&object);
}

void ObjectPool::returnAllObjects() {
    // Iterates a snapshot, since hide steps run by returnObject may call getObject and grow all_.
    auto all = all_;
    for (const auto& ref : all) {
        if (Node* n = ref.get()) returnObject(*n);
    }
}

std::vector<Node*> ObjectPool::allObjects() const {
    std::vector<Node*> out;
    for (const auto& ref : all_) {
        if (Node* n = ref.get()) out.push_back(n);
    }
    return out;
}

std::size_t ObjectPool::idleCount() const {
    return static_cast<std::size_t>(
        std::count_if(idle_.begin(), idle_.end(), [](const NodeRef& r) { return r.get(); }));
}

std::size_t ObjectPool::inUseCount() const { return allObjects().size() - idleCount(); }

}  // namespace lollan
