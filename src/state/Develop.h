#pragma once
// Click-handler binding for panels, on the node's pointer event dispatcher
// (added to the node when it has none).
#include <functional>

#include "platform/core/input/EventTrigger.h"

namespace lollan {

class Image;
class Node;
class RawImage;

class Develop {
public:
    Develop() = delete;

    using Handler = EventTrigger::Handler;
    using Action = std::function<void()>;

    // The panels' click binding: removes every handler the node has, then adds
    // `handler` for the click, so binding twice leaves one handler.
    static void AddEventTrigger(Node& node, Handler handler);
    static void AddEventTrigger(Node& node, Action action);

    // Adds `handler` for `type`, keeping the handlers already there.
    static void AddEventTrigger(Node& node, EventTriggerType type, Handler handler);
    static void AddEventTrigger(Image& image, EventTriggerType type, Handler handler);
    static void AddEventTrigger(RawImage& image, EventTriggerType type, Handler handler);

    // Removes every handler of the element.
    static void RemoveEventTrigger(Node& node);
    static void RemoveEventTrigger(Image& image);
    static void RemoveEventTrigger(RawImage& image);
};

}  // namespace lollan
