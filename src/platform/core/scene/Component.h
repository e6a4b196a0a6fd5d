#pragma once
// Base of everything attached to a node: widgets, panels, game components.
//
// Lifecycle (driven by the node's visibility):
//   onShow()   each time the component becomes active: its node becomes visible in the
//              hierarchy, or it is enabled / added while the node is visible;
//   start()    once in the component's life, right after its first onShow();
//   onHide()   each time it stops being active (node hidden, disabled, removed);
//   update(dt) once per frame while active.
// A component may show, hide, add or destroy nodes from any of these steps.
//
// Writing one: derive from ComponentBase<MyComponent> (which provides clone()), override
// the steps you need, and list the scene fields once in a static fields()
// (platform/core/loader/Field.h): ComponentBase reads them in configure() and redirects
// their references after a clone. A configure() that checks or derives more calls
// ComponentBase::configure(s) first.
#include <concepts>
#include <memory>
#include <type_traits>

#include "platform/core/scene/ComponentFields.h"

namespace lollan {

class Node;
class Scene;
struct SceneContext;
class CloneMap;
class ComponentSettings;

class Component {
public:
    Component() = default;
    // Copies settings only; the copy belongs to no node and has not started.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node* node() const { return node_; }
    Scene* scene() const;
    // The engine services; throws std::logic_error when the node is in no scene.
    SceneContext& context() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its node visible in a scene: the state between onShow and onHide.
    bool isActiveAndEnabled() const { return shown_; }
    bool started() const { return started_; }

    virtual void onShow() {}
    virtual void start() {}
    virtual void onHide() {}
    virtual void update(float /*dt*/) {}
    // While active: the node's rectangle changed size (its own, or its parent's through
    // stretching anchors; layout passes included).
    virtual void onRectSizeChanged() {}

    // Whether a press on this node's rectangle lands here (and stops there).
    virtual bool catchesPointer() const { return false; }

    // Reads scene-file settings. Keys it does not read are reported as unknown by the loader.
    virtual void configure(ComponentSettings& settings);

    virtual std::unique_ptr<Component> clone() const = 0;
    // Redirects pointers into a freshly cloned subtree; called once the whole copy exists.
    virtual void remapReferences(const CloneMap& /*map*/) {}

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool shown_ = false;
    bool started_ = false;
    bool removed_ = false;
};

// Whether T's configure() walks T's own list: it is ComponentBase<T, ...>.
template <class T>
concept WalksOwnFields = std::same_as<typename T::FieldOwner, T>;

// Supplies clone() by copy construction, and configure() and remapReferences() from
// Derived::fields() after those of Base. A Base that is no ComponentBase (an abstract
// widget or page) may list fields too; they are walked here, before Derived's.
template <class Derived, class Base = Component>
class ComponentBase : public Base {
public:
    using FieldOwner = Derived;
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        static_assert(std::is_copy_constructible_v<Derived>, "components are cloned by copy");
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    void configure(ComponentSettings& s) override {
        Base::configure(s);
        if constexpr (HasOwnFields<Base> && !WalksOwnFields<Base>) Base::fields().read(s, *this);
        if constexpr (HasOwnFields<Derived>) Derived::fields().read(s, static_cast<Derived&>(*this));
    }
    void remapReferences(const CloneMap& map) override {
        Base::remapReferences(map);
        if constexpr (HasOwnFields<Base> && !WalksOwnFields<Base>) Base::fields().remap(map, *this);
        if constexpr (HasOwnFields<Derived>) Derived::fields().remap(map, static_cast<Derived&>(*this));
    }
};

}  // namespace lollan
