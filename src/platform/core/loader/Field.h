#pragma once
// Makers of the entries of a component's field list (platform/core/scene/ComponentFields.h):
//   field::node("backBtn", &Panel::backBtn)      a node, or a list of nodes, by path;
//   field::component("tips", &Panel::tips)       a component (or interface) on a node by path;
//   field::value("speed", &Panel::speed)         any value ComponentSettings::read takes;
//   field::choice("mode", &Panel::mode, {{"Fast", Mode::Fast}, ...})   an enum by name.
// A key the scene leaves out keeps the member's default.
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

}  // namespace lollan::field
