/*
 * Resolves the node references collected while a tree was being built, once all its nodes exist.
 * ComponentSettings queues them with defer(), and SceneLoader fills newRoots and then calls
 * resolveAll().
 */
#include "platform/core/loader/LoadContext.h"

#include "platform/core/loader/SceneLoadError.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"

namespace lollan {

std::string LoadContext::where() const {
    if (files.empty()) return {};
    return files.back().string() + ": ";
}

Node* LoadContext::resolvePath(Node& from, const std::string& path) const {
    if (path.empty()) return nullptr;
    if (path.front() != '/') return from.find(path);
    // "/Canvas/Top/Label" splits into the root name "Canvas" and "Top/Label" below it. The first
    // root with that name decides: if the rest isn't found under a new root, the result is null
    // and the scene's roots are not tried.
    std::string_view rest(path);
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    const std::size_t slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    const std::string_view below = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    for (Node* root : newRoots) {
        if (root->name() == rootName) return below.empty() ? root : root->find(below);
    }
    if (scene_) {
        if (Node* root = scene_->findRoot(rootName)) return below.empty() ? root : root->find(below);
    }
    return nullptr;
}

void LoadContext::resolveAll() {
    // The queue is moved out first, so a callback that defers again cannot grow the vector being
    // walked.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        Node* from = p.from.get();
        if (!from) continue;
        std::vector<Node*> targets;
        for (const auto& path : p.paths) {
            Node* target = resolvePath(*from, path);
            // An empty path is a deliberate null and passes; a path that names nothing stops the
            // load.
            if (!path.empty() && !target) {
                throw SceneLoadError("node \"" + p.fromPath + "\", " + p.key + ": unresolved path \"" + path + "\"");
            }
            targets.push_back(target);
        }
        p.assign(targets);
    }
}

}  // namespace lollan
