#pragma once
// The screen graph: root nodes over a logical screen of 720 x 1280 (y-up, origin at the
// bottom-left), the per-frame traversal, layout passes and the safe point where
// destroyed nodes are freed.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeRef.h"
#include "platform/core/scene/SceneContext.h"

namespace lollan {

class Scene {
public:
    static constexpr Vec2 kDefaultScreenSize{720.0f, 1280.0f};

    explicit Scene(Vec2 screenSize = kDefaultScreenSize);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneContext& context() { return context_; }
    const SceneContext& context() const { return context_; }

    Vec2 screenSize() const { return root_->sizeDelta(); }
    void setScreenSize(Vec2 size);

    // The bands at the top and bottom of the screen that a notch or a gesture bar may
    // cover, in screen units. What is pinned to a point of its parent (buttons, the HUD)
    // lays out against the part of the parent outside the bands; what stretches
    // (backgrounds, shades) still fills the whole parent.
    void setSafeArea(float top, float bottom);
    float safeTop() const { return safeTop_; }
    float safeBottom() const { return safeBottom_; }
    // The screen less the bands, y-up.
    Rect safeRect() const;

    // Root nodes in order. Adding a visible root runs its show steps.
    Node* addRoot(std::unique_ptr<Node> node, int index = -1);
    Node* createRoot(std::string name);
    std::vector<Node*> roots() const;
    Node* findRoot(std::string_view name) const;
    // Depth-first over every root, hidden nodes included.
    Node* find(std::string_view name) const;
    // "Canvas/Ca_Gaming/Top": the first name is a root. A leading "/" is allowed.
    Node* findPath(std::string_view path) const;
    // The first component of type T in tree order (the one instance of a screen
    // component); hidden nodes too unless `visibleOnly`.
    template <class T>
    T* findComponent(bool visibleOnly = false) const {
        for (const auto& r : root_->children()) {
            if (T* t = r->getComponentInChildren<T>(!visibleOnly)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool visibleOnly = false) const {
        std::vector<T*> out;
        for (const auto& r : root_->children()) {
            for (T* t : r->getComponentsInChildren<T>(!visibleOnly)) out.push_back(t);
        }
        return out;
    }
    // The hidden node that parents the roots; its rectangle is the screen.
    Node* rootNode() const { return root_.get(); }

    // One frame: the update step of every active component, top-down in child order,
    // then the safe point, then the layout pass when something changed.
    void update(float dt);

    // Runs `fn` as one traversal: destroyed nodes are only freed when the outermost
    // traversal ends. Input dispatch goes through here.
    void traverse(const std::function<void()>& fn);
    bool inTraversal() const { return traversalDepth_ > 0; }

    // Frees destroyed nodes and removed components unless a traversal runs.
    void flush();

    // Layout groups and size fitters re-run when a size, a child list or a visibility
    // below them changed.
    void markLayoutDirty() {
        if (!inLayout_) layoutDirty_ = true;
    }
    bool layoutDirty() const { return layoutDirty_; }
    void layoutIfDirty();
    void layoutNow();

    // The input field that receives typed text, if any.
    Component* focus() const { return focus_; }
    void setFocus(Component* component);

private:
    friend class Node;
    void bury(std::unique_ptr<Node> node);
    void buryComponent(Node* owner);
    void forgetFocus(const Node* node);
    bool hasBands() const { return safeTop_ > 0 || safeBottom_ > 0; }
    // `parentRect` (in the local space of a parent whose world matrix is `parentWorld`)
    // less what of it lies in the bands.
    Rect outsideBands(const Matrix2D& parentWorld, Rect parentRect) const;

    SceneContext context_;
    std::unique_ptr<Node> root_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<NodeRef> nodesWithRemovedComponents_;
    int traversalDepth_ = 0;
    bool layoutDirty_ = true;
    bool inLayout_ = false;
    Component* focus_ = nullptr;
    float safeTop_ = 0;
    float safeBottom_ = 0;
};

}  // namespace lollan
