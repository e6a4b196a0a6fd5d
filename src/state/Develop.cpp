/*
 * Routes handler binding and removal to the EventTrigger of a node. The click overloads clear
 * first while the typed ones only add, so a click binding has to come before typed handlers that
 * should survive it.
 */
#include "state/Develop.h"

#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Image.h"

namespace lollan {

void Develop::AddEventTrigger(Node& node, Handler handler) {
    EventTrigger& trigger = EventTrigger::of(node);
    trigger.clear();
    trigger.add(EventTriggerType::PointerClick, std::move(handler));
}

void Develop::AddEventTrigger(Node& node, Action action) {
    // Calling an empty std::function throws, so an empty action becomes a click that does nothing.
    AddEventTrigger(node, Handler([action = std::move(action)](PointerEventData&) {
                        if (action) action();
                    }));
}

void Develop::AddEventTrigger(Node& node, EventTriggerType type, Handler handler) {
    EventTrigger::of(node).add(type, std::move(handler));
}

void Develop::AddEventTrigger(Image& image, EventTriggerType type, Handler handler) {
    // The node is dereferenced unchecked, so the image must already sit on one.
    AddEventTrigger(*image.node(), type, std::move(handler));
}

void Develop::AddEventTrigger(RawImage& image, EventTriggerType type, Handler handler) {
    AddEventTrigger(*image.node(), type, std::move(handler));
}

void Develop::RemoveEventTrigger(Node& node) { EventTrigger::of(node).clear(); }

void Develop::RemoveEventTrigger(Image& image) { RemoveEventTrigger(*image.node()); }

void Develop::RemoveEventTrigger(RawImage& image) { RemoveEventTrigger(*image.node()); }

}  // namespace lollan
