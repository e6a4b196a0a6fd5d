#include "ui/toast/Toast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/loader/LoadContext.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Text.h"
#include "ui/SoundManager.h"

namespace lollan {
namespace {

// The history a script may read; a long session keeps only the latest.
constexpr std::size_t kShownKept = 200;
constexpr float kTextMargin = 26.0f;

// The end of a toast: hidden first, then its follow-up, once.
void hideThenRun(Node* node, std::function<void()>& callBack) {
    if (node) node->setActive(false);
    auto taken = std::move(callBack);
    callBack = nullptr;
    if (taken) taken();
}

}  // namespace

Toast::Toast(const Toast& o)
    : ComponentBase<Toast>(o),
      IAnimationEventHandler(o),
      IAutomationProvider(o),
      tipsTxt(o.tipsTxt),
      fail(o.fail),
      success(o.success) {}

const ComponentFields<Toast>& Toast::fields() {
    static const ComponentFields<Toast> list([](auto& f) {
        f.component("tipsTxt", &Toast::tipsTxt);
        f.node("fail", &Toast::fail);
        f.node("sucess", &Toast::success);
    });
    return list;
}

void Toast::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    // The dispatcher is fixed for the scene's life; taking it here keeps other threads
    // from ever reading the scene graph.
    if (s.context() && s.context()->scene()) dispatcher_ = s.context()->scene()->context().dispatcher;
}

void Toast::showTips(const std::string& str, bool isSuccess, std::function<void()> callBack) {
    MainThreadDispatcher* dispatcher = dispatcher_;
    // Made in code, not loaded: the scene's pointers are set before any thread can call.
    if (!dispatcher) dispatcher = context().dispatcher;
    dispatcher->post(life_.guard([this, str, isSuccess, callBack = std::move(callBack)]() mutable {
        display(str, isSuccess, std::move(callBack));
    }));
}

void Toast::display(const std::string& str, bool isSuccess, std::function<void()> callBack) {
    CallBack = std::move(callBack);
    if (tipsTxt) tipsTxt->setText(str);
    growToText();
    if (fail) fail->setActive(!isSuccess);
    if (success) success->setActive(isSuccess);
    if (SoundManager* sound = soundOf(*this)) sound->PlaySound("linkFail", true);
    shown_.push_back({str, isSuccess});
    if (shown_.size() > kShownKept) shown_.erase(shown_.begin());
    logOf(*this).info("toast: " + str);
    if (node()) node()->setActive(true);
}

void Toast::growToText() {
    Node* box = node();
    Node* textNode = tipsTxt ? tipsTxt->node() : nullptr;
    if (!box || !textNode) return;
    if (designedHeight_ <= 0) designedHeight_ = box->height();
    // The text stretches with the toast: what the toast adds beyond the text stays.
    // At least a line's breathing room above and below, or three lines touch the edges.
    const float around = std::max(box->height() - textNode->height(), 2.0f * kTextMargin);
    const Scene* s = scene();
    const TextMeasurer* measurer = s ? s->context().textMeasurer : nullptr;
    const float wrapWidth = tipsTxt->wrap() == HorizontalWrap::Wrap ? textNode->width() : 0.0f;
    const float textHeight = measurer ? measurer->measure(*tipsTxt, wrapWidth).y : tipsTxt->preferredHeight();
    box->setHeight(std::max(designedHeight_, std::ceil(textHeight) + around));
}

void Toast::endMovie() { hideThenRun(node(), CallBack); }

void Toast::onAnimationEvent(const std::string& name) {
    if (name == "endMovie") endMovie();
}

void Toast::registerAutomation(AutomationRegistry& registry) {
    // For looking at a toast in a script: {"toast": ["HP +1", true]}.
    registry.addCommand("toast", [this](const nlohmann::json& arg, AutomationDriver& driver) {
        if (!arg.is_array() || arg.size() != 2 || !arg[0].is_string() || !arg[1].is_boolean()) {
            throw AutomationError("toast needs [\"text\", good]");
        }
        showTips(arg[0].get<std::string>(), arg[1].get<bool>());
        driver.runFrames(1);
    });
    registry.addDumpSection("toasts", [this] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& t : shown_) out.push_back({{"text", t.text}, {"good", t.good}});
        return out;
    });
}

void HeartBurst::setHeartShow() {
    if (!node()) return;
    node()->setActive(false);
    node()->setActive(true);
}

void HeartBurst::setHeartHide() {
    if (node()) node()->setActive(false);
}

void HeartBurst::onAnimationEvent(const std::string& name) {
    if (name == "setHeartHide") setHeartHide();
}

void SelfHidingHint::hideObj() {
    if (node()) node()->setActive(false);
}

void SelfHidingHint::onAnimationEvent(const std::string& name) {
    if (name == "hideObj") hideObj();
}

void Common_LoadingUI::showLoading() {
    if (node()) node()->setActive(true);
}

void Common_LoadingUI::hideLoading() {
    if (node()) node()->setActive(false);
}

void Common_Tips::showTips(const std::string& /*str*/, bool /*isSuccess*/, std::function<void()> callBack) {
    CallBack = std::move(callBack);
}

void Common_Tips::endMovie() { hideThenRun(node(), CallBack); }

void Common_Tips::onAnimationEvent(const std::string& name) {
    if (name == "endMovie") endMovie();
}

}  // namespace lollan
