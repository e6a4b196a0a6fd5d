#pragma once
// State of one load: deferred references, the scene for absolute paths, files in progress.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene/NodeRef.h"

namespace lollan {

class Scene;
class Node;

class LoadContext {
public:
    explicit LoadContext(Scene* scene) : scene_(scene) {}

    Scene* scene() const { return scene_; }
    // Roots of the tree being built; absolute paths look here before the scene's roots.
    std::vector<Node*> newRoots;
    // Files being read, outermost first; for messages and prefab cycles.
    std::vector<std::filesystem::path> files;
    // Prefab files parsed in this load, by normal path: a prefab placed fifty times
    // (free mode's modules) is read and parsed once.
    std::map<std::filesystem::path, nlohmann::json> prefabs;

    struct Pending {
        NodeRef from;
        std::string fromPath;
        std::string key;
        std::vector<std::string> paths;  // one per target; "" means null
        bool list = false;
        std::function<void(const std::vector<Node*>&)> assign;
    };
    void defer(Pending p) { pending_.push_back(std::move(p)); }
    // Resolves every deferred reference; throws SceneLoadError on the first unresolved path.
    void resolveAll();
    Node* resolvePath(Node& from, const std::string& path) const;
    std::string where() const;

private:
    Scene* scene_;
    std::vector<Pending> pending_;
};

}  // namespace lollan
