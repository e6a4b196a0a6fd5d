// The game server payloads, round trip: built from any record and texts,
// percent-encoded into the address, decoded and parsed again, every member
// must come back as the builder was given it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

#include "FuzzSupport.h"
#include "net/GameServerApi.h"
#include "net/UrlText.h"
#include "state/NumberFormat.h"

using namespace lollan;

namespace {

// Gives 0 to 15 for a digit and -1 for everything else. Lower-case a to f count as everything
// else, so an escape such as %2f fails the check in percentDecode.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What the server does with the query value; only our own encoding is accepted.
std::string percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // The length test comes first and keeps both digit reads inside the text: for "%4" at i =
        // 0, 0 + 2 < 2 is false and the run stops before text[2] is touched.
        LOLLAN_FUZZ_CHECK(i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0,
                          "every escape has two upper-case hex digits");
        // %2F gives 2 * 16 + 15 = 47, the slash.
        out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
        // Leaves i on the second digit; the loop's own step then moves past the escape.
        i += 2;
    }
    return out;
}

// The text as the wire carries it: backslashes gone, invalid UTF-8 replaced.
std::string onTheWire(const std::string& text) {
    // The cleaned text is set between quotes and parsed, so its escapes turn back into characters.
    // Text that does not form a valid JSON string makes parse throw, which ends the run too.
    return nlohmann::json::parse("\"" + jsonTextValue(text) + "\"").get<std::string>();
}

// Takes one payload through building, splitting, decoding and parsing, and returns the parsed
// object for the caller to compare member by member.
nlohmann::json throughTheAddress(std::string_view path, const std::string& json) {
    const std::string base = "http://127.0.0.1:8080";
    const std::string address = gameServerAddress(base, path, json);
    // rfind with position 0 is a prefix test. It has to hold before the substr below, which cuts
    // by length alone.
    LOLLAN_FUZZ_CHECK(address.rfind(base + std::string(path), 0) == 0, "the address starts with base and path");
    const std::string query = address.substr(base.size() + path.size());
    // '?' and '=' are refused here too, so any that the address needs must already be part of
    // path.
    LOLLAN_FUZZ_CHECK(query.find_first_of("&#?= \"\\") == std::string::npos, "the value is one query value");
    const std::string decoded = percentDecode(query);
    LOLLAN_FUZZ_CHECK(decoded == json, "decoding gives the JSON back");
    // With exceptions off a bad text gives a discarded value, which is no object, so the next
    // check reports it.
    const auto parsed = nlohmann::json::parse(decoded, nullptr, false);
    LOLLAN_FUZZ_CHECK(parsed.is_object(), "every payload is a JSON object");
    return parsed;
}

}  // namespace

// The order of the Consume calls decides which input bytes become which value; moving one changes
// what a stored input means.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    BaseInfo info(LocalDateTime{2026, 12, 30, 22, 15, 0});
    info.userID = in.ConsumeRandomLengthString(64);
    info.userName = in.ConsumeRandomLengthString(64);
    info.hp = in.ConsumeIntegral<int>();
    info.diamond = in.ConsumeIntegral<int>();
    info.coin = in.ConsumeFloatingPoint<double>();
    info.sign_Prop = in.ConsumeIntegral<int>();
    info.addTime_Prop = in.ConsumeIntegral<int>();
    info.vipLeftTime = in.ConsumeIntegralInRange<int>(0, 3650);
    const std::string text1 = in.ConsumeRandomLengthString(128);
    const std::string text2 = in.ConsumeRandomLengthString(128);
    const double money = in.ConsumeFloatingPoint<double>();
    const int state = in.ConsumeIntegral<int>();
    // Takes all that is left, so it must stay the last one read.
    const std::string text3 = in.ConsumeRemainingBytesAsString();

    const auto sync = throughTheAddress(USER_SYNC_PATH, userSyncParam(info, LocalDateTime{2026, 12, 30, 22, 15, 0}));
    // Compared with the cleaned text, since the builder does not carry backslashes or invalid
    // UTF-8 as given.
    LOLLAN_FUZZ_CHECK(sync["userId"] == onTheWire(info.userID), "userId round trip");
    LOLLAN_FUZZ_CHECK(sync["userName"] == onTheWire(info.userName), "userName round trip");
    LOLLAN_FUZZ_CHECK(sync["hp"] == info.hp && sync["diamond"] == info.diamond, "counts round trip");
    LOLLAN_FUZZ_CHECK(sync["signNum"] == info.sign_Prop && sync["timeNum"] == info.addTime_Prop, "props round trip");
    if (std::isfinite(info.coin)) {
        LOLLAN_FUZZ_CHECK(sync["cash"].is_number(), "cash is a number");
        const double cash = sync["cash"].get<double>();
        // The tolerance is relative: a coin of 1000 may be off by 1e-11, and 0 must come back
        // exactly.
        LOLLAN_FUZZ_CHECK(std::fabs(cash - info.coin) <= std::fabs(info.coin) * 1e-14, "cash within 15 digits");
    }

    const int amount = cashOutAmount(info.coin);
    // Below 2e9 the amount and amount + 10 both fit an int. The rounding goes down: 57.3 gives 50,
    // and -3 must give -10, because 0 would exceed it. Larger coins skip this property, but their
    // amount still goes through the payload below.
    if (std::isfinite(info.coin) && std::fabs(info.coin) < 2e9) {
        LOLLAN_FUZZ_CHECK(amount % 10 == 0 && amount <= info.coin && amount + 10 > info.coin, "a whole multiple of 10");
    }
    const auto cash = throughTheAddress(CASH_OUT_PATH, cashParam(amount, text1, info));
    LOLLAN_FUZZ_CHECK(cash["exchangeMoney"] == amount && cash["payPalCount"] == onTheWire(text1),
                      "cash-out round trip");

    const auto report = throughTheAddress(REPORT_PATH, reportParam(text1, text2, text3, info));
    LOLLAN_FUZZ_CHECK(report["title"] == onTheWire(text1) && report["contactInfo"] == onTheWire(text2) &&
                          report["report"] == onTheWire(text3),
                      "report round trip");

    const auto order = throughTheAddress(ORDER_PATH, orderParam(info, text1, money, text2, text3, state));
    LOLLAN_FUZZ_CHECK(order["item"] == onTheWire(text1) && order["state"] == state, "order round trip");
    if (std::isfinite(money)) {
        LOLLAN_FUZZ_CHECK(std::fabs(order["money"].get<double>() - money) <= std::fabs(money) * 1e-14,
                          "money within 15 digits");
    }

    // The user sync address has every backslash removed, its own escapes survive.
    const std::string syncAddress =
        userSyncAddress("http://h", userSyncParam(info, LocalDateTime{2026, 12, 30, 22, 15, 0}));
    LOLLAN_FUZZ_CHECK(syncAddress.find('\\') == std::string::npos, "no backslash in the user sync address");
    return 0;
}
