#pragma once
// A keyframed animation of a node and its subtree, kept in the scene file and played
// on game time each time its node is shown (a toast popping in, a heart burst, a
// level-start overlay). Hiding the node stops it; showing it again starts it over.
//
//   {"class": "NodeAnimation", "duration": 1.8, "endEvent": "endMovie",
//    "tracks": [
//      {"property": "scale",    "ease": "EaseOut", "keys": [[0, 0.6], [0.25, 1]]},
//      {"property": "alpha",    "target": "Panel", "keys": [[0, 0], [0.2, 1], [1.5, 1], [1.8, 0]]},
//      {"property": "position", "keys": [[0, [0, -40]], [0.3, [0, 0]]]},
//      {"property": "rotation", "keys": [[0, -8], [0.3, 0]]},
//      {"property": "color",    "target": "Label", "keys": [[0, "#ffffff"], [1, "#ffd23f"]]}],
//    "events": [[0.9, "setHeartHide"]]}
//
// Tracks: "target" is a path from this node (default: the node itself). "position" is
// the anchored position, "scale" a number or [x, y], "rotation" degrees, "alpha" 0..1
// (the target's CanvasGroup when it has one, else every Graphic on it), "color" the
// Graphic colours. Between two keys the value moves by the track's "ease" (Linear,
// EaseIn, EaseOut or a curve; default Linear); before the first key the first value
// holds, after the last the last. The first frame is applied the moment it starts, so
// a shown node never flashes its resting look.
//
// Events: each named event is sent once per play when its time is reached, and
// "endEvent" once the last frame is applied, to every IAnimationEventHandler on this
// node (the owning component handles them: Toast::endMovie, HeartBurst::setHeartHide)
// and to onEvent's listeners. A handler may hide or destroy the node. "loop": true
// starts over at the end, sends the timed events every round and never the end event.
// "playOnShow": false leaves starting to play().
#include <string>
#include <vector>

#include "platform/core/anim/Easing.h"
#include "platform/core/scene/Component.h"
#include "platform/core/scene/Signal.h"

namespace lollan {

class IAnimationEventHandler {
public:
    virtual ~IAnimationEventHandler() = default;
    virtual void onAnimationEvent(const std::string& name) = 0;
};

class NodeAnimation : public ComponentBase<NodeAnimation> {
public:
    enum class Property { Position, Scale, Rotation, Alpha, Color };

    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
    };
    struct Track {
        Property property = Property::Scale;
        Node* target = nullptr;  // null: this node
        Easing ease;
        std::vector<Key> keys;  // sorted by time
    };
    struct Event {
        float time = 0;
        std::string name;
    };

    float duration = 1.0f;
    bool loop = false;
    bool playOnShow = true;
    std::vector<Track> tracks;
    std::vector<Event> events;
    std::string endEvent;
    Signal<const std::string&> onEvent;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    // Applies the animation's state at time t without playing (tests, tools).
    void sample(float t);

    static const ComponentFields<NodeAnimation>& fields();
    void configure(ComponentSettings& s) override;
    void remapReferences(const CloneMap& map) override;
    void onShow() override;
    void onHide() override;
    void update(float dt) override;

private:
    void send(const std::string& name);
    void apply(const Track& track, float t);

    bool playing_ = false;
    float time_ = 0;
    float eventsFrom_ = -1.0f;  // events after this time are still to be sent this round
    unsigned generation_ = 0;   // changes on every play and stop
};

}  // namespace lollan
