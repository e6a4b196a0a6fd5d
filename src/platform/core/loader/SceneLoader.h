#pragma once
// Builds node trees from JSON scene files.
//
// A file holds one node, or {"roots": [node, ...]} for a whole scene. A node:
//   "name": text          "active": bool (default true)
//   "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta": [x, y]
//   "size": [w, h]        sets sizeDelta so the node has this size under its parent
//   "scale": [x, y] or n  "rotation": degrees
//   "components": [{"class": "Image", "enabled": bool, ...settings}, ...]
//   "children": [node, ...]
//   "prefab": "relative/file.json"   the node is that file's node; only "name",
//                                    "active" and the rectangle keys may override it.
// Strict: an unknown key, a wrong type, an unknown component class or a reference
// path that resolves to nothing raises SceneLoadError naming the file and node path.
// References are resolved after the whole tree is built; components start (show,
// start) only once the tree is complete and joins the scene. Nodes nest at most
// kMaxNodeDepth deep, prefabs included.
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/LoadContext.h"
#include "platform/core/loader/SceneLoadError.h"
#include "platform/core/scene/Node.h"
#include "platform/core/storage/AssetSource.h"

namespace lollan {

class Scene;

class SceneLoader {
public:
    // Far deeper than any screen; a deeper tree is an error, not a stack overflow.
    static constexpr int kMaxNodeDepth = 64;

    explicit SceneLoader(const ComponentRegistry& registry, AssetSource assets = {})
        : registry_(registry), assets_(std::move(assets)) {}

    // Where scene files are read from.
    const AssetSource& assets() const { return assets_; }

    // Adds the file's root node(s) to the scene, in order; returns them.
    std::vector<Node*> loadInto(Scene& scene, const std::filesystem::path& file);
    // Same from parsed JSON; `baseDir` anchors prefab paths, `label` names it in errors.
    std::vector<Node*> loadInto(Scene& scene, const nlohmann::json& document, const std::filesystem::path& baseDir,
                                const std::string& label = "<json>");
    // A one-node file as a detached tree; absolute references may reach into `scene`.
    std::unique_ptr<Node> loadNode(const std::filesystem::path& file, Scene* scene = nullptr);

private:
    // Where a node is being built: its parent (none for a root) with the parent's
    // path and depth, carried down so no node's path is walked up again.
    struct Place {
        Node* parent = nullptr;
        std::string parentPath;
        int depth = 0;
        std::string pathOf(const std::string& name) const { return parent ? parentPath + "/" + name : name; }
    };

    std::vector<std::unique_ptr<Node>> buildDocument(const nlohmann::json& doc, LoadContext& ctx);
    // Builds under `at.parent`, or (without one) hands the new tree to `owned`.
    Node* buildNode(const nlohmann::json& j, const Place& at, LoadContext& ctx, std::unique_ptr<Node>* owned);
    Node* buildPrefab(const nlohmann::json& j, const Place& at, LoadContext& ctx, std::unique_ptr<Node>* owned);
    void applyRect(const nlohmann::json& j, Node& node, const std::string& path, LoadContext& ctx);
    void addComponents(const nlohmann::json& list, Node& node, const std::string& path, LoadContext& ctx);
    nlohmann::json readFile(const std::filesystem::path& file, LoadContext& ctx) const;

    const ComponentRegistry& registry_;
    AssetSource assets_;
    std::filesystem::path rootDir_;
};

}  // namespace lollan
