/*
 * Turns one component's JSON object into typed members and records which keys were asked for. A
 * typed read finds and marks the value through take(), then checks its type before converting, so
 * a mismatch throws and an absent key leaves the target as it was. References go another way:
 * deferOne and deferList check the form of the paths and queue a Pending on the LoadContext, whose
 * assign callback fills the member later. unusedKeys() compares the object with the marks, so it
 * means something only once the component has made its reads.
 */
#include "platform/core/loader/ComponentSettings.h"

#include <algorithm>

#include "platform/core/anim/Easing.h"
#include "platform/core/loader/LoadContext.h"

namespace lollan {

// `object` is held by reference and its values by address, so the document must outlive the
// settings and stay unchanged. `context` may be null: plain values still read, but references
// fail.
ComponentSettings::ComponentSettings(const nlohmann::json& object, LoadContext* context, Node& node,
                                     std::string className, std::string nodePath)
    : object_(object),
      context_(context),
      node_(node),
      className_(std::move(className)),
      nodePath_(nodePath.empty() ? node.path() : std::move(nodePath)) {}

// Testing a key does not mark it: one that is only tested here still comes back from unusedKeys().
bool ComponentSettings::has(std::string_view key) const { return object_.is_object() && object_.contains(key); }

// Null means that the key is absent or the settings are not an object. A JSON null is returned as
// a value, so it fails the type checks of the plain reads instead of counting as absent.
const nlohmann::json* ComponentSettings::take(std::string_view key) {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    const nlohmann::json* value = &*it;
    if (std::find(used_.begin(), used_.end(), value) == used_.end()) used_.push_back(value);
    return value;
}

const nlohmann::json* ComponentSettings::raw(std::string_view key) { return take(key); }

void ComponentSettings::fail(std::string_view key, const std::string& message) const {
    throw SceneLoadError(describe(key) + ": " + message);
}

// For node path "Canvas/Top", class Button and key "target" the text ends in: node "Canvas/Top",
// component Button, "target". The prefix comes from the files in progress, so deferred callbacks
// take this text when they are queued, not when they run.
std::string ComponentSettings::describe(std::string_view key) const {
    return (context_ ? context_->where() : std::string()) + "node \"" + nodePath_ + "\", component " + className_ +
           ", \"" + std::string(key) + "\"";
}

// Static because deferred callbacks run when the settings object may be gone; they carry the
// finished text of describe() instead of a pointer to it.
void ComponentSettings::failResolved(const std::string& where, const std::string& message) {
    throw SceneLoadError(where + ": " + message);
}

bool ComponentSettings::read(std::string_view key, bool& out) {
    const auto* j = take(key);
    if (!j) return false;
    if (!j->is_boolean()) fail(key, "expected a boolean");
    out = j->get<bool>();
    return true;
}

bool ComponentSettings::read(std::string_view key, int& out) {
    const auto* j = take(key);
    if (!j) return false;
    // A number written with a fraction, such as 2.0, parses as floating point and is refused here.
    if (!j->is_number_integer()) fail(key, "expected an integer");
    const auto v = j->get<long long>();
    // Compared in the wider type, before the cast: 3000000000 is above 2147483647 and is refused,
    // where the cast alone would store a different number.
    if (v < -2147483648LL || v > 2147483647LL) fail(key, "integer out of range");
    out = static_cast<int>(v);
    return true;
}

bool ComponentSettings::read(std::string_view key, float& out) {
    double d = 0;
    if (!read(key, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool ComponentSettings::read(std::string_view key, double& out) {
    const auto* j = take(key);
    if (!j) return false;
    // Integers pass too, so 2 and 2.0 give the same value, here and in the float overload that
    // calls this one.
    if (!j->is_number()) fail(key, "expected a number");
    out = j->get<double>();
    return true;
}

bool ComponentSettings::read(std::string_view key, std::string& out) {
    const auto* j = take(key);
    if (!j) return false;
    if (!j->is_string()) fail(key, "expected a string");
    out = j->get<std::string>();
    return true;
}

bool ComponentSettings::read(std::string_view key, Vec2& out) {
    const auto* j = take(key);
    if (!j) return false;
    // The size is tested before the elements, because indexing a const array past its end is
    // undefined.
    if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number() || !(*j)[1].is_number()) {
        fail(key, "expected [x, y]");
    }
    out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
    return true;
}

bool ComponentSettings::read(std::string_view key, Color& out) {
    const auto* j = take(key);
    if (!j) return false;
    if (j->is_string()) {
        if (!Color::tryParseHtmlString(j->get<std::string>(), out)) fail(key, "not a colour: " + j->dump());
        return true;
    }
    if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        // Channels start at 1, so [0.2, 0.4, 0.6] gets an alpha of 1.
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j->size(); ++i) {
            if (!(*j)[i].is_number()) fail(key, "expected colour channels as numbers");
            ch[i] = (*j)[i].get<float>();
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    // Reached by other types and by arrays that do not hold 3 or 4 elements. fail() does not
    // return, so no value is needed here.
    fail(key, "expected \"#rrggbb\" or [r, g, b, a]");
}

namespace {
// Elements gather in a local vector that replaces `out` only when all of them pass, so a bad one
// leaves the old list whole. An empty array is valid and empties `out`.
template <class T, class Check>
bool readArray(ComponentSettings& s, const nlohmann::json* j, std::string_view key, std::vector<T>& out, Check check,
               const char* what) {
    if (!j) return false;
    if (!j->is_array()) s.fail(key, std::string("expected an array of ") + what);
    std::vector<T> v;
    for (const auto& e : *j) {
        if (!check(e)) s.fail(key, std::string("expected an array of ") + what);
        v.push_back(e.get<T>());
    }
    out = std::move(v);
    return true;
}
}  // namespace

bool ComponentSettings::read(std::string_view key, std::vector<int>& out) {
    return readArray<int>(
        *this, take(key), key, out, [](const auto& e) { return e.is_number_integer(); }, "integers");
}
bool ComponentSettings::read(std::string_view key, std::vector<float>& out) {
    return readArray<float>(
        *this, take(key), key, out, [](const auto& e) { return e.is_number(); }, "numbers");
}
bool ComponentSettings::read(std::string_view key, std::vector<std::string>& out) {
    return readArray<std::string>(
        *this, take(key), key, out, [](const auto& e) { return e.is_string(); }, "strings");
}

bool ComponentSettings::read(std::string_view key, std::vector<Vec2>& out) {
    const auto* j = take(key);
    if (!j) return false;
    if (!j->is_array()) fail(key, "expected an array of [x, y]");
    std::vector<Vec2> v;
    for (const auto& e : *j) {
        if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number()) {
            fail(key, "expected an array of [x, y]");
        }
        v.push_back({e[0].get<float>(), e[1].get<float>()});
    }
    out = std::move(v);
    return true;
}

namespace {
// On false, `keys` may already hold the keyframes before the bad one, so it must not be used; both
// callers throw. An empty array is refused, so a curve read from a file has at least one key.
bool curveFrom(const nlohmann::json& j, std::vector<Keyframe>& keys) {
    if (!j.is_array() || j.empty()) return false;
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return false;
        for (const auto& n : k) {
            if (!n.is_number()) return false;
        }
        // [0.5, 1] gives time 0.5, value 1 and flat tangents; [0.5, 1, 0, 2] sets the in tangent
        // to 0 and the out tangent to 2.
        Keyframe f{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            f.inTangent = k[2].get<float>();
            f.outTangent = k[3].get<float>();
        }
        keys.push_back(f);
    }
    return true;
}
}  // namespace

bool ComponentSettings::read(std::string_view key, AnimationCurve& out) {
    const auto* j = take(key);
    if (!j) return false;
    std::vector<Keyframe> keys;
    if (!curveFrom(*j, keys)) fail(key, "expected keyframes [[time, value(, in, out)], ...]");
    out = AnimationCurve(std::move(keys));
    return true;
}

bool ComponentSettings::read(std::string_view key, Easing& out) {
    const auto* j = take(key);
    if (!j) return false;
    if (j->is_string()) {
        const auto name = j->get<std::string>();
        if (name == "Linear") {
            out = Easing::linear();
        } else if (name == "EaseIn") {
            out = Easing::easeIn();
        } else if (name == "EaseOut") {
            out = Easing::easeOut();
        } else {
            fail(key, "unknown easing \"" + name + "\"");
        }
        return true;
    }
    // Whatever is not text is tried as keyframes, so a number or an object also ends in the
    // message below.
    std::vector<Keyframe> keys;
    if (!curveFrom(*j, keys)) fail(key, "expected \"Linear\", \"EaseIn\", \"EaseOut\" or keyframes");
    out = Easing::curve(AnimationCurve(std::move(keys)));
    return true;
}

// `assign` runs after this call has returned, so anything it captures by reference must still
// exist when the references are resolved.
void ComponentSettings::deferOne(std::string_view key, std::function<void(Node*)> assign) {
    const auto* j = take(key);
    if (!j) return;
    if (!j->is_string() && !j->is_null()) fail(key, "expected a node path or null");
    if (!context_) fail(key, "references need a scene load");
    LoadContext::Pending p;
    p.from = &node_;
    p.fromPath = nodePath_;
    p.key = className_ + "." + std::string(key);
    // JSON null is stored as "", the mark for no target. That is why a literal "" in the file is
    // refused on the next line: it would pass for null.
    p.paths.push_back(j->is_null() ? std::string() : j->get<std::string>());
    if (j->is_string() && p.paths.back().empty()) fail(key, "empty path (use null for none)");
    // Exactly one path was pushed, so the resolved list is expected to hold one node; at() throws
    // if it is empty.
    p.assign = [assign = std::move(assign)](const std::vector<Node*>& nodes) { assign(nodes.at(0)); };
    context_->defer(std::move(p));
}

void ComponentSettings::deferList(std::string_view key, std::function<void(std::vector<Node*>)> assign) {
    const auto* j = take(key);
    if (!j) return;
    if (!j->is_array()) fail(key, "expected an array of node paths");
    if (!context_) fail(key, "references need a scene load");
    LoadContext::Pending p;
    p.from = &node_;
    p.fromPath = nodePath_;
    p.key = className_ + "." + std::string(key);
    p.list = true;
    for (const auto& e : *j) {
        // A null entry keeps its slot, so positions survive: ["A", null, "B"] queues "A", "", "B".
        // Nothing is queued until the whole list has passed.
        if (e.is_null()) {
            p.paths.emplace_back();
        } else if (e.is_string() && !e.get<std::string>().empty()) {
            p.paths.push_back(e.get<std::string>());
        } else {
            fail(key, "expected an array of node paths");
        }
    }
    p.assign = [assign = std::move(assign)](const std::vector<Node*>& nodes) { assign(nodes); };
    context_->defer(std::move(p));
}

// The callback writes straight into the member, so the component must neither move nor be
// destroyed before the references are resolved.
void ComponentSettings::readNode(std::string_view key, Node*& out) {
    deferOne(key, [&out](Node* n) { out = n; });
}

void ComponentSettings::readNodeList(std::string_view key, std::vector<Node*>& out) {
    deferList(key, [&out](std::vector<Node*> nodes) { out = std::move(nodes); });
}

// Matches by address, not by key text, which works because take() stored the addresses of the same
// elements walked here.
std::vector<std::string> ComponentSettings::unusedKeys() const {
    std::vector<std::string> out;
    if (!object_.is_object()) return out;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (std::find(used_.begin(), used_.end(), &*it) == used_.end()) out.push_back(it.key());
    }
    return out;
}

}  // namespace lollan
