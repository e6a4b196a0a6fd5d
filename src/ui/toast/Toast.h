#pragma once
// The toast: a short message with a good-news or bad-news icon, shown by its node's
// NodeAnimation, which sends "endMovie" at its end. Panels hold it as a scene reference
// ("tips") and call
//     tips->showTips("HP +1", true, [this] { ...after the toast... });
// from any thread (HTTP answers included). Nothing is touched on the calling thread:
// the display step, including taking the follow-up action, runs on the main thread
// at the dispatcher's next frame. Two toasts in one frame: the second's text, icon and
// follow-up win. A toast posted after the toast is gone (the scene ended) does nothing.
//
// Display step: tipsTxt = text; the `success` icon shown for good news, `fail` for bad;
// sound "linkFail" (for both, stopping other effects); the node made visible, which
// plays its animation. endMovie hides the node and runs the follow-up once.
//
// The dump section "toasts" lists every toast shown since the start (text, good); the
// script command {"toast": ["text", true]} raises one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Automation.h"
#include "platform/core/LifeToken.h"
#include "platform/core/anim/NodeAnimation.h"
#include "platform/core/scene/Component.h"

namespace lollan {

class MainThreadDispatcher;
class Text;

class Toast : public ComponentBase<Toast>, public IAnimationEventHandler, public IAutomationProvider {
public:
    Text* tipsTxt = nullptr;
    Node* fail = nullptr;
    Node* success = nullptr;
    std::function<void()> CallBack;

    struct Shown {
        std::string text;
        bool good = false;
    };

    Toast() = default;
    // A copy is configuration only: no history, no pending toasts.
    Toast(const Toast& other);

    // Any thread.
    void showTips(const std::string& str, bool isSuccess, std::function<void()> callBack = {});
    // Main thread: hides the toast, then runs the follow-up (once).
    void endMovie();

    const std::vector<Shown>& shown() const { return shown_; }

    static const ComponentFields<Toast>& fields();
    void configure(ComponentSettings& s) override;
    void onAnimationEvent(const std::string& name) override;
    void registerAutomation(AutomationRegistry& registry) override;

private:
    void display(const std::string& str, bool isSuccess, std::function<void()> callBack);
    // A toast grows to its text (three lines too), never below its designed height.
    void growToText();

    MainThreadDispatcher* dispatcher_ = nullptr;  // taken from the scene at load
    float designedHeight_ = 0.0f;
    LifeToken life_;
    std::vector<Shown> shown_;
};

// The heart burst shown when a life is gained; its animation sends "setHeartHide".
class HeartBurst : public ComponentBase<HeartBurst>, public IAnimationEventHandler {
public:
    // Hides and at once shows the node, so its animation starts over.
    void setHeartShow();
    void setHeartHide();
    void onAnimationEvent(const std::string& name) override;
};

// A hint that hides itself: its animation sends "hideObj".
class SelfHidingHint : public ComponentBase<SelfHidingHint>, public IAnimationEventHandler {
public:
    void hideObj();
    void onAnimationEvent(const std::string& name) override;
};

// A loading cover over the screen.
class Common_LoadingUI : public ComponentBase<Common_LoadingUI> {
public:
    void showLoading();
    void hideLoading();
};

// A toast that only runs its follow-up: showTips stores it, endMovie (its
// animation's "endMovie") hides the node and runs it.
class Common_Tips : public ComponentBase<Common_Tips>, public IAnimationEventHandler {
public:
    std::function<void()> CallBack;
    void showTips(const std::string& str, bool isSuccess, std::function<void()> callBack = {});
    void endMovie();
    void onAnimationEvent(const std::string& name) override;
};

}  // namespace lollan
