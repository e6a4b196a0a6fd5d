#pragma once
// The daily puzzle's result to the game server, and what its answer says: the rank
// among the date's players. Results go one at a time on their own lane of the in-turn
// requests: sharing the user syncs' lane would let a newer sync replace a waiting
// result (or the other way round), and a result replaced is never sent.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lollan {

class NetworkManager;
class Session;

inline constexpr std::string_view DAILY_RESULT_PATH = "/GameDaily/addDailyResult?daily=";

struct DailyResultSent {
    std::string userId;
    std::string date;  // "2027-01-05"
    int seconds = 0;
    int words = 0;
    int bonusWords = 0;
    int hints = 0;
};

struct DailyRank {
    int rank = 0;
    int of = 0;
    double percentile = 0;
    friend bool operator==(const DailyRank&, const DailyRank&) = default;
};

std::string dailyResultParam(const DailyResultSent& result);
// The server's {"rank":n,"of":m,"percentile":p}; none for anything else.
std::optional<DailyRank> dailyRankAnswer(const std::optional<std::string>& body);

// False, sending nothing, when the session has no dataURL. The callback runs once on a
// network thread, with the rank or none (no answer, or one that does not read).
bool sendDailyResult(NetworkManager& network, const Session& session, const DailyResultSent& result,
                     std::function<void(std::optional<DailyRank>)> callback);

}  // namespace lollan
