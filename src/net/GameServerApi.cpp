/*
 * Builds the JSON payloads and addresses of the game server's requests and sends them through the
 * network manager. Each send method first checks that the session has a dataURL, then builds its
 * payload from the record as it is at that moment, encodes it into the address and passes it on.
 * User syncs go in turn, cash-out requests go with their status code so the answer can be judged,
 * and the rest go as plain text requests.
 */
#include "net/GameServerApi.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "net/PayloadKeys.h"
#include "net/UrlText.h"
#include "platform/core/Log.h"
#include "platform/core/time/Clock.h"
#include "state/NumberFormat.h"
#include "state/Session.h"
#include "state/VipDays.h"

namespace lollan {
namespace {

// Appends "name":"text" with the text made safe for the wire.
void textMember(std::string& out, std::string_view name, std::string_view text) {
    out += '"';
    out += name;
    out += "\":\"";
    out += jsonTextValue(text);
    out += '"';
}

// The value is written without quotes or escaping, so it must already be valid JSON, such as a
// number.
void rawMember(std::string& out, std::string_view name, std::string_view value) {
    out += '"';
    out += name;
    out += "\":";
    out += value;
}

}  // namespace

std::string jsonTextValue(std::string_view text) {
    // Invalid UTF-8 from a typed field becomes U+FFFD rather than failing the send.
    const std::string quoted =
        nlohmann::json(removeBackslashes(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // dump() puts quotes around the text, and this takes them off again, so callers add their own.
    // Backslashes were removed before quoting, so those left are JSON's own escapes: a\b"c becomes
    // ab"c and then ab\"c. Empty text dumps as two quotes and gives an empty result.
    return quoted.substr(1, quoted.size() - 2);
}

std::string userSyncParam(const BaseInfo& info, const LocalDateTime& now) {
    std::string vip;
    // Without days left the value stays empty, even if the record still has an end date. The cap
    // limits how many days are added to the clock for a record without one.
    if (info.vipLeftTime > 0)
        vip = info.vipEndDate ? info.vipEndDate->format()
                              : now.addDays(std::min(info.vipLeftTime, kVipDaysCeiling)).format();
    std::string out = "{";
    textMember(out, payload::userId, info.userID);
    out += ',';
    textMember(out, payload::userName, info.userName);
    out += ',';
    rawMember(out, payload::hp, std::to_string(info.hp));
    out += ',';
    rawMember(out, payload::diamond, std::to_string(info.diamond));
    out += ',';
    // The record's coin goes out under the payload's cash name.
    rawMember(out, payload::cash, formatNumber(info.coin));
    out += ',';
    rawMember(out, payload::signNum, std::to_string(info.sign_Prop));
    out += ',';
    rawMember(out, payload::timeNum, std::to_string(info.addTime_Prop));
    out += ',';
    textMember(out, payload::vip, vip);
    out += ',';
    textMember(out, payload::moveAd, "");
    out += '}';
    return out;
}

std::string cashParam(int money, std::string_view payPalCount, const BaseInfo& info) {
    return cashParam(money, payPalCount, payload::oldTradeID, info);
}

std::string cashParam(int money, std::string_view payPalCount, std::string_view tradeID, const BaseInfo& info) {
    std::string out = "{";
    textMember(out, payload::userId, info.userID);
    out += ',';
    rawMember(out, payload::state, "0");
    out += ',';
    rawMember(out, payload::exchangeMoney, std::to_string(money));
    out += ',';
    textMember(out, payload::payPalCount, payPalCount);
    out += ',';
    textMember(out, payload::tradeID, tradeID);
    out += ',';
    textMember(out, payload::dealDes, payload::oldDealDes);
    out += ',';
    rawMember(out, payload::operate, "0");
    out += '}';
    return out;
}

std::string reportParam(std::string_view title, std::string_view contactInfo, std::string_view report,
                        const BaseInfo& info) {
    std::string out = "{";
    textMember(out, payload::userId, info.userID);
    out += ',';
    textMember(out, payload::contactInfo, contactInfo);
    out += ',';
    textMember(out, payload::report, report);
    out += ',';
    textMember(out, payload::title, title);
    out += '}';
    return out;
}

std::string orderParam(const BaseInfo& info, std::string_view item, double money, std::string_view payID,
                       std::string_view payway, int state) {
    std::string out = "{";
    textMember(out, payload::userId, info.userID);
    out += ',';
    textMember(out, payload::item, item);
    out += ',';
    // std::to_string would write 4.99 as 4.990000, so the amount goes through formatNumber, as the
    // coin balance does in userSyncParam.
    rawMember(out, payload::money, formatNumber(money));
    out += ',';
    textMember(out, payload::payID, payID);
    out += ',';
    textMember(out, payload::payway, payway);
    out += ',';
    rawMember(out, payload::state, std::to_string(state));
    out += '}';
    return out;
}

int cashOutAmount(double balance) {
    // A balance no 32-bit amount can hold takes the nearest one it can (none for NaN).
    constexpr double kMostTens = std::numeric_limits<int>::max() / 10;
    // Rounds down to whole tens: 57.8 gives 5 and so 50, while -5 gives -1 and so -10.
    const double tens = std::floor(balance / 10.0);
    // Tested before the clamp, which would let NaN through to a cast with no defined result.
    if (std::isnan(tens)) return 0;
    // The limit is 214748364 tens, so the product is at most 2147483640 and still fits an int.
    return static_cast<int>(std::clamp(tens, -kMostTens, kMostTens)) * 10;
}

std::string diamondOrderItem(int diamonds) { return std::to_string(diamonds) + "钻石"; }

std::string vipOrderItem(int pack) { return "VIP" + std::to_string(pack); }

std::string gameServerAddress(std::string_view dataURL, std::string_view path, std::string_view json) {
    std::string out(dataURL);
    out += path;
    // Only the JSON is encoded; dataURL and path go in as they are, so the path's own "?" and "="
    // keep their meaning.
    out += percentEncode(json);
    return out;
}

std::string userSyncAddress(std::string_view dataURL, std::string_view json) {
    return removeBackslashes(gameServerAddress(dataURL, USER_SYNC_PATH, json));
}

CashOutAnswer cashOutAnswer(int statusCode, const std::optional<std::string>& body) {
    // The whole body must equal "ok"; even a trailing line break makes a 200 count as Unanswered.
    if (statusCode == 200 && body && *body == "ok") return CashOutAnswer::Taken;
    if (statusCode >= 400 && statusCode < 500) return CashOutAnswer::Refused;
    return CashOutAnswer::Unanswered;
}

bool GameServerApi::send(std::string address, TextCallback callback) {
    network_.HTTPRequest(address, "GET", std::move(callback));
    // True says only that the request was handed to the network manager; how it went is for the
    // callback to learn.
    return true;
}

bool GameServerApi::sendUserSync(const BaseInfo& info) {
    const std::string& base = session_.dataURL;
    if (base.empty()) return false;
    // The payload is fixed here, so a sync that has to wait its turn still carries the values and
    // time of this call.
    const std::string json = userSyncParam(info, session_.clock().now());
    // Two syncs of a player in flight together may arrive in either order, and
    // the server keeps the last to arrive; so they go in turn.
    network_.HTTPRequestInTurn("user sync " + info.userID, userSyncAddress(base, json), "GET",
                               [](const std::optional<std::string>& text) {
                                   // The callback captures nothing, so it can run after this
                                   // object is gone.
                                   sharedLog().info("网络请求返回数据:" + text.value_or(std::string()));
                               });
    return true;
}

bool GameServerApi::sendCashOut(int money, std::string_view payPalCount, std::string_view tradeID, const BaseInfo& info,
                                TextCallback callback) {
    const std::string& base = session_.dataURL;
    if (base.empty()) return false;
    return send(gameServerAddress(base, CASH_OUT_PATH, cashParam(money, payPalCount, tradeID, info)),
                std::move(callback));
}

bool GameServerApi::sendCashOut(int money, std::string_view payPalCount, const BaseInfo& info, TextCallback callback) {
    // Every call through this overload carries the same trade id, so requests made this way cannot
    // be told apart by it.
    return sendCashOut(money, payPalCount, payload::oldTradeID, info, std::move(callback));
}

bool GameServerApi::requestCashOut(int money, std::string_view payPalCount, std::string_view tradeID,
                                   const BaseInfo& info, std::function<void(CashOutAnswer)> callback) {
    const std::string& base = session_.dataURL;
    if (base.empty()) return false;
    // Uses the request form that reports the status, since cashOutAnswer must tell a refusal from
    // silence. Redirects are not followed, so a 3xx arrives as itself and counts as Unanswered.
    network_.HTTPRequestWithStatus(
        gameServerAddress(base, CASH_OUT_PATH, cashParam(money, payPalCount, tradeID, info)), "GET",
        [callback = std::move(callback)](const HTTPResponse& response) {
            const auto body = response.GetResponseText();
            sharedLog().info("网络请求返回数据:" + body.value_or(std::string()));
            // The callback may be empty; the answer is logged either way.
            if (callback) callback(cashOutAnswer(response.StatusCode(), body));
        },
        /*followRedirects=*/false);
    return true;
}

bool GameServerApi::sendReport(std::string_view title, std::string_view contactInfo, std::string_view report,
                               const BaseInfo& info, TextCallback callback) {
    const std::string& base = session_.dataURL;
    if (base.empty()) return false;
    return send(gameServerAddress(base, REPORT_PATH, reportParam(title, contactInfo, report, info)),
                std::move(callback));
}

bool GameServerApi::sendOrder(const BaseInfo& info, std::string_view item, double money, std::string_view payID,
                              std::string_view payway, int state, TextCallback callback) {
    const std::string& base = session_.dataURL;
    if (base.empty()) return false;
    return send(gameServerAddress(base, ORDER_PATH, orderParam(info, item, money, payID, payway, state)),
                std::move(callback));
}

}  // namespace lollan
