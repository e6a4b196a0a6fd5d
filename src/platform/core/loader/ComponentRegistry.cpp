/*
 * Keeps a map from class names to factories, so a component can be made from the text in a scene
 * file. Registration is strict and throws std::logic_error on a bad entry, while lookup is lenient
 * and returns null, which SceneLoader::addComponents turns into a load error naming the node.
 * Registration therefore has to be done before the first load that uses the class.
 */
#include "platform/core/loader/ComponentRegistry.h"

#include <stdexcept>

#include "platform/core/anim/NodeAnimation.h"
#include "platform/core/input/EventTrigger.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/InputField.h"
#include "platform/core/widgets/LayoutGroup.h"
#include "platform/core/widgets/ParticleEffect.h"
#include "platform/core/widgets/RectMask.h"
#include "platform/core/widgets/ScrollView.h"
#include "platform/core/widgets/Text.h"
#include "platform/core/widgets/Toggle.h"

namespace lollan {

void ComponentRegistry::add(const std::string& className, Factory factory) {
    if (!factory) throw std::logic_error("component class " + className + " registered without a factory");
    // emplace leaves an existing entry alone, so the first factory stays in place when a duplicate
    // throws.
    if (!factories_.emplace(className, std::move(factory)).second) {
        throw std::logic_error("component class " + className + " registered twice");
    }
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& className) const {
    auto it = factories_.find(className);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories_) out.push_back(name);
    return out;
}

// Each string is the exact, case-sensitive "class" value scene files use. Calling this twice on
// one registry throws at "Text".
void registerCoreComponents(ComponentRegistry& r) {
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<RawImage>("RawImage");
    r.add<Button>("Button");
    r.add<Toggle>("Toggle");
    r.add<InputField>("InputField");
    r.add<ScrollView>("ScrollView");
    r.add<RectMask>("RectMask");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.add<GridLayoutGroup>("GridLayoutGroup");
    r.add<ContentSizeFitter>("ContentSizeFitter");
    r.add<LayoutElement>("LayoutElement");
    r.add<ParticleEffect>("ParticleEffect");
    r.add<EventTrigger>("EventTrigger");
    r.add<NodeAnimation>("NodeAnimation");
}

}  // namespace lollan
