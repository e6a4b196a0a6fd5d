#pragma once
// A node of the screen graph: name, parent, ordered children, visible flag,
// a layout rectangle and components.
//
// Rectangle (y-up, sizes in logical screen units):
//   anchorMin/anchorMax  fractions of the parent's rectangle the node is pinned to;
//   pivot                fraction of the node's own rectangle its position refers to;
//   anchoredPosition     offset of the pivot from the anchor reference point;
//   sizeDelta            size minus the anchors' span (with equal anchors: the size);
//   scale, rotation      about the pivot, rotation in degrees counter-clockwise.
// Children of a scene's roots lay out against the whole screen.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene/Component.h"
#include "platform/core/scene/Vec2.h"

namespace lollan {

class Scene;

class Node {
public:
    explicit Node(std::string name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity and hierarchy ---
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Null for a scene's root nodes and for detached trees.
    Node* parent() const;
    Scene* scene() const { return scene_; }

    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const { return children_.at(index).get(); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(-1); }
    void setAsFirstSibling() { setSiblingIndex(0); }

    // Takes ownership; index -1 appends. Returns the added node.
    Node* addChild(std::unique_ptr<Node> child, int index = -1);
    Node* createChild(std::string name);
    // Moves this node under another parent (null: scene root when in a scene).
    // The node keeps its rectangle values, not its screen position.
    void setParent(Node* newParent, int index = -1);
    // Takes the node out of its parent; the caller owns it. Runs the hide steps.
    std::unique_ptr<Node> detach();
    // Deletes the node and its subtree. In a scene the node leaves the tree at once
    // and is freed at the next safe point, so pointers held by running code stay valid.
    void destroy();
    bool destroyed() const { return destroyed_; }

    // Direct child by name (hidden ones too), or null.
    Node* findChild(std::string_view name) const;
    // Depth-first search of the subtree below this node, hidden nodes included.
    Node* findDescendant(std::string_view name) const;
    // Relative path of child names, "Viewport/Content/lv1"; ".." steps up; "//" means
    // at any depth below ("Menu//darily": the first "darily" under Menu). Null if absent.
    Node* find(std::string_view path) const;
    // Names from the top of the tree down to this node, joined by "/".
    std::string path() const;
    bool isDescendantOf(const Node* ancestor) const;

    // --- visibility ---
    bool activeSelf() const { return activeSelf_; }
    // Visible itself, all ancestors visible, and part of a scene.
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- components ---
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> component);
    // Runs its hide step; freed at the next safe point (at once outside a scene).
    void removeComponent(Component* component);
    std::vector<Component*> components() const;

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->removed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->removed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This node first, then descendants depth-first.
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeSelf_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& ch : children_) {
            if (auto* t = ch->getComponentInChildren<T>(includeHidden)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeHidden);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent()) {
            if (auto* t = n->getComponent<T>()) return t;
        }
        return nullptr;
    }

    // --- rectangle ---
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 scale() const { return scale_; }
    float rotation() const { return rotation_; }

    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
    void setAnchoredX(float x) { anchoredPosition_.x = x; }
    void setAnchoredY(float y) { anchoredPosition_.y = y; }
    void setSizeDelta(Vec2 v);
    void setScale(Vec2 v) { scale_ = v; }
    void setScale(float uniform) { scale_ = {uniform, uniform}; }
    void setRotation(float degrees) { rotation_ = degrees; }
    // Stretched or not, the node lays out against its parent less the screen's notch and
    // gesture-bar bands (a scroll view's viewport, so nothing scrolls under them).
    void setClearOfBands(bool on);
    bool clearOfBands() const { return clearOfBands_; }

    // The rectangle's size after anchoring.
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    // Sets the size keeping the anchors (adjusts sizeDelta).
    void setSize(Vec2 size);
    void setWidth(float w) { setSize({w, size().y}); }
    void setHeight(float h) { setSize({size().x, h}); }
    void setSizeAlongAxis(int axis, float value);

    // Own rectangle in local space: origin at the pivot.
    Rect localRect() const;
    // Position of the pivot in the parent's local space.
    Vec2 localPosition() const;
    Matrix2D localMatrix() const;
    // Local space to screen space.
    Matrix2D worldMatrix() const;
    Vec2 localToScreen(Vec2 local) const { return worldMatrix().apply(local); }
    // False (and `out` untouched) when the node is squashed to zero scale.
    bool screenToLocal(Vec2 screen, Vec2& out) const;
    // Screen point inside the (scaled, rotated) rectangle.
    bool containsScreenPoint(Vec2 screen) const;
    // Corners in screen space: bottom-left, top-left, top-right, bottom-right.
    std::vector<Vec2> screenCorners() const;

    // Deep copy with components; the copy is detached and has not started.
    std::unique_ptr<Node> clone() const;

    // A weak-handle token; see NodeRef.
    std::shared_ptr<const bool> aliveToken() const { return alive_; }

private:
    friend class Scene;
    friend class Component;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeHidden) const {
        if (!includeHidden && !activeSelf_) return;
        for (const auto& c : components_) {
            if (c->removed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& ch : children_) ch->collectInChildren<T>(out, includeHidden);
    }

    Rect parentRect() const;
    // What the node lays out against: the parent's rectangle, less the bands where the
    // node is pinned to a height of it or is clear of the bands.
    // `parentWorld`, when given, is the parent's world matrix, so it is not worked out again.
    Rect layoutRect(bool forSize, const Matrix2D* parentWorld = nullptr) const;
    Vec2 positionIn(const Matrix2D* parentWorld) const;
    void setSceneRecursive(Scene* scene);
    // Runs show / hide steps wherever a component's active state differs from what
    // visibility and enabled flags now say, top-down.
    void refreshActivation();
    void refreshComponent(Component* c, bool nodeActive);
    std::unique_ptr<Node> takeChild(Node* child);
    void markLayoutDirty() const;
    void notifySizeChanged();
    std::unique_ptr<Node> cloneInto(CloneMap& map) const;
    void collectCloneComponents(const CloneMap& map) const;
    void purgeRemovedComponents();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool isSceneRoot_ = false;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 scale_{1.0f, 1.0f};
    float rotation_ = 0.0f;
    bool clearOfBands_ = false;
};

}  // namespace lollan
