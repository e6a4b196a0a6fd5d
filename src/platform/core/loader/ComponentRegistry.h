#pragma once
// Factories of components by class name, for scene files. Every game component class
// registers itself under its own name ("Ca_Gaming", "GameController", ...).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene/Component.h"

namespace lollan {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Throws std::logic_error when the name is taken.
    void add(const std::string& className, Factory factory);
    template <class T>
    void add(const std::string& className) {
        add(className, [] { return std::make_unique<T>(); });
    }
    bool has(const std::string& className) const { return factories_.count(className) > 0; }
    // Null for an unknown name.
    std::unique_ptr<Component> create(const std::string& className) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// The engine's own widgets: Text, Image, RawImage, Button, Toggle, InputField,
// ScrollView, RectMask, CanvasGroup, HorizontalLayoutGroup, VerticalLayoutGroup,
// GridLayoutGroup, ContentSizeFitter, LayoutElement, ParticleEffect, EventTrigger,
// NodeAnimation.
void registerCoreComponents(ComponentRegistry& registry);

}  // namespace lollan
