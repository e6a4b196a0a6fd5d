/*
 * Builds node trees from scene and prefab JSON, throwing SceneLoadError on an unknown key, a wrong
 * type or an unknown class. The loads set rootDir_ and the list of open files, then buildDocument
 * runs buildNode for each root. buildNode attaches a node, applies its layout, adds its components
 * and recurses into its children, or hands a "prefab" node to buildPrefab, which calls buildNode
 * again with the other file's document. One LoadContext runs through the build and collects the
 * references that components queue; they are resolved when all nodes exist, and only then does
 * loadInto add the roots to the scene.
 */
#include "platform/core/loader/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/loader/CompactScene.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/storage/JsonDepth.h"

namespace lollan {
namespace {

// buildNode refuses keys found in neither set, so a key newly handled in applyRect or buildNode
// must be added here as well.
const std::set<std::string, std::less<>> kRectKeys{"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                                   "sizeDelta", "size",      "scale", "rotation"};
const std::set<std::string, std::less<>> kNodeKeys{"name", "active", "components", "children", "prefab"};

[[noreturn]] void fail(const LoadContext& ctx, const std::string& nodePath, const std::string& message) {
    throw SceneLoadError(ctx.where() + "node \"" + nodePath + "\": " + message);
}

// The caller checks that `key` is present; at() throws a JSON exception, not a SceneLoadError,
// when it is missing.
Vec2 readVec(const nlohmann::json& j, const char* key, const LoadContext& ctx, const std::string& path) {
    const auto& v = j.at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        fail(ctx, path, std::string("\"") + key + "\" expects [x, y]");
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

// Lexically normal `p` stays inside `dir`.
bool inside(const std::filesystem::path& dir, const std::filesystem::path& p) {
    const auto d = dir.lexically_normal();
    const auto n = p.lexically_normal();
    // For `dir` "scenes", "scenes/parts/a.json" gives "parts/a.json" and passes, while "b.json"
    // gives "../b.json" and is refused. The result is empty when no relative path exists, as
    // between an absolute and a relative one.
    auto rel = n.lexically_relative(d);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

// The text is read even when a twin exists, because the twin counts only if it matches that text.
// `file` is not yet among the open files, so the parse message names it directly.
nlohmann::json SceneLoader::readFile(const std::filesystem::path& file, LoadContext& ctx) const {
    const auto read = assets_.read(file, kMaxSceneFileBytes);
    if (!read) throw SceneLoadError(ctx.where() + "cannot open scene file " + file.string());
    try {
        const std::string& text = *read;
        if (auto compact = readCompactTwin(assets_, file, text)) return std::move(*compact);
        // Runs before the parse, so the nesting is checked before a document is built from the
        // text.
        checkJsonDepth(text);
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneLoadError(file.string() + ": not valid JSON: " + e.what());
    }
}

// Touches only what the keys name. That lets buildPrefab call it a second time for an instance:
// what the instance leaves out stays as the prefab set it.
void SceneLoader::applyRect(const nlohmann::json& j, Node& node, const std::string& path, LoadContext& ctx) {
    if (j.contains("anchorMin")) node.setAnchorMin(readVec(j, "anchorMin", ctx, path));
    if (j.contains("anchorMax")) node.setAnchorMax(readVec(j, "anchorMax", ctx, path));
    if (j.contains("pivot")) node.setPivot(readVec(j, "pivot", ctx, path));
    if (j.contains("anchoredPosition")) node.setAnchoredPosition(readVec(j, "anchoredPosition", ctx, path));
    // Both would be applied, one after the other, so giving the two is an error instead of a
    // silent win for "size".
    if (j.contains("sizeDelta") && j.contains("size")) fail(ctx, path, "give \"size\" or \"sizeDelta\", not both");
    if (j.contains("sizeDelta")) node.setSizeDelta(readVec(j, "sizeDelta", ctx, path));
    if (j.contains("size")) node.setSize(readVec(j, "size", ctx, path));
    if (j.contains("scale")) {
        const auto& s = j.at("scale");
        // A single number goes to the one-value setter; anything else must be an [x, y] pair.
        if (s.is_number()) {
            node.setScale(s.get<float>());
        } else {
            node.setScale(readVec(j, "scale", ctx, path));
        }
    }
    if (j.contains("rotation")) {
        if (!j.at("rotation").is_number()) fail(ctx, path, "\"rotation\" expects a number");
        node.setRotation(j.at("rotation").get<float>());
    }
    if (j.contains("active")) {
        if (!j.at("active").is_boolean()) fail(ctx, path, "\"active\" expects a boolean");
        node.setActive(j.at("active").get<bool>());
    }
}

// Components are created, attached and configured one by one in file order, so configure() can
// find on its node only those listed before it. References to other nodes wait in `ctx`.
void SceneLoader::addComponents(const nlohmann::json& list, Node& node, const std::string& path, LoadContext& ctx) {
    if (!list.is_array()) fail(ctx, path, "\"components\" expects an array");
    for (const auto& cj : list) {
        if (!cj.is_object()) fail(ctx, path, "a component must be an object");
        auto cls = cj.find("class");
        if (cls == cj.end() || !cls->is_string()) fail(ctx, path, "a component needs \"class\" as text");
        const std::string className = cls->get<std::string>();
        auto component = registry_.create(className);
        if (!component) fail(ctx, path, "unknown component class \"" + className + "\"");
        bool enabled = true;
        if (auto en = cj.find("enabled"); en != cj.end()) {
            if (!en->is_boolean()) fail(ctx, path, "component " + className + ": \"enabled\" expects a boolean");
            enabled = en->get<bool>();
        }
        // The node owns the component from here on; `raw` only borrows it. The enabled state is
        // set before configure(), so configure() already sees it.
        Component* raw = node.addComponent(std::move(component));
        raw->setEnabled(enabled);
        ComponentSettings settings(cj, &ctx, node, className, path);
        // The loader has handled these two itself; they are marked so that unusedKeys() does not
        // report them as unknown.
        settings.raw("class");
        settings.raw("enabled");
        raw->configure(settings);
        const auto unused = settings.unusedKeys();
        if (!unused.empty()) {
            fail(ctx, path, "component " + className + ": unknown key \"" + unused.front() + "\"");
        }
    }
}

// Builds the prefab's node in the place of the instance, then lays the instance's own name and
// layout over it. `owned` is passed on to buildNode and follows the same rule there.
Node* SceneLoader::buildPrefab(const nlohmann::json& j, const Place& at, LoadContext& ctx,
                               std::unique_ptr<Node>* owned) {
    const std::string label =
        at.pathOf(j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "<prefab>");
    if (!j.at("prefab").is_string()) fail(ctx, label, "\"prefab\" expects a relative file path");
    if (j.contains("components") || j.contains("children")) {
        fail(ctx, label, "a prefab instance takes no \"components\" or \"children\"; edit the prefab file");
    }
    const std::filesystem::path rel(j.at("prefab").get<std::string>());
    if (rel.empty() || rel.is_absolute()) fail(ctx, label, "prefab path must be relative: " + rel.string());
    // Relative to the file that names the prefab, not to the scene: "../b.json" inside
    // "scenes/parts/a.json" becomes "scenes/b.json". The normal form also makes the cycle test and
    // the cache key comparable.
    const auto file = (ctx.files.back().parent_path() / rel).lexically_normal();
    if (!inside(rootDir_, file)) fail(ctx, label, "prefab path leaves the scene folder: " + rel.string());
    // `files` holds only the chain now open, so the same prefab may appear twice side by side but
    // not within itself.
    for (const auto& open : ctx.files) {
        if (open.lexically_normal() == file) fail(ctx, label, "prefab includes itself: " + rel.string());
    }
    auto cached = ctx.prefabs.find(file);
    // std::map keeps its elements in place on insertion, so `doc` below stays valid while nested
    // prefabs add their own entries.
    if (cached == ctx.prefabs.end()) cached = ctx.prefabs.emplace(file, readFile(file, ctx)).first;
    const nlohmann::json& doc = cached->second;
    // Open while its node is built, so that prefabs within it resolve against its folder; popped
    // afterwards so that siblings resolve against the outer file again.
    ctx.files.push_back(file);
    if (!doc.is_object() || doc.contains("roots")) fail(ctx, label, "a prefab file holds one node");
    // `at` goes on unchanged: the prefab's top node takes the instance's parent and depth, and the
    // depth limit counts on through nested prefabs.
    Node* node = buildNode(doc, at, ctx, owned);
    ctx.files.pop_back();
    // Overrides of the instance.
    if (j.contains("name")) {
        if (!j.at("name").is_string()) fail(ctx, label, "\"name\" expects text");
        node->setName(j.at("name").get<std::string>());
    }
    // Applied after the prefab's own values, so the instance wins. The label is made from the
    // final name, which may come from the prefab.
    applyRect(j, *node, at.pathOf(node->name()), ctx);
    return node;
}

// Returns a borrowed pointer. With a parent in `at`, the parent owns the node and `owned` may be
// null; without one, `owned` must point to where the ownership goes.
Node* SceneLoader::buildNode(const nlohmann::json& j, const Place& at, LoadContext& ctx, std::unique_ptr<Node>* owned) {
    if (!j.is_object()) fail(ctx, at.pathOf("?"), "a node must be an object");
    std::string name;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) fail(ctx, at.pathOf("?"), "\"name\" expects text");
        name = it->get<std::string>();
    }
    const std::string label = at.pathOf(name);
    // Tested before any child is visited, which bounds the recursion.
    if (at.depth >= kMaxNodeDepth) {
        fail(ctx, label, "nodes nest deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    }
    // Comes before the prefab branch, so the keys of prefab instances are checked too.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!kNodeKeys.count(it.key()) && !kRectKeys.count(it.key()))
            fail(ctx, label, "unknown key \"" + it.key() + "\"");
    }
    if (j.contains("prefab")) return buildPrefab(j, at, ctx, owned);
    if (!j.contains("name")) fail(ctx, label, "a node needs \"name\"");

    auto fresh = std::make_unique<Node>(name);
    Node* node = fresh.get();
    // Attached under its parent before anything else, so paths and sizes are right.
    if (at.parent) {
        at.parent->addChild(std::move(fresh));
    } else {
        *owned = std::move(fresh);
    }
    applyRect(j, *node, label, ctx);
    // Components are configured before the children exist, so a reference to a child can only be
    // resolved later.
    if (auto it = j.find("components"); it != j.end()) addComponents(*it, *node, label, ctx);
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) fail(ctx, label, "\"children\" expects an array");
        const Place below{node, label, at.depth + 1};
        for (const auto& cj : *it) buildNode(cj, below, ctx, nullptr);
    }
    return node;
}

// Takes either an object with "roots" and no other key, or a single node. An empty "roots" array
// gives an empty result.
std::vector<std::unique_ptr<Node>> SceneLoader::buildDocument(const nlohmann::json& doc, LoadContext& ctx) {
    std::vector<std::unique_ptr<Node>> roots;
    if (!doc.is_object()) throw SceneLoadError(ctx.where() + "a scene file holds an object");
    if (doc.contains("roots")) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "roots") throw SceneLoadError(ctx.where() + "unknown top-level key \"" + it.key() + "\"");
        }
        if (!doc["roots"].is_array()) throw SceneLoadError(ctx.where() + "\"roots\" expects an array");
        for (const auto& r : doc["roots"]) {
            std::unique_ptr<Node> root;
            buildNode(r, Place{}, ctx, &root);
            roots.push_back(std::move(root));
        }
    } else {
        std::unique_ptr<Node> root;
        buildNode(doc, Place{}, ctx, &root);
        roots.push_back(std::move(root));
    }
    // Must come before resolveAll(), which looks up absolute paths among these roots first. They
    // are not in the scene yet.
    for (auto& r : roots) ctx.newRoots.push_back(r.get());
    ctx.resolveAll();
    return roots;
}

std::vector<Node*> SceneLoader::loadInto(Scene& scene, const nlohmann::json& document,
                                         const std::filesystem::path& baseDir, const std::string& label) {
    LoadContext ctx(&scene);
    rootDir_ = baseDir;
    // The label stands in as the open file, since the document arrives already parsed: buildPrefab
    // needs an entry in `files` to find the folder for relative paths.
    ctx.files.push_back(baseDir / label);
    auto roots = buildDocument(document, ctx);
    std::vector<Node*> out;
    // Reached only when the whole document was built and resolved; a throw before this frees the
    // new nodes and adds no root to the scene.
    for (auto& r : roots) out.push_back(scene.addRoot(std::move(r)));
    return out;
}

std::vector<Node*> SceneLoader::loadInto(Scene& scene, const std::filesystem::path& file) {
    // Serves only the reading; the overload called below makes its own context and joins folder
    // and file name into the same path again.
    LoadContext ctx(&scene);
    const auto doc = readFile(file, ctx);
    return loadInto(scene, doc, file.parent_path(), file.filename().string());
}

std::unique_ptr<Node> SceneLoader::loadNode(const std::filesystem::path& file, Scene* scene) {
    LoadContext ctx(scene);
    rootDir_ = file.parent_path();
    const auto doc = readFile(file, ctx);
    ctx.files.push_back(file);
    if (doc.is_object() && doc.contains("roots")) throw SceneLoadError(file.string() + ": expected a single node");
    auto roots = buildDocument(doc, ctx);
    // front() exists because "roots", the only form that can be empty, was refused above. The
    // caller owns the node, which is not added to the scene.
    return std::move(roots.front());
}

}  // namespace lollan
