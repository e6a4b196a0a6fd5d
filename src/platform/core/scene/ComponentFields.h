#pragma once
// The one list of a component's scene fields: key in the scene file, member, kind.
// ComponentBase reads the settings, and redirects references after a clone, by walking
// it, so a field added to the list is read and remapped with no other line to write.
// The key is the scene's name and stays as the scene spells it, whatever the member is
// called. A list is built once, by a function that adds each field through the
// FieldList of platform/core/loader/Field.h:
//   static const ComponentFields<Panel> list([](auto& f) {
//       f.node("backBtn", &Panel::backBtn);
//       f.component("tips", &Panel::tips);
//   });
#include <concepts>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace lollan {

class CloneMap;
class ComponentSettings;

enum class FieldKind { Node, Component, Value };

template <class Owner>
struct ComponentField {
    std::string_view key;
    FieldKind kind;
    std::function<void(ComponentSettings&, Owner&)> read;
    // Null for values: only references point into a cloned subtree.
    std::function<void(const CloneMap&, Owner&)> remap;
};

template <class Owner>
class FieldList;

template <class Owner>
class ComponentFields {
public:
    template <class Build>
    explicit ComponentFields(Build build) {
        FieldList<Owner> list(fields_);
        build(list);
    }

    void read(ComponentSettings& s, Owner& owner) const {
        for (const auto& f : fields_) f.read(s, owner);
    }
    void remap(const CloneMap& map, Owner& owner) const {
        for (const auto& f : fields_)
            if (f.remap) f.remap(map, owner);
    }
    const std::vector<ComponentField<Owner>>& entries() const { return fields_; }

private:
    std::vector<ComponentField<Owner>> fields_;
};

// Whether T lists fields of its own (a list it inherits belongs to its base).
template <class T>
concept HasOwnFields = requires {
    { T::fields() } -> std::same_as<const ComponentFields<T>&>;
};

}  // namespace lollan
