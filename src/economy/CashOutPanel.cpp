/*
 * Moves cash out of the balance in requests that survive a restart. Confirming takes the amount
 * off, keeps the request in the preferences and sends it; the answer then either ends the request,
 * gives the amount back or leaves it pending for another try. The stored list is the authority on
 * what is still owed an answer, while the in-flight ids live in memory and merely stop a second
 * send during this run. Network answers are posted to the dispatcher before they touch either.
 */
#include "economy/CashOutPanel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "net/GameServerApi.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/loader/LoadContext.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/widgets/InputField.h"
#include "platform/core/widgets/Text.h"
#include "rules/Grants.h"
#include "rules/Labels.h"
#include "rules/ResultRewards.h"
#include "state/Develop.h"
#include "state/NumberFormat.h"
#include "ui/LabelText.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

// Cuts spaces, tabs and line ends from both ends and keeps the inner ones: "  a b " has its first
// kept character at 2 and its last at 4, so 4 - 2 + 1 = 3 characters remain. Text of nothing but
// blanks comes back empty, which confirmCashOut refuses as a missing account.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

const char* const kGivenBack = "Cash-out failed, your cash is back. Please try again later!";
const char* const kWaiting = "Cash-out waiting for the server: it is sent again, your cash stays with it.";

// The id is the key by which an answer finds its pending request, so each cash-out needs its own;
// a resend reuses the stored one and does not come here.
std::string newTradeId(Session& session) {
    if (Device* device = session.device()) return device->newGuid();
    return session.random().guid();
}

}  // namespace

const ComponentFields<CashOutPanel>& CashOutPanel::fields() {
    static const ComponentFields<CashOutPanel> list([](auto& f) {
        f.node("sureBtn", &CashOutPanel::sureBtn);
        f.node("closeBtn", &CashOutPanel::closeBtn);
        f.node("sureBtn1", &CashOutPanel::sureBtn1);
        f.node("closeBtn1", &CashOutPanel::closeBtn1);
        f.component("paypalCount", &CashOutPanel::paypalCount);
        f.component("countMoneyTxt", &CashOutPanel::countMoneyTxt);
        f.node("container0", &CashOutPanel::container0);
        f.node("container1", &CashOutPanel::container1);
        f.component("tips", &CashOutPanel::tips);
        f.component("balanceTxt", &CashOutPanel::balanceTxt);
    });
    return list;
}

void CashOutPanel::configure(ComponentSettings& s) {
    // Without a scene here the pointer stays null, and sendCashRequest falls back to the context's
    // dispatcher.
    ComponentBase::configure(s);
    // Answers come on network threads; the dispatcher is fixed for the scene's life.
    if (s.context() && s.context()->scene()) dispatcher_ = s.context()->scene()->context().dispatcher;
}

void CashOutPanel::onShow() {
    PanelBase::onShow();
    updateCoinShow();
    // Opening the panel is the player asking after the cash: try the waiting ones again.
    resumePendingCashOuts();
}

// Reads the record through curBaseInfo, which must be set before the panel is shown.
void CashOutPanel::updateCoinShow() {
    const double coin = curBaseInfo->coin;
    const int money = cashOutAmount(coin);
    const bool enough = money >= kUnit;
    if (container0) container0->setActive(!enough);
    if (container1) container1->setActive(enough);
    if (!enough) {
        // The balance against the minimum, and where cash comes from: a button that cannot
        // work yet must not read as broken.
        if (balanceTxt)
            balanceTxt->setText(rules::priceLabel(coin) + " of " + rules::priceLabel(kUnit) +
                                "\nEach land's boss pays " + rules::priceLabel(rules::kBossCash));
        return;
    }
    // With whole tens paid out, a balance of 37 gives 30 to cash out, and the line shows 37 before
    // the arrow and 7 after it.
    if (countMoneyTxt) countMoneyTxt->setText(formatNumber(coin) + "->" + formatNumber(coin - money));
    setLabelAt(sureBtn1, nodes::label, "CASH OUT " + std::to_string(money));
}

void CashOutPanel::start() {
    bindClick(sureBtn, [this] { hideSelf(); });
    for (Node* close : {closeBtn, closeBtn1}) bindClose(close);
    if (sureBtn1) Develop::AddEventTrigger(*sureBtn1, [this] { confirmCashOut(); });
}

// Refusals come first, while nothing has changed yet. After them the order is fixed: keep the
// request, deduct, save, check the disk, send.
void CashOutPanel::confirmCashOut() {
    BaseInfo& info = sessionOf(*this).baseInfo;
    const std::string account = paypalCount ? trimmed(paypalCount->text()) : std::string();
    // Worked out again at the click, since the balance may have moved after the button's label was
    // drawn.
    const int money = cashOutAmount(info.coin);
    if (sessionOf(*this).dataURL.empty()) {
        logOf(*this).warning("Ca_Cash: no game server is set up; the cash-out is refused");
        if (tips) tips->showTips("Cash-out needs the game server, which is not set up!", false);
        playClick();
        return;
    }
    if (account.empty()) {
        if (tips) tips->showTips("Please enter your payment account!", false);
        playClick();
        return;
    }
    if (money < kUnit) {
        // The amount no longer reaches the minimum, so the view is redrawn and switches to the
        // not-enough side.
        updateCoinShow();
        playClick();
        return;
    }
    const CashOut request{newTradeId(sessionOf(*this)), money, account};
    // The new request is appended to those still waiting, because keepPending replaces the whole
    // stored entry.
    auto pending = pendingCashOuts();
    pending.push_back(request);
    keepPending(pending);
    info.coin -= money;
    // One write holds both the deduction and the request it pays for; unless it is on
    // disk, nothing goes out.
    saveBaseInfo(info);
    Preferences* prefs = sessionOf(*this).preferences();
    // Preferences still dirty after the save mean that the write did not reach the disk; missing
    // preferences count the same.
    if (!prefs || prefs->isDirty()) {
        logOf(*this).error("Ca_Cash: the cash-out could not be saved; it is not sent and the cash stays");
        // The last element is the request pushed above, so older pending ones stay. The amount is
        // then returned and saved, which undoes both halves of the change.
        pending.pop_back();
        keepPending(pending);
        rules::grantCash(info, money);
        saveBaseInfo(info);
        if (tips) tips->showTips(kGivenBack, false);
        playClick();
        return;
    }
    logOf(*this).info("支付到账户:" + account + ",请随后查询!!!");
    sendCashRequest(request);
    playClick();
    hideSelf();
}

// May be called again for the same request. Leaving early changes nothing in the stored list, so
// the request remains for resumePendingCashOuts.
void CashOutPanel::sendCashRequest(const CashOut& request) {
    NetworkManager* network = networkOf(*this);
    if (!network || sessionOf(*this).dataURL.empty()) {
        logOf(*this).warning("Ca_Cash: the cash-out " + request.tradeID +
                             " cannot be sent now; it is sent at a later start");
        return;
    }
    // One request of a trade id at a time: its answer decides what the next does.
    if (!inFlight_.insert(request.tradeID).second) return;
    MainThreadDispatcher* dispatcher = dispatcher_ ? dispatcher_ : context().dispatcher;
    // The id is copied because the request may be an element of the caller's temporary list, gone
    // long before the answer comes.
    auto onMain = life_.guard([this, id = request.tradeID](CashOutAnswer answer) { answered(id, answer); });
    GameServerApi(*network, sessionOf(*this))
        .requestCashOut(request.money, request.account, request.tradeID, sessionOf(*this).baseInfo,
                        [dispatcher, onMain](CashOutAnswer answer) mutable {
                            // The network callback does no more than post. The in-flight set and
                            // the stored list have no lock, so they are touched from the
                            // dispatcher's side.
                            dispatcher->post([onMain, answer]() mutable { onMain(answer); });
                        });
}

void CashOutPanel::answered(const std::string& tradeID, CashOutAnswer answer) {
    // Cleared for every kind of answer; otherwise an unanswered request could not be sent again in
    // this run.
    inFlight_.erase(tradeID);
    auto pending = pendingCashOuts();
    auto it = std::find_if(pending.begin(), pending.end(), [&](const CashOut& c) { return c.tradeID == tradeID; });
    // A request no longer in the list is settled already. Stopping here keeps a repeated refusal
    // from giving the same amount back twice.
    if (it == pending.end()) return;
    // Copied, since the erase below invalidates the iterator while the amount is still needed.
    const CashOut request = *it;
    const std::string amount = std::to_string(request.money);
    if (answer == CashOutAnswer::Unanswered) {
        // The server may hold it already; giving the cash back now could pay it twice.
        logOf(*this).warning("Ca_Cash: the cash-out " + tradeID + " of " + amount +
                             " has no answer from the server; it stays pending and is sent again");
        if (tips) tips->showTips(kWaiting, false);
        return;
    }
    pending.erase(it);
    // The entry goes before the amount is returned, so the save below writes the removal and the
    // higher balance together.
    keepPending(pending);
    BaseInfo& info = sessionOf(*this).baseInfo;
    if (answer == CashOutAnswer::Taken) {
        logOf(*this).info("Ca_Cash: the cash-out " + tradeID + " of " + amount + " reached the server");
        // The balance was reduced at confirmation and does not change here, so there is no record
        // to save; the shortened list is flushed by itself.
        if (Preferences* prefs = sessionOf(*this).preferences()) prefs->flush();
        if (tips) tips->showTips("Staff is processing please wait!", false);
        return;
    }
    logOf(*this).warning("Ca_Cash: the server refused the cash-out " + tradeID + "; " + amount +
                         " goes back to the balance");
    rules::grantCash(info, request.money);
    saveBaseInfo(info);
    if (tips) tips->showTips(kGivenBack, false);
}

void CashOutPanel::resumePendingCashOuts() {
    for (const CashOut& request : pendingCashOuts()) {
        // Opening the panel while a request is out must neither log it as unanswered nor send it
        // twice.
        if (inFlight_.count(request.tradeID)) continue;
        logOf(*this).info("Ca_Cash: the cash-out " + request.tradeID + " was never answered; sent again");
        sendCashRequest(request);
    }
}

std::vector<CashOutPanel::CashOut> CashOutPanel::pendingCashOuts() const {
    Preferences* prefs = sessionOf(*this).preferences();
    const auto text = prefs ? prefs->find(kPendingKey) : std::nullopt;
    if (!text) return {};
    PendingCashOuts stored = readPendingCashOuts(*text);
    if (!stored.damage.empty()) {
        // Must come before keepPending, which overwrites the damaged text with the entries that
        // could be read.
        const auto aside = prefs->keepEntryAside(kPendingKey);
        logOf(*this).error(std::string("Ca_Cash: the pending cash-outs are damaged (") + damageSummary(stored.damage) +
                           "); " + std::to_string(stored.list.size()) + " still read" +
                           (aside ? ", the text is kept as " + aside->string() : std::string()));
        keepPending(stored.list);
        // On disk now, so the next start neither reads nor keeps it aside again.
        prefs->flush();
    }
    return std::move(stored.list);
}

void CashOutPanel::keepPending(const std::vector<CashOut>& list) const {
    Preferences* prefs = sessionOf(*this).preferences();
    if (!prefs) return;
    // An empty list is stored as no entry, which pendingCashOuts reads back as an empty list.
    if (list.empty()) {
        prefs->deleteKey(kPendingKey);
        return;
    }
    // Sets the value without flushing, so that a caller can put the matching balance change into
    // the same write.
    prefs->set(kPendingKey, pendingCashOutsText(list));
}

void CashOutPanel::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("cashOut", [this] {
        nlohmann::ordered_json pending = nlohmann::ordered_json::array();
        // Reads the list the usual way, so a dump can also repair a damaged entry.
        for (const auto& c : pendingCashOuts()) {
            pending.push_back({{stored::tradeID, c.tradeID},
                               {stored::money, c.money},
                               {stored::account, c.account},
                               {"waiting", inFlight_.count(c.tradeID) ? "sent" : "for the server"}});
        }
        return nlohmann::ordered_json{{"pending", pending}};
    });
}

}  // namespace lollan
