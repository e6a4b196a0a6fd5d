#pragma once
// Original-to-copy table of a node clone, so copied components that point into the
// cloned subtree point at the copies. Pointers outside the subtree stay as they were.
#include <type_traits>
#include <unordered_map>

namespace lollan {

class Node;
class Component;

class CloneMap {
public:
    void add(const Node* original, Node* copy) { nodes_[original] = copy; }
    void add(const Component* original, Component* copy) { components_[original] = copy; }

    Node* map(Node* original) const {
        auto it = nodes_.find(original);
        return it == nodes_.end() ? original : it->second;
    }
    template <class T>
    T* map(T* original) const {
        if constexpr (std::is_base_of_v<Node, T>) {
            return map(static_cast<Node*>(original));
        } else if constexpr (std::is_base_of_v<Component, T>) {
            auto it = components_.find(original);
            return it == components_.end() ? original : static_cast<T*>(it->second);
        } else {
            // An interface a component implements: find the component behind it.
            auto it = components_.find(dynamic_cast<const Component*>(original));
            return it == components_.end() ? original : dynamic_cast<T*>(it->second);
        }
    }
    // Remaps a reference field in place.
    template <class T>
    void remap(T*& field) const {
        field = map(field);
    }

private:
    std::unordered_map<const Node*, Node*> nodes_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace lollan
