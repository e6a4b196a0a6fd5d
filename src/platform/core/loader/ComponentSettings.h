#pragma once
// A component's settings in a scene file, handed to Component::configure().
// Every read marks its key as used; the loader reports keys left unread as unknown.
// Wrong types and bad values raise SceneLoadError naming the node path and the key.
// References to other nodes are paths, resolved once the whole tree exists:
//   "Label"          a child of the component's node ("A/B" deeper, ".." up);
//   "/Canvas/Top"    from the scene's roots;
//   null             no reference.
#include <functional>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/loader/SceneLoadError.h"
#include "platform/core/scene/Color.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Vec2.h"

namespace lollan {

class LoadContext;
class AnimationCurve;
class Easing;

class ComponentSettings {
public:
    // `nodePath` names the node in messages; empty asks the node for it.
    ComponentSettings(const nlohmann::json& object, LoadContext* context, Node& node, std::string className,
                      std::string nodePath = {});

    Node& node() const { return node_; }
    const std::string& className() const { return className_; }
    LoadContext* context() const { return context_; }
    bool has(std::string_view key) const;

    // Reads an optional value into `out` when present; returns whether it was present.
    bool read(std::string_view key, bool& out);
    bool read(std::string_view key, int& out);
    bool read(std::string_view key, float& out);
    bool read(std::string_view key, double& out);
    bool read(std::string_view key, std::string& out);
    bool read(std::string_view key, Vec2& out);
    bool read(std::string_view key, Color& out);  // "#rrggbb[aa]" or [r, g, b(, a)] in 0..1
    bool read(std::string_view key, std::vector<int>& out);
    bool read(std::string_view key, std::vector<float>& out);
    bool read(std::string_view key, std::vector<std::string>& out);
    bool read(std::string_view key, std::vector<Vec2>& out);
    // Keyframes [[time, value], [time, value, inTangent, outTangent], ...].
    bool read(std::string_view key, AnimationCurve& out);
    // "Linear", "EaseIn", "EaseOut", or keyframes as for a curve.
    bool read(std::string_view key, Easing& out);

    template <class E>
    bool readEnum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        return readEnum(key, out, std::span<const std::pair<const char*, E>>(names.begin(), names.size()));
    }
    template <class E>
    bool readEnum(std::string_view key, E& out, std::span<const std::pair<const char*, E>> names) {
        std::string text;
        if (!read(key, text)) return false;
        for (const auto& [name, value] : names) {
            if (text == name) {
                out = value;
                return true;
            }
        }
        fail(key, "unknown value \"" + text + "\"");
    }

    // The raw JSON of a key (marked used), or null when absent; for custom structures.
    const nlohmann::json* raw(std::string_view key);

    void readNode(std::string_view key, Node*& out);
    void readNodeList(std::string_view key, std::vector<Node*>& out);
    template <class T>
    void readComponent(std::string_view key, T*& out) {
        deferOne(key, [&out, where = describe(key)](Node* n) {
            if (!n) {
                out = nullptr;
                return;
            }
            T* c = n->getComponent<T>();
            if (!c) failResolved(where, "node \"" + n->path() + "\" lacks the referenced component");
            out = c;
        });
    }
    template <class T>
    void readComponentList(std::string_view key, std::vector<T*>& out) {
        deferList(key, [&out, where = describe(key)](std::vector<Node*> nodes) {
            out.clear();
            for (Node* n : nodes) {
                T* c = n ? n->getComponent<T>() : nullptr;
                if (n && !c) failResolved(where, "node \"" + n->path() + "\" lacks the referenced component");
                out.push_back(c);
            }
        });
    }

    [[noreturn]] void fail(std::string_view key, const std::string& message) const;
    std::vector<std::string> unusedKeys() const;

private:
    const nlohmann::json* take(std::string_view key);
    void deferOne(std::string_view key, std::function<void(Node*)> assign);
    void deferList(std::string_view key, std::function<void(std::vector<Node*>)> assign);
    std::string describe(std::string_view key) const;
    [[noreturn]] static void failResolved(const std::string& where, const std::string& message);

    const nlohmann::json& object_;
    LoadContext* context_;
    Node& node_;
    std::string className_;
    std::string nodePath_;
    // The values read, by address: a component has a handful of keys, and this is
    // checked for every component of every scene file.
    std::vector<const nlohmann::json*> used_;
};

}  // namespace lollan
