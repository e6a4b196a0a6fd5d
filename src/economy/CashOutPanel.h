#pragma once
// CashOutPanel: cash-out of the cash balance, in whole tens, to a payment account the player
// types. Below 10 it shows the not-enough view (container0); from 10 up the exchange
// view (container1) with "balance->what stays".
//
// A cash-out asks the game server, so without a server address, or with no account
// typed, it is refused with a toast and nothing changes. Otherwise the amount is taken
// off and saved first, together with the request kept as pending (so a kill in between
// can neither pay twice nor lose it), then the request goes out with its own trade id.
// Only the server's "ok" ends it ("Staff is processing please wait!"); a refusal (4xx)
// gives the amount back, saved, with a toast that says so. Without an answer the server
// may hold it already, so it stays pending, the cash not given back, and is sent again
// with the same trade id (which the server keeps once) when the panel opens and at every
// start, until the server answers.
//
// The pending list is read from the player's device: an entry that is not a request the
// game could have made is dropped from it, neither sent again nor given back, and the
// damaged text is kept aside (logged) for whoever looks into it.
//
// Script dump section "cashOut": the requests pending, each "waiting" "sent" (out now) or
// "for the server" (no answer yet, sent again later).
#include <set>
#include <string>
#include <vector>

#include "economy/StoredEntries.h"
#include "net/GameServerApi.h"
#include "platform/core/Automation.h"
#include "platform/core/LifeToken.h"
#include "state/StoredKeys.h"
#include "ui/PanelBase.h"

namespace lollan {

class Toast;
class InputField;
class MainThreadDispatcher;
class Text;

class CashOutPanel : public ComponentBase<CashOutPanel, PanelBase>, public IAutomationProvider {
public:
    // The preference entry of the cash-outs sent and not yet answered.
    static constexpr const char* kPendingKey = stored::pendingCashOuts;
    static constexpr int kUnit = kCashOutUnit;

    using CashOut = CashOutRequest;

    Node* sureBtn = nullptr;
    Node* closeBtn = nullptr;
    Node* sureBtn1 = nullptr;
    Node* closeBtn1 = nullptr;
    InputField* paypalCount = nullptr;
    Text* countMoneyTxt = nullptr;
    Node* container0 = nullptr;
    Node* container1 = nullptr;
    Toast* tips = nullptr;
    Text* balanceTxt = nullptr;  // the not-enough view's line: what the player has

    CashOutPanel() = default;

    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    void onShow() override;
    void start() override;
    static const ComponentFields<CashOutPanel>& fields();
    void configure(ComponentSettings& s) override;
    void registerAutomation(AutomationRegistry& registry) override;

    void updateCoinShow();
    // The exchange view's confirm button.
    void confirmCashOut();
    void sendCashRequest(const CashOut& request);
    // Sends again every cash-out that was never answered (at start).
    void resumePendingCashOuts();
    // Repairs a damaged entry at its first read.
    std::vector<CashOut> pendingCashOuts() const;

private:
    void answered(const std::string& tradeID, CashOutAnswer answer);
    void keepPending(const std::vector<CashOut>& list) const;

    MainThreadDispatcher* dispatcher_ = nullptr;  // taken from the scene at load
    LifeToken life_;
    std::set<std::string> inFlight_;  // trade ids sent and not yet answered
};

}  // namespace lollan
