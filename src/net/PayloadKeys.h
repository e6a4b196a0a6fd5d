#pragma once
// Every name the game server reads from a request: the four addresses with their one
// query value, and the members of each payload. The server refuses a request whose
// names differ by one byte, so each is written once, here.
#include <string_view>

namespace lollan {

inline constexpr std::string_view USER_SYNC_PATH = "/GameUser/addUpdateUser?basedata=";
inline constexpr std::string_view CASH_OUT_PATH = "/GameExchange/addUpdateExchange?cash=";
inline constexpr std::string_view REPORT_PATH = "/GameReport/addUpdateReport?report=";
inline constexpr std::string_view ORDER_PATH = "/GameOrder/addUpdateOrder?order=";
inline constexpr std::string_view SAVE_BACKUP_PATH = "/GameUser/saveBackup?backup=";
inline constexpr std::string_view LOAD_BACKUP_PATH = "/GameUser/loadBackup?restore=";

// The name of the query value an address ends with ("basedata" for the user sync).
constexpr std::string_view queryName(std::string_view path) {
    const auto mark = path.rfind('?');
    if (mark == std::string_view::npos || !path.ends_with('=')) return {};
    return path.substr(mark + 1, path.size() - mark - 2);
}

namespace payload {

// Shared by all four.
inline constexpr std::string_view userId = "userId";

// A backup (userId, key, seq, data), and a restore (key).
inline constexpr std::string_view key = "key";
inline constexpr std::string_view seq = "seq";
inline constexpr std::string_view data = "data";

// The user sync.
inline constexpr std::string_view userName = "userName";
inline constexpr std::string_view hp = "hp";
inline constexpr std::string_view diamond = "diamond";
inline constexpr std::string_view cash = "cash";
inline constexpr std::string_view signNum = "signNum";
inline constexpr std::string_view timeNum = "timeNum";
inline constexpr std::string_view vip = "vip";
inline constexpr std::string_view moveAd = "moveAd";

// A cash-out.
inline constexpr std::string_view state = "state";
inline constexpr std::string_view exchangeMoney = "exchangeMoney";
inline constexpr std::string_view payPalCount = "payPalCount";
inline constexpr std::string_view tradeID = "tradeID";
inline constexpr std::string_view dealDes = "dealDes";
inline constexpr std::string_view operate = "operate";
// What older games sent as every cash-out's trade id and as its deal text.
inline constexpr std::string_view oldTradeID = "tradeID123";
inline constexpr std::string_view oldDealDes = "dealDes123";

// A report.
inline constexpr std::string_view contactInfo = "contactInfo";
inline constexpr std::string_view report = "report";
inline constexpr std::string_view title = "title";

// An order ("state" as above).
inline constexpr std::string_view item = "item";
inline constexpr std::string_view money = "money";
inline constexpr std::string_view payID = "payID";
inline constexpr std::string_view payway = "payway";

}  // namespace payload
}  // namespace lollan
