#pragma once
// Routes pointer input (screen space 720 x 1280, y-up, origin bottom-left) into the scene.
//
// A press goes to the topmost visible node under the point that catches taps
// (children above parents, later siblings above earlier; RectMask clips its subtree,
// a CanvasGroup with blocksRaycasts off lets taps through). From that node upward the
// first node with a press handler gets the press, the first with a drag handler the
// drags. Past `dragThreshold` the drag begins; if the drag goes elsewhere than the
// press, the press is released and no click follows. A click is a release over the
// node that took the press. Backends convert their own coordinates before calling in.
#include <map>

#include "platform/core/input/PointerEventData.h"
#include "platform/core/scene/NodeRef.h"
#include "platform/core/scene/Scene.h"

namespace lollan {

class InputRouter {
public:
    explicit InputRouter(Scene& scene) : scene_(scene) {}

    float dragThreshold = 10.0f;

    void pointerDown(Vec2 position, int pointerId = 0, int button = 0);
    void pointerMove(Vec2 position, int pointerId = 0);
    void pointerUp(Vec2 position, int pointerId = 0);
    // Drops a pointer without a click (focus lost, touch cancelled).
    void pointerCancel(int pointerId = 0);

    // A press and release at one point.
    void tap(Vec2 position, int pointerId = 0);
    // Press at `from`, `steps` moves to `to`, release there.
    void drag(Vec2 from, Vec2 to, int steps = 4, int pointerId = 0);

    // Topmost tap-catching node under the point, or null.
    Node* raycast(Vec2 position) const;
    bool isPressed(int pointerId = 0) const;

    // A pointer went down since the end of the previous frame (a touch or click
    // anywhere, on a widget or not); the engine clears it after each frame.
    bool pressedThisFrame() const { return pressedThisFrame_; }
    void endFrame() { pressedThisFrame_ = false; }

    // SDL and most windowing systems count y downwards from the top.
    static Vec2 fromTopLeft(Vec2 p, Vec2 screenSize) { return {p.x, screenSize.y - p.y}; }

private:
    struct Pointer {
        PointerEventData data;
        NodeRef press;
        NodeRef drag;
        NodeRef hover;
        bool down = false;
    };
    void updateHover(Pointer& p, Node* hit);

    Scene& scene_;
    std::map<int, Pointer> pointers_;
    bool pressedThisFrame_ = false;
};

}  // namespace lollan
