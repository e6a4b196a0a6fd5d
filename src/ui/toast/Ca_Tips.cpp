/*
 * Drives the short-lived overlays: a message toast with a good or bad icon, small effects that
 * hide themselves, and a loading cover. A toast request is posted to the main thread's dispatcher,
 * where one step fills in the text, icon, sound and follow-up and activates the node. Hiding comes
 * back as a named animation event, which for the two toast classes also runs the stored follow-up.
 * Each toast has one follow-up slot, so a request displayed before the previous one ended replaces
 * that one's follow-up, which then does not run.
 */
#include "ui/toast/Ca_Tips.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/loader/LoadContext.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Text.h"
#include "ui/SoundManager.h"

namespace lollan {
namespace {

// The history a script may read; a long session keeps only the latest.
constexpr std::size_t kShownKept = 200;

// The end of a toast: hidden first, then its follow-up, once.
void hideThenRun(Node* node, std::function<void()>& callBack) {
    if (node) node->setActive(false);
    // The slot is emptied before the call because the follow-up may raise the next toast:
    // Common_Tips::showTips stores its action at once, and clearing afterwards would wipe it. A
    // second endMovie finds the slot empty and only hides the node.
    auto taken = std::move(callBack);
    callBack = nullptr;
    if (taken) taken();
}

}  // namespace

// The pending follow-up and the shown history are left out, so a copy cannot run the original's
// action.
Ca_Tips::Ca_Tips(const Ca_Tips& o)
    : ComponentBase<Ca_Tips>(o), IAnimationEventHandler(o), IAutomationProvider(o), tipsTxt(o.tipsTxt), fail(o.fail),
      sucess(o.sucess) {}

const ComponentFields<Ca_Tips>& Ca_Tips::fields() {
    static const ComponentFields<Ca_Tips> list([](auto& f) {
        f.component("tipsTxt", &Ca_Tips::tipsTxt);
        f.node("fail", &Ca_Tips::fail);
        f.node("sucess", &Ca_Tips::sucess);
    });
    return list;
}

void Ca_Tips::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    // The dispatcher is fixed for the scene's life; taking it here keeps other threads
    // from ever reading the scene graph.
    if (s.context() && s.context()->scene()) dispatcher_ = s.context()->scene()->context().dispatcher;
}

void Ca_Tips::showTips(const std::string& str, bool isSucess, std::function<void()> callBack) {
    MainThreadDispatcher* dispatcher = dispatcher_;
    // Made in code, not loaded: the scene's pointers are set before any thread can call.
    if (!dispatcher) dispatcher = context().dispatcher;
    // The text is captured by value because the caller's string may be gone when the dispatcher
    // runs this; mutable lets the follow-up be moved out of the capture.
    dispatcher->post(life_.guard([this, str, isSucess, callBack = std::move(callBack)]() mutable {
        display(str, isSucess, std::move(callBack));
    }));
}

void Ca_Tips::display(const std::string& str, bool isSucess, std::function<void()> callBack) {
    CallBack = std::move(callBack);
    if (tipsTxt) tipsTxt->setText(str);
    if (fail) fail->setActive(!isSucess);
    if (sucess) sucess->setActive(isSucess);
    if (SoundManager* sound = soundOf(*this)) sound->PlaySound("linkFail", true);
    shown_.push_back({str, isSucess});
    // Trimmed after the push: the 201st toast drops the first, leaving 200.
    if (shown_.size() > kShownKept) shown_.erase(shown_.begin());
    Log::info("toast: " + str);
    // Activated last, so the animation starts with the new text and icon in place.
    if (node()) node()->setActive(true);
}

void Ca_Tips::endMovie() { hideThenRun(node(), CallBack); }

void Ca_Tips::onAnimationEvent(const std::string& name) {
    if (name == "endMovie") endMovie();
}

void Ca_Tips::registerAutomation(AutomationRegistry& registry) {
    // For looking at a toast in a script: {"toast": ["HP +1", true]}.
    registry.addCommand("toast", [this](const nlohmann::json& arg, AutomationDriver& driver) {
        if (!arg.is_array() || arg.size() != 2 || !arg[0].is_string() || !arg[1].is_boolean()) {
            throw AutomationError("toast needs [\"text\", good]");
        }
        showTips(arg[0].get<std::string>(), arg[1].get<bool>());
        // showTips only posts, so one frame is run to have the toast displayed before the next
        // script command.
        driver.runFrames(1);
    });
    registry.addDumpSection("toasts", [this] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& t : shown_) out.push_back({{"text", t.text}, {"good", t.good}});
        return out;
    });
}

void xinMovie::setHeartShow() {
    if (!node()) return;
    // Switching off first matters when the burst is still visible: activating an active node would
    // not start its animation over.
    node()->setActive(false);
    node()->setActive(true);
}

void xinMovie::setHeartHide() {
    if (node()) node()->setActive(false);
}

void xinMovie::onAnimationEvent(const std::string& name) {
    if (name == "setHeartHide") setHeartHide();
}

void tips::hideObj() {
    if (node()) node()->setActive(false);
}

void tips::onAnimationEvent(const std::string& name) {
    if (name == "hideObj") hideObj();
}

void Common_LoadingUI::showLoading() {
    if (node()) node()->setActive(true);
}

void Common_LoadingUI::hideLoading() {
    if (node()) node()->setActive(false);
}

void Common_Tips::showTips(const std::string& /*str*/, bool /*isSucess*/, std::function<void()> callBack) {
    CallBack = std::move(callBack);
}

void Common_Tips::endMovie() { hideThenRun(node(), CallBack); }

void Common_Tips::onAnimationEvent(const std::string& name) {
    if (name == "endMovie") endMovie();
}

}  // namespace lollan
