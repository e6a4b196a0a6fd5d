/*
 * Checks the three typed fields, hands them to the game server as a report and turns the answer
 * into a toast. send() settles on one outcome for each press and calls sendCashRequest(), whose
 * callback travels through the dispatcher to answered(). sending_ joins the two ends: it is set
 * when a request is accepted, cleared when the answer arrives, and blocks a second request in
 * between. configure() or start() must have found a dispatcher first, or sendCashRequest()
 * refuses.
 */
#include "modes/settings/FeedbackPage.h"

#include "net/GameServerApi.h"
#include "net/NetworkManager.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/loader/LoadContext.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/InputField.h"
#include "state/Develop.h"
#include "ui/toast/Toast.h"

namespace lollan {

const ComponentFields<FeedbackPage>& FeedbackPage::fields() {
    static const ComponentFields<FeedbackPage> list([](auto& f) {
        f.node("sendBtn", &FeedbackPage::sendBtn);
        f.node("comment", &FeedbackPage::comment);
        f.component("title", &FeedbackPage::title);
        f.component("contactInfo", &FeedbackPage::contactInfo);
        f.component("reportTxt", &FeedbackPage::reportTxt);
        f.component("tips", &FeedbackPage::tips);
    });
    return list;
}

// Takes the dispatcher early when the settings already know their scene; start() falls back to the
// page's own context if this left it null.
void FeedbackPage::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    if (s.context() && s.context()->scene()) dispatcher_ = s.context()->scene()->context().dispatcher;
}

void FeedbackPage::start() {
    SettingsPage::start();
    if (!dispatcher_) dispatcher_ = context().dispatcher;
    if (sendBtn) Develop::AddEventTrigger(*sendBtn, [this] { send(); });
    if (comment) Develop::AddEventTrigger(*comment, [this] { commentClick(); });
}

void FeedbackPage::commentClick() {
    logOf(*this).info("appstore评论 获得1天vip");
    // Reviews live in the phone's app store; the desktop build has none to open.
    if (tips) tips->showTips("Reviews open in the app store of the phone version.", true);
    playClick();
}

void FeedbackPage::send() {
    // A field that is not wired reads as empty text, so the press ends in the kEmpty toast instead
    // of a null access.
    const std::string t = title ? title->text() : std::string();
    const std::string c = contactInfo ? contactInfo->text() : std::string();
    const std::string r = reportTxt ? reportTxt->text() : std::string();
    logOf(*this).info("发送留言..." + t + "," + c + "," + r);
    // The order decides which single message shows: an empty form is reported as empty even when
    // there is no server either.
    if (sending_) {
        logOf(*this).info("feedback: the last message is still on its way; nothing more is sent");
    } else if (t.empty() || c.empty() || r.empty()) {
        if (tips) tips->showTips(kEmpty, false);
    } else if (sessionOf(*this).dataURL.empty()) {
        if (tips) tips->showTips(kNoServer, false);
    } else if (!sendCashRequest(t, c, r)) {
        if (tips) tips->showTips(kNotSent, false);
    }
    playClick();
}

std::string FeedbackPage::getParam(std::string_view titlex, std::string_view contactWay, std::string_view content,
                                   const BaseInfo& info) const {
    return reportParam(titlex, contactWay, content, info);
}

bool FeedbackPage::sendCashRequest(const std::string& titlex, const std::string& contactWay,
                                   const std::string& content) {
    NetworkManager* network = networkOf(*this);
    if (sessionOf(*this).dataURL.empty() || !network || !dispatcher_) return false;
    MainThreadDispatcher* dispatcher = dispatcher_;
    // The outer lambda runs on the network side, so it holds a copy of the dispatcher pointer and
    // only posts; the guarded inner part, which uses the page, runs from the dispatcher.
    auto onAnswer = [dispatcher, back = life_.guard([this](const std::optional<std::string>& text) {
        answered(text);
    })](const std::optional<std::string>& text) mutable { dispatcher->post([back, text]() mutable { back(text); }); };
    // Keeping the result means a refused request leaves sending_ false, so the next press can try
    // again.
    sending_ = GameServerApi(*network, sessionOf(*this))
                   .sendReport(titlex, contactWay, content, record(), std::move(onAnswer));
    return sending_;
}

void FeedbackPage::answered(const std::optional<std::string>& text) {
    // Cleared before the check for tips, so a page without a toast can still send its next
    // message.
    sending_ = false;
    if (!tips) return;
    if (text) {
        // Closing waits for the toast's callback. The main settings page is not brought back here;
        // SettingsPanel::onShow() does that at the next opening.
        tips->showTips(kSent, true, life_.guard([this] {
            hideSelf();
            if (node() && node()->parent()) node()->parent()->setActive(false);
        }));
    } else {
        tips->showTips(kNotSent, false);
    }
}

}  // namespace lollan
