#pragma once
// The game server's four endpoints. Each exchange is one GET whose single query
// value carries a JSON object; the answer is never parsed. With an empty
// dataURL in the session nothing is sent and no callback runs.
//
// The payload builders write the exact wire form: members in fixed order, no
// spaces, text values with every backslash removed and then JSON-escaped,
// integers plain, floating point through formatNumber.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/NetworkManager.h"
#include "net/PayloadKeys.h"
#include "platform/core/time/LocalDateTime.h"
#include "state/BaseInfo.h"

namespace lollan {

class Session;

// A text value as it sits between the format's quotes.
std::string jsonTextValue(std::string_view text);

// {"userId":..,"userName":..,"hp":..,"diamond":..,"cash":..,"signNum":..,
//  "timeNum":..,"vip":..,"moveAd":""}; "vip" is the day VIP ends (vipEndDate), or
//  now + vipLeftTime days for a record that has no end date yet, or empty.
std::string userSyncParam(const BaseInfo& info, const LocalDateTime& now);
// `money` is the whole amount cashed out; `payPalCount` the account as typed;
// `tradeID` names this one request, so the server keeps a repeat of it once.
std::string cashParam(int money, std::string_view payPalCount, std::string_view tradeID, const BaseInfo& info);
// With the one trade id older games sent for every request ("tradeID123").
std::string cashParam(int money, std::string_view payPalCount, const BaseInfo& info);
std::string reportParam(std::string_view title, std::string_view contactInfo, std::string_view report,
                        const BaseInfo& info);
// `state` 1 = granted, 0 = started or failed.
std::string orderParam(const BaseInfo& info, std::string_view item, double money, std::string_view payID,
                       std::string_view payway, int state);
// The whole amount a cash-out takes: the largest multiple of 10 not above the balance.
int cashOutAmount(double balance);
std::string diamondOrderItem(int diamonds);  // 1000 -> "1000钻石"
std::string vipOrderItem(int pack);          // 2 -> "VIP2"

// What a cash-out's answer means for the cash it took. Only the server's "ok" takes it;
// a 4xx is the server refusing it, so it goes back; anything else (no answer, a time-out,
// a 5xx, a 200 that says something else or nothing, a redirect) leaves it unknown whether
// the server keeps it, so it stays pending and is sent again with the same trade id.
enum class CashOutAnswer { Taken, Refused, Unanswered };
CashOutAnswer cashOutAnswer(int statusCode, const std::optional<std::string>& body);

// dataURL + path + the percent-encoded JSON.
std::string gameServerAddress(std::string_view dataURL, std::string_view path, std::string_view json);
// The user sync address: as above, then every backslash of the whole address
// removed. The JSON is encoded first, so its own escapes (%5C) survive.
std::string userSyncAddress(std::string_view dataURL, std::string_view json);

class GameServerApi {
public:
    using TextCallback = NetworkManager::TextCallback;

    // Sends to the session's dataURL, syncs dated at its clock.
    GameServerApi(NetworkManager& network, const Session& session) : network_(network), session_(session) {}

    // Each returns false, sending nothing, when dataURL is empty. Callbacks run
    // on a network thread, once, whatever the outcome (none = no answer text):
    // they may log or post to the main thread (a toast does that itself), and
    // touch nothing else. No request is repeated.

    // The answer is logged as "网络请求返回数据:" + text. A player's syncs go
    // one at a time (NetworkManager::HTTPRequestInTurn): one made while another
    // is unanswered waits, and gives way to a newer one, which carries all it did.
    bool sendUserSync(const BaseInfo& info);
    bool sendCashOut(int money, std::string_view payPalCount, std::string_view tradeID, const BaseInfo& info,
                     TextCallback callback);
    bool sendCashOut(int money, std::string_view payPalCount, const BaseInfo& info, TextCallback callback);
    // As sendCashOut, the callback told what the answer means (cashOutAnswer).
    bool requestCashOut(int money, std::string_view payPalCount, std::string_view tradeID, const BaseInfo& info,
                        std::function<void(CashOutAnswer)> callback);
    bool sendReport(std::string_view title, std::string_view contactInfo, std::string_view report, const BaseInfo& info,
                    TextCallback callback);
    bool sendOrder(const BaseInfo& info, std::string_view item, double money, std::string_view payID,
                   std::string_view payway, int state, TextCallback callback = {});

private:
    bool send(std::string address, TextCallback callback);

    NetworkManager& network_;
    const Session& session_;
};

}  // namespace lollan
