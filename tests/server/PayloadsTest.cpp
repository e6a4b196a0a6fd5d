// The server reads exactly what the game's payload builders write, and refuses
// everything else whole.
#include "server/Payloads.h"

#include <gtest/gtest.h>

#include "net/GameServerApi.h"

namespace lollan::server {
namespace {

// Holds the server's parsers to the game's own payload builders: what a builder writes is handed
// straight to the matching parser and compared field by field, with no HTTP or store between.
// Hand-written JSON then tries the edges. A parser returns either the filled struct or a string
// with the reason for refusal, and the tests tell the two apart by which one the variant holds.
// The fixed date lets the expected VIP end be written out as text.
const LocalDateTime kNow{2026, 12, 30, 22, 15, 0};

// A player whose values are awkward to carry: quotes, an ampersand, a hash and two non-Latin
// scripts in the name. Some fields change names on the way: coin arrives as cash, sign_Prop as
// signNum and addTime_Prop as timeNum.
BaseInfo player() {
    BaseInfo info(kNow);
    info.userID = "dev-1";
    info.userName = R"(Ann "the" Great & co #1 李雷 Ярослава)";
    info.hp = 15;
    info.diamond = 360;
    // In a double this sum is 0.30000000000000004. It must not be refused for having more than two
    // decimals.
    info.coin = 0.1 + 0.2;
    info.sign_Prop = 10;
    info.addTime_Prop = 7;
    info.vipLeftTime = 3;
    return info;
}

// On a refusal it records the reason as a failure and hands back an empty T, so the test goes on
// to its other payloads instead of stopping on an exception from std::get. T therefore needs a
// default constructor.
template <class T>
T accepted(const Parsed<T>& parsed) {
    if (auto* why = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << "refused: " << *why;
        return T{};
    }
    return std::get<T>(parsed);
}

TEST(PayloadsTest, ReadsWhatTheGameWrites) {
    const BaseInfo info = player();
    const UserSync u = accepted(parseUserSync(lollan::userSyncParam(info, kNow)));
    EXPECT_EQ(u.userId, "dev-1");
    EXPECT_EQ(u.userName, info.userName);
    EXPECT_EQ(u.hp, 15);
    EXPECT_EQ(u.diamond, 360);
    EXPECT_DOUBLE_EQ(u.cash, 0.3);
    EXPECT_EQ(u.signNum, 10);
    EXPECT_EQ(u.timeNum, 7);
    // Three days from 30 December 2026 is 2 January 2027, written month first with the time of day
    // kept. The start date was picked so that the month and the year both roll over.
    EXPECT_EQ(u.vip, "01/02/2027 22:15:00");
    EXPECT_EQ(u.moveAd, "");

    const CashOutRequest c = accepted(parseCashOut(lollan::cashParam(30, "pay me+now@example.com", info)));
    EXPECT_EQ(c.exchangeMoney, 30);
    EXPECT_EQ(c.payPalCount, "pay me+now@example.com");
    EXPECT_EQ(c.tradeID, "tradeID123");
    EXPECT_EQ(c.dealDes, "dealDes123");

    // The line break and the quotes have to be escaped by the builder and restored by the parser,
    // as a raw line break inside a JSON string is not valid.
    const Report r =
        accepted(parseReport(lollan::reportParam("Bug \"7\"", "me@x.org", "It froze\nafter #3 & 钻石", info)));
    EXPECT_EQ(r.title, "Bug \"7\"");
    EXPECT_EQ(r.contactInfo, "me@x.org");
    EXPECT_EQ(r.report, "It froze\nafter #3 & 钻石");

    const Order o = accepted(parseOrder(lollan::orderParam(info, lollan::diamondOrderItem(3600), 24.9, "", "", 1)));
    EXPECT_EQ(o.item, "3600钻石");
    EXPECT_DOUBLE_EQ(o.money, 24.9);
    EXPECT_EQ(o.state, 1);
    EXPECT_FALSE(o.isTest());
    EXPECT_TRUE(accepted(parseOrder(lollan::orderParam(info, "VIP2", 9.9, "vip2", "test", 0))).isTest());
}

TEST(PayloadsTest, RefusesAnythingElseWhole) {
    // A valid sync without its userId, so a row can leave the id out, empty it, repeat it or give
    // it the wrong type.
    const std::string sync =
        R"("userName":"Ann","hp":15,"diamond":360,"cash":0.5,"signNum":1,"timeNum":1,"vip":"","moveAd":"")";
    // One character over the limit, the smallest name that must be refused.
    const std::string longName(TextLimits::userName + 1, 'n');
    // Exactly as many characters as the limit allows, but three times as many bytes in UTF-8. It
    // must pass, which fixes the limit as one on characters, not bytes.
    const std::string longChinese = [] {
        std::string s;
        for (std::size_t i = 0; i < TextLimits::userName; ++i) s += "李";
        return s;
    }();
    // An empty why marks a row that must be accepted; otherwise it is a piece of the expected
    // reason. Near pairs show where the lines lie: 02/29 fails in 2027 but passes in the leap year
    // 2028. 2147483648 is one past the largest 32-bit int and is out of range, while twenty nines
    // do not fit even 64 bits and are refused as not whole. 1e400 is beyond a double, so the JSON
    // itself is rejected.
    const struct {
        std::string json;
        const char* why;
    } userCases[] = {
        {"", "not valid JSON"},
        {"[1]", "not a JSON object"},
        {"{\"userId\":\"a\"," + sync + "}", ""},  // the one that passes: the rows below each break it once
        {"{" + sync + "}", "missing userId"},
        {"{\"userId\":\"\"," + sync + "}", "userId is empty"},
        {"{\"userId\":\"a\"," + sync + ",\"extra\":1}", "unexpected member"},
        {"{\"userId\":\"a\",\"userId\":\"b\"," + sync + "}", "appears twice"},
        {"{\"userId\":7," + sync + "}", "userId must be a string"},
        {R"({"userId":"a","userName":"Ann","hp":-1,"diamond":360,"cash":0.5,"signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "hp is out of range"},
        {R"({"userId":"a","userName":"Ann","hp":1.5,"diamond":360,"cash":0.5,"signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "hp must be a whole number"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":2147483648,"cash":0.5,"signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "diamond is out of range"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":99999999999999999999,"cash":0.5,"signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "diamond must be a whole number"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":0.125,"signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "more than two decimals"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":-0.5,"signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "cash is out of range"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":1e400,"signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "not valid JSON"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":"5","signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "cash must be a number"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":5,"signNum":1,"timeNum":1,"vip":"13/01/2027 10:00:00","moveAd":""})",
         "vip is not a date"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":5,"signNum":1,"timeNum":1,"vip":"02/30/2027 10:00:00","moveAd":""})",
         "vip is not a date"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":5,"signNum":1,"timeNum":1,"vip":"02/29/2027 10:00:00","moveAd":""})",
         "vip is not a date"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":5,"signNum":1,"timeNum":1,"vip":"04/31/2027 10:00:00","moveAd":""})",
         "vip is not a date"},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":5,"signNum":1,"timeNum":1,"vip":"02/29/2028 10:00:00","moveAd":""})",
         ""},
        {R"({"userId":"a","userName":"Ann","hp":1,"diamond":1,"cash":5,"signNum":1,"timeNum":1,"vip":"12/31/9999 23:59:59","moveAd":""})",
         ""},
        {R"({"userId":"a","userName":"A\u0000n","hp":1,"diamond":1,"cash":5,"signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "holds a NUL"},
        {R"({"userId":"a","userName":"\ud800","hp":1,"diamond":1,"cash":5,"signNum":1,"timeNum":1,"vip":"","moveAd":""})",
         "not valid JSON"},
        {"{\"userId\":\"a\",\"userName\":\"bad\xff\",\"hp\":1,\"diamond\":1,\"cash\":5,\"signNum\":1,\"timeNum\":1,"
         "\"vip\":\"\",\"moveAd\":\"\"}",
         "not valid JSON"},
        {"{\"userId\":\"a\",\"userName\":\"" + longName +
             "\",\"hp\":1,\"diamond\":1,\"cash\":5,\"signNum\":1,\"timeNum\":1,\"vip\":\"\",\"moveAd\":\"\"}",
         "userName is longer"},
        {"{\"userId\":\"a\",\"userName\":\"" + longChinese +
             "\",\"hp\":1,\"diamond\":1,\"cash\":5,\"signNum\":1,\"timeNum\":1,\"vip\":\"\",\"moveAd\":\"\"}",
         ""},
    };
    for (const auto& c : userCases) {
        SCOPED_TRACE(c.json);
        const auto parsed = parseUserSync(c.json);
        // Handled apart because searching for an empty string succeeds in any text, so such a row
        // would otherwise pass on any refusal.
        if (*c.why == '\0') {
            EXPECT_TRUE(std::holds_alternative<UserSync>(parsed));
        } else {
            // Has to be an ASSERT: std::get on the next line would throw if the payload had been
            // accepted.
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
            EXPECT_NE(std::get<std::string>(parsed).find(c.why), std::string::npos) << std::get<std::string>(parsed);
        }
    }

    // Rows for the other three parsers, all to be refused. 25 fails as not whole tens, while 0 is
    // a multiple of ten and fails on range instead. 4.99999 is refused, not rounded to 5.00.
    const struct {
        std::string json;
        const char* why;
    } otherCases[] = {
        {R"({"userId":"a","state":0,"exchangeMoney":25,"payPalCount":"p","tradeID":"t","dealDes":"d","operate":0})",
         "whole tens"},
        {R"({"userId":"a","state":0,"exchangeMoney":0,"payPalCount":"p","tradeID":"t","dealDes":"d","operate":0})",
         "out of range"},
        {R"({"userId":"a","state":1,"exchangeMoney":10,"payPalCount":"p","tradeID":"t","dealDes":"d","operate":0})",
         "state is out of range"},
        {R"({"userId":"a","state":0,"exchangeMoney":10,"payPalCount":"p","tradeID":"","dealDes":"d","operate":0})",
         "tradeID is empty"},
        {R"({"userId":"a","contactInfo":"","report":"r","title":"t"})", "contactInfo is empty"},
        {R"({"userId":"a","contactInfo":"c","report":"r"})", "missing title"},
        {R"({"userId":"a","item":"VIP1","money":4.9,"payID":"vip1","payway":"","state":2})", "state is out of range"},
        {R"({"userId":"a","item":"VIP1","money":4.99999,"payID":"vip1","payway":"","state":1})",
         "more than two decimals"},
    };
    for (const auto& c : otherCases) {
        SCOPED_TRACE(c.json);
        std::string why;
        // The parser is picked by a member name found in the text: exchangeMoney means a cash-out,
        // contactInfo a report, and what is left goes to the order parser. A new row must keep its
        // marker, so a report without contactInfo cannot be tested here. If a row is accepted,
        // std::get throws and the test fails.
        if (c.json.find("exchangeMoney") != std::string::npos) why = std::get<std::string>(parseCashOut(c.json));
        else if (c.json.find("contactInfo") != std::string::npos) why = std::get<std::string>(parseReport(c.json));
        else why = std::get<std::string>(parseOrder(c.json));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace lollan::server
