/*
 * Plays keyframe tracks on nodes and sends named events at set times. configure() reads tracks and
 * events from the settings and sorts them by time; play() rewinds and shows the first pose; each
 * update() then moves the time on, samples the tracks and sends the events just passed. A
 * generation counter, raised by play() and stop(), tells a running update() that a handler has
 * changed the playback.
 */
#include "platform/core/anim/NodeAnimation.h"

#include <algorithm>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/Graphic.h"

namespace lollan {
namespace {

// How many of a key's four values the property uses; apply() blends just these.
int componentsOf(NodeAnimation::Property p) {
    switch (p) {
        case NodeAnimation::Property::Position:
        case NodeAnimation::Property::Scale: return 2;
        case NodeAnimation::Property::Color: return 4;
        default: return 1;
    }
}

// One key's value: a number, [x, y], or a colour text.
bool readValue(const nlohmann::json& j, NodeAnimation::Property p, NodeAnimation::Key& key) {
    switch (p) {
        case NodeAnimation::Property::Rotation:
        case NodeAnimation::Property::Alpha:
            if (!j.is_number()) return false;
            key.v[0] = j.get<float>();
            return true;
        case NodeAnimation::Property::Scale:
            // A single number scales both axes alike; otherwise the value is read as a pair, like
            // a position.
            if (j.is_number()) {
                key.v[0] = key.v[1] = j.get<float>();
                return true;
            }
            [[fallthrough]];
        case NodeAnimation::Property::Position:
            if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
            key.v[0] = j[0].get<float>();
            key.v[1] = j[1].get<float>();
            return true;
        case NodeAnimation::Property::Color: {
            if (!j.is_string()) return false;
            auto c = Color::parseHtml(j.get<std::string>());
            if (!c) return false;
            key.v[0] = c->r;
            key.v[1] = c->g;
            key.v[2] = c->b;
            key.v[3] = c->a;
            return true;
        }
    }
    return false;
}

}  // namespace

// Only the plain fields are listed here; tracks and events have their own formats and are read in
// configure().
const ComponentFields<NodeAnimation>& NodeAnimation::fields() {
    static const ComponentFields<NodeAnimation> list([](auto& f) {
        f.value("duration", &NodeAnimation::duration);
        f.value("loop", &NodeAnimation::loop);
        f.value("playOnShow", &NodeAnimation::playOnShow);
        f.value("endEvent", &NodeAnimation::endEvent);
    });
    return list;
}

void NodeAnimation::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    if (duration < 0) s.fail("duration", "must be 0 or more");
    if (const auto* list = s.raw("tracks")) {
        if (!list->is_array()) s.fail("tracks", "expected a list of tracks");
        // Sized first: the deferred target references point into the list.
        tracks.assign(list->size(), Track{});
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& tj = (*list)[i];
            const std::string label = "tracks[" + std::to_string(i) + "]";
            if (!tj.is_object()) s.fail(label, "a track is an object");
            // Settings of their own for each track, labelled for instance "tracks[0]", so that a
            // message names the track at fault.
            ComponentSettings ts(tj, s.context(), s.node(), s.className() + " " + label);
            Track& track = tracks[i];
            // Read before the keys, because the property decides which form of value readValue()
            // accepts.
            ts.readEnum("property", track.property,
                        {{"position", Property::Position},
                         {"scale", Property::Scale},
                         {"rotation", Property::Rotation},
                         {"alpha", Property::Alpha},
                         {"color", Property::Color}});
            if (!ts.has("property")) ts.fail("property", "a track needs a property");
            ts.readNode("target", track.target);
            ts.read("ease", track.ease);
            const auto* keys = ts.raw("keys");
            // The loop below dereferences keys, so it relies on fail() not returning.
            if (!keys || !keys->is_array() || keys->empty()) ts.fail("keys", "expected [[time, value], ...]");
            for (const auto& kj : *keys) {
                Key key;
                if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number() || !readValue(kj[1], track.property, key)) {
                    ts.fail("keys", "a key is [time, value] with a value for the property: " + kj.dump());
                }
                key.time = kj[0].get<float>();
                track.keys.push_back(key);
            }
            // apply() searches by time and needs this order. Keys with equal times keep their
            // written order, which makes a jump: the value arrives at the first and goes on from
            // the last.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const Key& a, const Key& b) { return a.time < b.time; });
            if (const auto unused = ts.unusedKeys(); !unused.empty()) ts.fail(unused.front(), "unknown key");
        }
    }
    if (const auto* list = s.raw("events")) {
        if (!list->is_array()) s.fail("events", "expected [[time, \"name\"], ...]");
        for (const auto& ej : *list) {
            if (!ej.is_array() || ej.size() != 2 || !ej[0].is_number() || !ej[1].is_string()) {
                s.fail("events", "an event is [time, \"name\"]: " + ej.dump());
            }
            events.push_back({ej[0].get<float>(), ej[1].get<std::string>()});
        }
        // Events with equal times are sent in their written order.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    }
}

void NodeAnimation::remapReferences(const CloneMap& map) {
    ComponentBase::remapReferences(map);
    // The tracks are read by hand, so their targets are remapped by hand.
    for (auto& t : tracks) map.remap(t.target);
}

void NodeAnimation::onShow() {
    if (playOnShow) play();
}

void NodeAnimation::onHide() { stop(); }

// The first pose is applied at once, without waiting for a frame. Events wait for the next
// update(); starting eventsFrom_ at -1 lets one at time 0 through.
void NodeAnimation::play() {
    ++generation_;
    playing_ = true;
    time_ = 0;
    eventsFrom_ = -1.0f;
    sample(0);
}

// The targets keep the pose last sampled, and endEvent is not sent.
void NodeAnimation::stop() {
    ++generation_;
    playing_ = false;
}

void NodeAnimation::sample(float t) {
    for (const auto& track : tracks) apply(track, t);
}

void NodeAnimation::apply(const Track& track, float t) {
    // A track without a target moves the node this component sits on.
    Node* target = track.target ? track.target : node();
    if (!target || track.keys.empty()) return;
    // The segment holding t, and how far along it the eased value is.
    float v[4];
    const int n = componentsOf(track.property);
    auto it =
        std::upper_bound(track.keys.begin(), track.keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    // Before the first key, or at or past the last, the nearest key's value holds.
    if (it == track.keys.begin() || it == track.keys.end()) {
        const Key& k = it == track.keys.begin() ? track.keys.front() : track.keys.back();
        std::copy(k.v, k.v + 4, v);
    } else {
        const Key& b = *it;
        const Key& a = *(it - 1);
        const float span = b.time - a.time;
        // The ease works on each segment, not on the whole track. With keys 10 at time 0 and 20 at
        // time 2, t = 0.5 is a fraction of 0.25; ease-in makes it 0.015625, so the value is about
        // 10.16.
        const float f = track.ease.apply(span > 0 ? (t - a.time) / span : 1.0f);
        for (int i = 0; i < n; ++i) v[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
    }
    switch (track.property) {
        case Property::Position: target->setAnchoredPosition({v[0], v[1]}); break;
        case Property::Scale: target->setScale(Vec2{v[0], v[1]}); break;
        case Property::Rotation: target->setRotation(v[0]); break;
        case Property::Alpha:
            // A CanvasGroup on the target takes the alpha alone; without one, each Graphic on the
            // target gets it.
            if (auto* group = target->getComponent<CanvasGroup>()) {
                group->alpha = std::clamp(v[0], 0.0f, 1.0f);
            } else {
                for (auto* g : target->getComponents<Graphic>()) g->setAlpha(std::clamp(v[0], 0.0f, 1.0f));
            }
            break;
        case Property::Color:
            for (auto* g : target->getComponents<Graphic>()) g->setColor(Color(v[0], v[1], v[2], v[3]));
            break;
    }
}

void NodeAnimation::update(float dt) {
    if (!playing_) return;
    const unsigned generation = generation_;
    time_ += std::max(dt, 0.0f);
    // One pass per stretch of the animation, so a long frame skips no loop's events. With duration
    // 1, looping, and time_ at 2.2, two passes run to the end and a third stops at 0.2.
    for (;;) {
        const bool ended = time_ >= duration;
        const float upTo = ended ? duration : time_;
        sample(upTo);
        // Timed events in (eventsFrom_, upTo]; the ones at or past the end go with the last frame.
        for (const auto& e : events) {
            // With duration 1, an event at 1.5 is still sent, in the pass that reaches the end.
            if (e.time <= eventsFrom_ || (e.time > upTo && !(ended && e.time >= duration))) continue;
            send(e.name);
            if (generation != generation_) return;  // stopped or started over by a handler
        }
        eventsFrom_ = upTo;
        if (!ended) return;
        // A looping animation of duration 0 ends like any other, since taking 0 off the time would
        // repeat this loop forever.
        if (loop && duration > 0) {
            time_ -= duration;
            eventsFrom_ = -1.0f;
            continue;
        }
        // Cleared before endEvent goes out, so a handler may call play() and the new run is kept.
        playing_ = false;
        time_ = duration;
        if (!endEvent.empty()) send(endEvent);
        return;
    }
}

// Listeners of onEvent hear the name first, then the handlers on this component's own node, not
// those on the tracks' targets.
void NodeAnimation::send(const std::string& name) {
    onEvent.invoke(name);
    if (Node* n = node()) {
        for (auto* h : n->getComponents<IAnimationEventHandler>()) h->onAnimationEvent(name);
    }
}

}  // namespace lollan
