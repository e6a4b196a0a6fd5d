#pragma once
// The economy's preference entries, as read back from the player's device, where a
// text may be damaged. Each reader gives what still reads and says what did not (for
// the log); the caller keeps a damaged text aside before the repaired one replaces it.
#include <string>
#include <string_view>
#include <vector>

namespace lollan {

// The purchase desk's lists of transaction ids: a JSON list of texts. A list that does
// not parse still gives every id whole in it: an id a damaged list holds is one that
// was granted, and must not be granted twice.
struct GrantedIds {
    std::vector<std::string> ids;  // in stored order, each once
    std::vector<std::string> damage;
};
GrantedIds readGrantedIds(std::string_view text);
std::string grantedIdsText(const std::vector<std::string>& ids);

// The cash-outs sent and not yet answered: a JSON list of {"tradeID","money","account"}.
// Only a request the game can make is read: a trade id of at most 64 characters (what
// the server takes), an account, an amount in whole tens above 0 (a number written as
// text is read as the number), each trade id once. The rest is neither sent again nor
// given back: its amount could pay out or give back money that was never taken.
inline constexpr int kCashOutUnit = 10;
struct CashOutRequest {
    std::string tradeID;
    int money = 0;
    std::string account;
    friend bool operator==(const CashOutRequest&, const CashOutRequest&) = default;
};
struct PendingCashOuts {
    std::vector<CashOutRequest> list;
    std::vector<std::string> damage;
};
PendingCashOuts readPendingCashOuts(std::string_view text);
std::string pendingCashOutsText(const std::vector<CashOutRequest>& list);

// The first few lines of `damage`, for one log line.
std::string damageSummary(const std::vector<std::string>& damage);

}  // namespace lollan
