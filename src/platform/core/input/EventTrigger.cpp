/*
 * Keeps typed handlers in one list and runs the matching ones for each pointer event, while the
 * trigger is active and enabled.
 */
#include "platform/core/input/EventTrigger.h"

#include <algorithm>

#include "platform/core/scene/Node.h"

namespace lollan {

void EventTrigger::add(EventTriggerType type, Handler handler) {
    entries_.push_back(std::make_shared<Entry>(Entry{type, std::move(handler)}));
}

void EventTrigger::clear() { entries_.clear(); }

std::size_t EventTrigger::count(EventTriggerType type) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [type](const auto& e) { return e->type == type; }));
}

bool EventTrigger::takesDrag() const {
    return count(EventTriggerType::BeginDrag) + count(EventTriggerType::Drag) + count(EventTriggerType::EndDrag) > 0;
}

void EventTrigger::invoke(EventTriggerType type, PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    // Copying the shared pointers keeps each entry alive through the loop: a handler that calls
    // clear() would otherwise destroy itself while running and invalidate the iteration.
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) {
        if (entry->type == type && entry->handler) entry->handler(e);
    }
}

EventTrigger& EventTrigger::of(Node& node) {
    if (auto* t = node.getComponent<EventTrigger>()) return *t;
    return *node.addComponent<EventTrigger>();
}

}  // namespace lollan
