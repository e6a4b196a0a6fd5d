/*
 * Links a component to its node's scene and services, and passes changes of its enabled flag on to
 * the node.
 */
#include "platform/core/scene/Component.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"

namespace lollan {

Scene* Component::scene() const { return node_ ? node_->scene() : nullptr; }

SceneContext& Component::context() const {
    Scene* s = scene();
    if (!s) throw std::logic_error("component used outside a scene has no context");
    return s->context();
}

Log& logOf(const Component& component) {
    Scene* s = component.scene();
    return s && s->context().log ? *s->context().log : sharedLog();
}

// The flag is set before the node is told, because refreshComponent reads it to choose between
// onShow and onHide.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) node_->refreshComponent(this, true);
}

void Component::configure(ComponentSettings& /*settings*/) {}

}  // namespace lollan
