/*
 * Keeps a tree of owned nodes in step with its components, rectangles and scene. Structural
 * changes move ownership and the parent link, then run refreshActivation, which compares the state
 * each component should have with its shown flag and fires the show and hide steps. Sizes and
 * positions are not stored: each query works them out from the anchors and the parent's rectangle.
 * Callbacks may reshape the tree, so the loops that fire them use snapshots and alive tokens.
 * Clones are built outside any scene, in two passes.
 */
#include "platform/core/scene/Node.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Scene.h"

namespace lollan {
// The token is shared, so a loop holding a copy can still read it after the node is gone.
Node::Node(std::string name) : name_(std::move(name)), alive_(std::make_shared<bool>(true)) {}

// The token drops first, so running loops see the node as dead before its contents go. Children
// are released ahead of the node's own components.
Node::~Node() {
    *alive_ = false;
    children_.clear();
    components_.clear();
}

// Hides the scene's root, so a top-level node reports no parent. Walks that must reach the root
// use parent_ directly.
Node* Node::parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

int Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i) {
        if (sib[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// The index counts positions after the node has been taken out: moving A to 1 in [A, B, C] leaves
// [B, C] and then gives [B, A, C]. A negative or too large index means last.
void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Must be found before the move below, which empties the slot the search compares with.
    const int current = siblingIndex();
    auto own = std::move(sib[current]);
    sib.erase(sib.begin() + current);
    if (index < 0 || index > static_cast<int>(sib.size())) index = static_cast<int>(sib.size());
    sib.insert(sib.begin() + index, std::move(own));
    markLayoutDirty();
}

Node* Node::addChild(std::unique_ptr<Node> child, int index) {
    if (!child) throw std::invalid_argument("addChild: null node");
    Node* raw = child.get();
    if (index < 0 || index > static_cast<int>(children_.size())) index = static_cast<int>(children_.size());
    raw->parent_ = this;
    raw->destroyed_ = false;
    children_.insert(children_.begin() + index, std::move(child));
    // The scene is set before activation, so onShow and start can already use context().
    raw->setSceneRecursive(scene_);
    markLayoutDirty();
    raw->refreshActivation();
    return raw;
}

Node* Node::createChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

// Only hands over ownership. The child's parent link, scene and shown state stay as they were, and
// the caller has to update them. Returns null when the node is not a direct child.
std::unique_ptr<Node> Node::takeChild(Node* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            auto own = std::move(*it);
            children_.erase(it);
            markLayoutDirty();
            return own;
        }
    }
    return nullptr;
}

// A null parent means the top level of the node's current scene. The checks run before anything is
// changed, so a refused move leaves the tree as it was.
void Node::setParent(Node* newParent, int index) {
    if (!newParent) {
        if (!scene_) throw std::logic_error("setParent: a node outside a scene needs a parent");
        newParent = scene_->rootNode();
    }
    if (newParent == this || newParent->isDescendantOf(this)) {
        throw std::logic_error("setParent: '" + name_ + "' cannot move below itself");
    }
    if (!parent_) throw std::logic_error("setParent: '" + name_ + "' is owned by its caller; use addChild");
    // A move within the same parent is only a reorder, with no change of scene or visibility.
    if (newParent == parent_) {
        setSiblingIndex(index);
        return;
    }
    auto own = parent_->takeChild(this);
    if (index < 0 || index > static_cast<int>(newParent->children_.size())) {
        index = static_cast<int>(newParent->children_.size());
    }
    parent_ = newParent;
    newParent->children_.insert(newParent->children_.begin() + index, std::move(own));
    Scene* oldScene = scene_;
    // Done while the node still belongs to the old scene, and only when it leaves that scene.
    if (oldScene && oldScene != newParent->scene_) oldScene->forgetFocus(this);
    setSceneRecursive(newParent->scene_);
    markLayoutDirty();
    // Runs once, after the move is complete, so a component active both before and after gets
    // neither onHide nor onShow.
    refreshActivation();
}

std::unique_ptr<Node> Node::detach() {
    if (!parent_) return nullptr;
    auto own = parent_->takeChild(this);
    // Without a parent the node no longer counts as active, so the refresh below hides its
    // components.
    parent_ = nullptr;
    refreshActivation();  // still knows its scene, so hide steps defer their deletions
    if (scene_) scene_->forgetFocus(this);
    setSceneRecursive(nullptr);
    return own;
}

// Hides the subtree and then gives it to the scene to bury, as callers up the stack may still be
// using it. Outside a scene the node is freed when this method returns. The flag set first makes a
// second call, for instance from onHide, do nothing.
void Node::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (!parent_) return;  // a detached root belongs to its caller
    auto own = parent_->takeChild(this);
    parent_ = nullptr;
    refreshActivation();
    if (scene_) {
        scene_->forgetFocus(this);
        scene_->bury(std::move(own));
    }
}

Node* Node::findChild(std::string_view name) const {
    for (const auto& ch : children_) {
        if (ch->name_ == name) return ch.get();
    }
    return nullptr;
}

// Depth first: a match deep below the first child wins over a direct child that comes later.
Node* Node::findDescendant(std::string_view name) const {
    for (const auto& ch : children_) {
        if (ch->name_ == name) return ch.get();
        if (Node* found = ch->findDescendant(name)) return found;
    }
    return nullptr;
}

// Walks the path part by part and gives null as soon as a part is not found. An empty path, "."
// and a leading or trailing single slash stay on the current node. For "a//b" the empty part
// between the slashes sets anyDepth, so "b" is searched with findDescendant.
Node* Node::find(std::string_view path) const {
    const Node* current = this;
    std::size_t pos = 0;
    bool anyDepth = false;
    while (current && pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view part = path.substr(pos, slash - pos);
        if (part.empty()) {
            // "a//b": b anywhere below a.
            anyDepth = pos > 0 && slash < path.size();
        } else if (part == "..") {
            // Uses the raw link, so ".." from a top-level node reaches the scene's root.
            current = current->parent_;
            anyDepth = false;
        } else if (part != ".") {
            current = anyDepth ? current->findDescendant(part) : current->findChild(part);
            anyDepth = false;
        }
        pos = slash + 1;
    }
    return const_cast<Node*>(current);
}

std::string Node::path() const {
    // Names gathered leaf first and joined once: prepending would copy the path per level.
    std::vector<const std::string*> names;
    std::size_t length = 0;
    for (const Node* n = this; n; n = n->parent()) {
        names.push_back(&n->name_);
        length += n->name_.size() + 1;
    }
    std::string out;
    out.reserve(length);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) out += '/';
        out += **it;
    }
    return out;
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

// True only if the walk arrives at a scene root with every node on the way active, so a detached
// tree is never active.
bool Node::activeInHierarchy() const {
    const Node* n = this;
    for (; n; n = n->parent_) {
        if (!n->activeSelf_) return false;
        if (n->isSceneRoot_) return true;
    }
    return false;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (parent_) parent_->markLayoutDirty();
    refreshActivation();
}

// Fires no callbacks; callers refresh activation themselves, before or after as their order
// requires.
void Node::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_) ch->setSceneRecursive(scene);
}

// Acts only on a difference between the wanted and the shown state, so repeated calls are
// harmless. The second parameter is not read; activity is worked out afresh from the tree.
void Node::refreshComponent(Component* c, bool /*nodeActive*/) {
    const bool desired = !c->removed_ && c->enabled_ && activeInHierarchy();
    if (desired && !c->shown_) {
        // Set before the callback, so a nested refresh from inside onShow does not show the
        // component twice.
        c->shown_ = true;
        c->onShow();
        // onShow may have disabled the component or hidden its node; start then waits for the next
        // time it is shown.
        if (!c->started_ && c->shown_) {
            c->started_ = true;
            c->start();
        }
    } else if (!desired && c->shown_) {
        c->shown_ = false;
        c->onHide();
    }
}

// Brings this node's components up to date, then its children's, so parents are shown and hidden
// before their children.
void Node::refreshActivation() {
    // Counts as a traversal, so nodes destroyed by show / hide steps wait for the safe point.
    struct Depth {
        // Keeps its own copy of the pointer, so the count goes down on the same scene even if a
        // callback moves the node elsewhere.
        Scene* scene;
        explicit Depth(Scene* s) : scene(s) {
            if (scene) ++scene->traversalDepth_;
        }
        ~Depth() {
            if (scene) --scene->traversalDepth_;
        }
    } depth(scene_);
    // Snapshots and the alive token make this safe against callbacks that reshape the tree.
    std::shared_ptr<bool> alive = alive_;
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!*alive) return;
        // A component removed and purged meanwhile is no longer in the list.
        bool present = std::any_of(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
        if (present) refreshComponent(c, true);
    }
    if (!*alive) return;
    std::vector<std::pair<Node*, std::shared_ptr<bool>>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get(), ch->alive_);
    for (auto& [ch, token] : kids) {
        if (!*alive) return;
        // The token is read first, since the child may be gone. A child that moved away meanwhile
        // was refreshed by its own move.
        if (*token && ch->parent_ == this) ch->refreshActivation();
    }
}

Component* Node::addComponent(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("addComponent: null component");
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    markLayoutDirty();
    refreshComponent(raw, true);
    return raw;
}

void Node::removeComponent(Component* component) {
    if (!component || component->node_ != this || component->removed_) return;
    // Flagged first, so the refresh sees the component as unwanted and calls onHide while it still
    // exists.
    component->removed_ = true;
    refreshComponent(component, true);
    markLayoutDirty();
    if (scene_) {
        // Inside a scene the removal is left to the scene, as a loop further up may hold this
        // component. Outside one it is freed at once.
        scene_->buryComponent(this);
    } else {
        purgeRemovedComponents();
    }
}

void Node::purgeRemovedComponents() {
    std::erase_if(components_, [](const auto& c) { return c->removed_; });
}

// Returns a fresh list without removed components, so a caller can loop over it while callbacks
// add more.
std::vector<Component*> Node::components() const {
    std::vector<Component*> out;
    for (const auto& c : components_) {
        if (!c->removed_) out.push_back(c.get());
    }
    return out;
}

// --- rectangle ---

void Node::markLayoutDirty() const {
    // Dirtiness belongs to the scene as a whole; outside a scene nothing is recorded.
    if (scene_) scene_->markLayoutDirty();
}

// Tells active components, then passes the news down to the children whose size follows this one.
void Node::notifySizeChanged() {
    std::shared_ptr<bool> alive = alive_;
    for (Component* c : components()) {
        if (!*alive) return;
        if (c->isActiveAndEnabled()) c->onRectSizeChanged();
    }
    std::vector<std::pair<Node*, std::shared_ptr<bool>>> kids;
    for (auto& ch : children_) {
        // With equal anchors the parent's size is multiplied by zero, so such a child keeps its
        // size and is skipped.
        if (ch->anchorMin_ != ch->anchorMax_) kids.emplace_back(ch.get(), ch->alive_);
    }
    for (auto& [ch, token] : kids) {
        if (!*alive) return;
        if (*token && ch->parent_ == this) ch->notifySizeChanged();
    }
}

void Node::setAnchorMin(Vec2 v) {
    if (anchorMin_ == v) return;
    // The same sizeDelta gives another size under new anchors: in a parent 200 wide with a maximum
    // of 1, moving the minimum from 0 to 0.5 shrinks the node by 100.
    const Vec2 before = size();
    anchorMin_ = v;
    markLayoutDirty();
    if (size() != before) notifySizeChanged();
}
void Node::setAnchorMax(Vec2 v) {
    if (anchorMax_ == v) return;
    const Vec2 before = size();
    anchorMax_ = v;
    markLayoutDirty();
    if (size() != before) notifySizeChanged();
}
// Two separate steps, so components may be told twice, the first time with only the minimum moved.
void Node::setAnchors(Vec2 min, Vec2 max) {
    setAnchorMin(min);
    setAnchorMax(max);
}
// No size notice: the pivot shifts the rectangle, but size() does not read it.
void Node::setPivot(Vec2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    markLayoutDirty();
}
void Node::setSizeDelta(Vec2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    markLayoutDirty();
    notifySizeChanged();
}

Rect Node::parentRect() const {
    // A node without a parent is measured against the default screen size, with the origin at a
    // corner.
    if (parent_) return parent_->localRect();
    return Rect{0, 0, Scene::kDefaultScreenSize.x, Scene::kDefaultScreenSize.y};
}

// Gives the area the anchors refer to: normally the parent's rectangle, or the part outside the
// bands for a pinned or clearOfBands_ node. With forSize set, being pinned does not count, so only
// clearOfBands_ can change a size.
Rect Node::layoutRect(bool forSize, const Matrix2D* parentWorld) const {
    const Rect pr = parentRect();
    if (!scene_ || !parent_ || !scene_->hasBands()) return pr;
    // Inside a viewport that keeps clear of the bands, content scrolls past the screen's
    // edges: laid out against its parent as it stands, or it would not move with the scroll.
    for (const Node* a = parent_; a; a = a->parent_) {
        if (a->clearOfBands_) return pr;
    }
    // Pinned: kept clear of a notch and a gesture bar; its size does not follow the height.
    const bool pinned = anchorMin_.y == anchorMax_.y && !forSize;
    if (!pinned && !clearOfBands_) return pr;
    // The caller's matrix is used when there is one, which saves climbing to the root again.
    return scene_->outsideBands(parentWorld ? *parentWorld : parent_->worldMatrix(), pr);
}

void Node::setClearOfBands(bool on) {
    if (clearOfBands_ == on) return;
    clearOfBands_ = on;
    markLayoutDirty();
    notifySizeChanged();
}

// Adds the stretch between the anchors to sizeDelta: anchors 0 and 1 in a parent 200 wide with a
// sizeDelta of -20 give 180. The scene's root has no parent to stretch in and stores its size
// directly.
Vec2 Node::size() const {
    if (isSceneRoot_) return sizeDelta_;
    const Rect pr = layoutRect(true);
    return {sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * pr.width,
            sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * pr.height};
}

// The inverse of size(): a wanted width of 180 under the same anchors stores 180 - 200 = -20.
void Node::setSize(Vec2 s) {
    const Rect pr = layoutRect(true);
    setSizeDelta({s.x - (anchorMax_.x - anchorMin_.x) * pr.width, s.y - (anchorMax_.y - anchorMin_.y) * pr.height});
}

// Goes through the full size, so the other axis keeps its current value.
void Node::setSizeAlongAxis(int axis, float value) {
    Vec2 s = size();
    s[axis] = value;
    setSize(s);
}

// The pivot is the origin: a 100 by 40 node with a pivot of 0.5 spans from -50 and -20.
Rect Node::localRect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 Node::localPosition() const { return positionIn(nullptr); }

Vec2 Node::positionIn(const Matrix2D* parentWorld) const {
    if (isSceneRoot_) return {0, 0};
    const Rect pr = layoutRect(false, parentWorld);
    // The pivot also picks the point between the anchors. In a parent spanning -100 to 100,
    // anchors 0 and 1 with a pivot of 0.25 give -100 + 200 * 0.25 = -50.
    const Vec2 anchorRef{pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                         pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    return anchorRef + anchoredPosition_;
}

Matrix2D Node::localMatrix() const { return Matrix2D::trs(localPosition(), rotation_, scale_); }

Matrix2D Node::worldMatrix() const {
    // Without bands a local matrix does not depend on the parent's world matrix, so the chain can
    // be multiplied from the node upwards.
    if (!scene_ || !scene_->hasBands()) {
        Matrix2D m = localMatrix();
        for (const Node* n = parent_; n; n = n->parent_) m = n->localMatrix() * m;
        return m;
    }
    // With bands a node's place depends on where its parent is on the screen: built from
    // the top down, so each parent's matrix is worked out once.
    std::array<const Node*, 64> shallow;
    std::vector<const Node*> deep;
    std::size_t depth = 0;
    for (const Node* n = this; n; n = n->parent_) {
        if (depth < shallow.size()) shallow[depth] = n;
        else deep.push_back(n);
        ++depth;
    }
    Matrix2D m;
    // Runs from the root, stored last, down to this node. At each step m is still the parent's
    // world matrix, which positionIn needs. In a chain of 66 the root has index 65 and sits in
    // deep[1].
    for (std::size_t i = depth; i-- > 0;) {
        const Node* n = i < shallow.size() ? shallow[i] : deep[i - shallow.size()];
        m = m * Matrix2D::trs(n->positionIn(&m), n->rotation_, n->scale_);
    }
    return m;
}

// Fails when the matrix cannot be inverted, for instance at zero scale, and then leaves out
// untouched.
bool Node::screenToLocal(Vec2 screen, Vec2& out) const {
    const Matrix2D m = worldMatrix();
    if (!m.invertible()) return false;
    out = m.inverse().apply(screen);
    return true;
}

bool Node::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    if (!screenToLocal(screen, local)) return false;
    // Tested in local space, so rotation and scale are already accounted for.
    return localRect().contains(local);
}

// Goes round the rectangle from its x, y corner, along the height first.
std::vector<Vec2> Node::screenCorners() const {
    const Matrix2D m = worldMatrix();
    const Rect r = localRect();
    return {m.apply({r.x, r.y}), m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height}),
            m.apply({r.x + r.width, r.y})};
}

// --- cloning ---

std::unique_ptr<Node> Node::cloneInto(CloneMap& map) const {
    // Filled in directly rather than through addChild and addComponent, so no callback fires and
    // the copy has no scene.
    auto copy = std::make_unique<Node>(name_);
    copy->activeSelf_ = activeSelf_;
    copy->anchorMin_ = anchorMin_;
    copy->anchorMax_ = anchorMax_;
    copy->pivot_ = pivot_;
    copy->anchoredPosition_ = anchoredPosition_;
    copy->sizeDelta_ = sizeDelta_;
    copy->scale_ = scale_;
    copy->rotation_ = rotation_;
    copy->clearOfBands_ = clearOfBands_;
    // Each pair is recorded for the second pass, in which copied references are redirected.
    map.add(this, copy.get());
    for (const auto& c : components_) {
        if (c->removed_) continue;
        auto cc = c->clone();
        cc->node_ = copy.get();
        map.add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& ch : children_) {
        auto cch = ch->cloneInto(map);
        cch->parent_ = copy.get();
        copy->children_.push_back(std::move(cch));
    }
    return copy;
}

// Called on the copy, whose components still hold the pointers of the originals.
void Node::collectCloneComponents(const CloneMap& map) const {
    for (const auto& c : components_) c->remapReferences(map);
    for (const auto& ch : children_) ch->collectCloneComponents(map);
}

// References are redirected only once the whole copy exists, since a component may point at a node
// cloned after it. The caller owns the result, and its components start when it joins a scene and
// is visible.
std::unique_ptr<Node> Node::clone() const {
    CloneMap map;
    auto copy = cloneInto(map);
    copy->collectCloneComponents(map);
    return copy;
}

}  // namespace lollan
