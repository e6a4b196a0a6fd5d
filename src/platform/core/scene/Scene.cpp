/*
 * Keeps the screen's nodes under one hidden root, updates them each frame and holds back freeing
 * until no walk is running. update() and layoutNow() both walk through traverse(), which counts
 * nesting and calls flush() once the outermost walk has ended. Buried nodes and owners of removed
 * components wait in two lists until then, so pointers held further up the stack stay usable.
 * Changes set a dirty flag, which the layout pass at the end of update() reads and clears.
 */
#include "platform/core/scene/Scene.h"

#include <algorithm>

#include "platform/core/scene/LayoutUtility.h"

namespace lollan {
namespace {

struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

// The token is read again after each component or child has run, since an update can end the life
// of the node being walked. Children are copied first, so adding or removing siblings cannot upset
// the loop; one added during it waits for the next frame.
void updateNode(Node* n, float dt) {
    std::shared_ptr<const bool> alive = n->aliveToken();
    for (Component* c : n->components()) {
        if (!*alive) return;
        if (c->isActiveAndEnabled() && c->started()) c->update(dt);
    }
    if (!*alive) return;
    std::vector<std::pair<Node*, std::shared_ptr<const bool>>> kids;
    kids.reserve(n->childCount());
    for (const auto& ch : n->children()) kids.emplace_back(ch.get(), ch->aliveToken());
    for (auto& [ch, token] : kids) {
        if (!*alive) return;
        if (*token && !ch->destroyed() && ch->activeInHierarchy()) updateNode(ch, dt);
    }
}

}  // namespace

Scene::Scene(Vec2 screenSize) : root_(std::make_unique<Node>("")) {
    // With anchors and pivot at zero, sizeDelta is the screen size itself, which screenSize()
    // relies on.
    root_->isSceneRoot_ = true;
    root_->scene_ = this;
    root_->anchorMin_ = {0, 0};
    root_->anchorMax_ = {0, 0};
    root_->pivot_ = {0, 0};
    root_->sizeDelta_ = screenSize;
}

Scene::~Scene() {
    // Buried nodes go while the root still exists, and the tree goes while the scene's other
    // members do, in case a node's destructor reaches back.
    graveyard_.clear();
    root_.reset();
}

void Scene::setScreenSize(Vec2 size) { root_->setSizeDelta(size); }

void Scene::setSafeArea(float top, float bottom) {
    top = std::max(0.0f, top);
    bottom = std::max(0.0f, bottom);
    if (top == safeTop_ && bottom == safeBottom_) return;
    safeTop_ = top;
    safeBottom_ = bottom;
    markLayoutDirty();
}

Rect Scene::safeRect() const {
    const Vec2 s = screenSize();
    return {0, safeBottom_, s.x, std::max(0.0f, s.y - safeTop_ - safeBottom_)};
}

Rect Scene::outsideBands(const Matrix2D& m, Rect pr) const {
    if (!hasBands()) return pr;
    // A turned or mirrored parent (the letter wheel) is not near an edge to begin with.
    if (m.b != 0 || m.c != 0 || m.d <= 0) return pr;
    // Edges are compared in screen units, then divided by the scale to get local ones. With bands
    // of 96 and 48 on a 1280 high screen, a full-size parent at scale 1 becomes y 48, height 1136;
    // at scale 0.5 an overlap of 48 cuts 96 local units.
    const float bottom = m.ty + m.d * pr.y, top = m.ty + m.d * (pr.y + pr.height);
    const float cutBottom = std::max(0.0f, safeBottom_ - bottom) / m.d;
    const float cutTop = std::max(0.0f, top - (screenSize().y - safeTop_)) / m.d;
    // A parent that lies within a band altogether keeps its rectangle.
    if (cutBottom + cutTop >= pr.height) return pr;
    pr.y += cutBottom;
    pr.height -= cutBottom + cutTop;
    return pr;
}

Node* Scene::addRoot(std::unique_ptr<Node> node, int index) { return root_->addChild(std::move(node), index); }

Node* Scene::createRoot(std::string name) { return addRoot(std::make_unique<Node>(std::move(name))); }

std::vector<Node*> Scene::roots() const {
    std::vector<Node*> out;
    for (const auto& ch : root_->children()) out.push_back(ch.get());
    return out;
}

Node* Scene::findRoot(std::string_view name) const { return root_->findChild(name); }

Node* Scene::find(std::string_view name) const { return root_->findDescendant(name); }

Node* Scene::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    Node* found = root_->find(path);
    return found == root_.get() ? nullptr : found;
}

void Scene::update(float dt) {
    traverse([&] { updateNode(root_.get(), dt); });
    layoutIfDirty();
}

void Scene::traverse(const std::function<void()>& fn) {
    {
        DepthGuard guard(traversalDepth_);
        fn();
    }
    // Must stay outside the guard's block, because flush() returns at once while the depth is
    // above zero.
    if (traversalDepth_ == 0) flush();
}

void Scene::flush() {
    if (traversalDepth_ > 0) return;
    // Freeing may run destructors that destroy more; loop until quiet.
    while (!graveyard_.empty() || !nodesWithRemovedComponents_.empty()) {
        // The list is moved out before anything is freed, so a destructor that buries more nodes,
        // or flushes again, works on a fresh list and not on the one being cleared.
        auto dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
        auto nodes = std::move(nodesWithRemovedComponents_);
        nodesWithRemovedComponents_.clear();
        for (auto& ref : nodes) {
            Node* n = ref.get();
            if (!n) continue;
            // Focus is a plain pointer, so it has to be dropped before the purge frees the
            // component behind it.
            if (focus_ && focus_->node() == n && focus_->removed_) focus_ = nullptr;
            n->purgeRemovedComponents();
        }
    }
}

void Scene::bury(std::unique_ptr<Node> node) {
    graveyard_.push_back(std::move(node));
    markLayoutDirty();
}

void Scene::buryComponent(Node* owner) { nodesWithRemovedComponents_.emplace_back(owner); }

void Scene::forgetFocus(const Node* node) {
    if (focus_ && (focus_->node() == node || focus_->node()->isDescendantOf(node))) focus_ = nullptr;
}

void Scene::setFocus(Component* component) { focus_ = component; }

void Scene::layoutIfDirty() {
    if (layoutDirty_) layoutNow();
}

void Scene::layoutNow() {
    // While this is set markLayoutDirty() does nothing, so sizes changed by the pass itself do not
    // ask for another pass.
    inLayout_ = true;
    layoutDirty_ = false;
    traverse([&] { LayoutUtility::rebuild(*root_); });
    inLayout_ = false;
}

}  // namespace lollan
