#pragma once
// The kinds of field a component lists (platform/core/scene/ComponentFields.h), added
// through a FieldList f:
//   f.node("backBtn", &Panel::backBtn)      a node, or a list of nodes, by path;
//   f.node("img1", &Panel::imgs, 0)         one slot of a fixed array (also components);
//   f.component("tips", &Panel::tips)       a component (or interface) on a node by path;
//   f.value("speed", &Panel::speed)         any value ComponentSettings::read takes;
//   f.choice("mode", &Panel::mode, {{"Fast", Mode::Fast}, ...})   an enum by name;
//   f.setter("text", &Text::setText)        a value handed to a setter, only when present.
// A key the scene leaves out keeps the member's default. Only the owner's own members
// go in its list: an inherited one belongs to the base's list.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/ComponentFields.h"

namespace lollan::field {

template <class Owner>
ComponentField<Owner> node(std::string_view key, Node* Owner::*m) {
    return {key, FieldKind::Node, [key, m](ComponentSettings& s, Owner& o) { s.readNode(key, o.*m); },
            [m](const CloneMap& map, Owner& o) { map.remap(o.*m); }};
}

template <class Owner>
ComponentField<Owner> node(std::string_view key, std::vector<Node*> Owner::*m) {
    return {key, FieldKind::Node, [key, m](ComponentSettings& s, Owner& o) { s.readNodeList(key, o.*m); },
            [m](const CloneMap& map, Owner& o) {
                for (Node*& n : o.*m) map.remap(n);
            }};
}

template <class Owner, std::size_t N>
ComponentField<Owner> node(std::string_view key, std::array<Node*, N> Owner::*m, std::size_t slot) {
    return {key, FieldKind::Node, [key, m, slot](ComponentSettings& s, Owner& o) { s.readNode(key, (o.*m).at(slot)); },
            [m, slot](const CloneMap& map, Owner& o) { map.remap((o.*m).at(slot)); }};
}

template <class Owner, class T, std::size_t N>
ComponentField<Owner> component(std::string_view key, std::array<T*, N> Owner::*m, std::size_t slot) {
    static_assert(!std::is_same_v<T, Node>, "a node slot is field::node");
    return {key, FieldKind::Component,
            [key, m, slot](ComponentSettings& s, Owner& o) { s.readComponent(key, (o.*m).at(slot)); },
            [m, slot](const CloneMap& map, Owner& o) { map.remap((o.*m).at(slot)); }};
}

template <class Owner, class T>
ComponentField<Owner> component(std::string_view key, T* Owner::*m) {
    static_assert(!std::is_same_v<T, Node>, "a node field is field::node");
    return {key, FieldKind::Component, [key, m](ComponentSettings& s, Owner& o) { s.readComponent(key, o.*m); },
            [m](const CloneMap& map, Owner& o) { map.remap(o.*m); }};
}

template <class Owner, class T>
ComponentField<Owner> component(std::string_view key, std::vector<T*> Owner::*m) {
    static_assert(!std::is_same_v<T, Node>, "a node list is field::node");
    return {key, FieldKind::Component, [key, m](ComponentSettings& s, Owner& o) { s.readComponentList(key, o.*m); },
            [m](const CloneMap& map, Owner& o) {
                for (T*& c : o.*m) map.remap(c);
            }};
}

template <class Owner, class T>
ComponentField<Owner> value(std::string_view key, T Owner::*m) {
    static_assert(!std::is_pointer_v<T>, "a reference is field::node or field::component");
    return {key, FieldKind::Value, [key, m](ComponentSettings& s, Owner& o) { s.read(key, o.*m); }, nullptr};
}

template <class Owner, class E>
ComponentField<Owner> choice(std::string_view key, E Owner::*m,
                             std::initializer_list<std::pair<const char*, E>> names) {
    return {key, FieldKind::Value,
            [key, m, names = std::vector<std::pair<const char*, E>>(names)](ComponentSettings& s, Owner& o) {
                s.readEnum(key, o.*m, std::span<const std::pair<const char*, E>>(names));
            },
            nullptr};
}

template <class Owner, class A>
ComponentField<Owner> setter(std::string_view key, void (Owner::*set)(A)) {
    return {key, FieldKind::Value,
            [key, set](ComponentSettings& s, Owner& o) {
                std::remove_cvref_t<A> v{};
                if (s.read(key, v)) (o.*set)(std::move(v));
            },
            nullptr};
}

}  // namespace lollan::field

namespace lollan {

template <class Owner>
class FieldList {
public:
    explicit FieldList(std::vector<ComponentField<Owner>>& out) : out_(out) {}

    template <class... A>
    void node(A&&... a) {
        out_.push_back(field::node(std::forward<A>(a)...));
    }
    template <class... A>
    void component(A&&... a) {
        out_.push_back(field::component(std::forward<A>(a)...));
    }
    template <class T>
    void value(std::string_view key, T Owner::*m) {
        out_.push_back(field::value(key, m));
    }
    template <class E>
    void choice(std::string_view key, E Owner::*m, std::initializer_list<std::pair<const char*, E>> names) {
        out_.push_back(field::choice(key, m, names));
    }
    template <class A>
    void setter(std::string_view key, void (Owner::*set)(A)) {
        out_.push_back(field::setter(key, set));
    }

private:
    std::vector<ComponentField<Owner>>& out_;
};

}  // namespace lollan
