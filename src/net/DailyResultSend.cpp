/*
 * Writes a daily result as JSON, sends it in turn under a lane named after the player, and reads
 * the answer back as a rank. Every check an answer fails gives the same empty optional, so the
 * callback need not tell a missing answer from a malformed one.
 */
#include "net/DailyResultSend.h"

#include <nlohmann/json.hpp>

#include "net/GameServerApi.h"
#include "net/NetworkManager.h"
#include "platform/core/Log.h"
#include "state/Session.h"

namespace lollan {

std::string dailyResultParam(const DailyResultSent& r) {
    // ordered_json keeps the members in the order they are added; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["userId"] = r.userId;
    j["date"] = r.date;
    j["seconds"] = r.seconds;
    j["words"] = r.words;
    j["bonusWords"] = r.bonusWords;
    j["hints"] = r.hints;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<DailyRank> dailyRankAnswer(const std::optional<std::string>& body) {
    if (!body) return std::nullopt;
    // The last argument turns off exceptions: text that is not JSON gives a discarded value, which
    // the is_object test then refuses.
    const auto j = nlohmann::json::parse(*body, nullptr, false);
    if (!j.is_object() || j.size() != 3) return std::nullopt;
    const auto rank = j.find("rank"), of = j.find("of"), percentile = j.find("percentile");
    if (rank == j.end() || of == j.end() || percentile == j.end() || !rank->is_number_integer() ||
        !of->is_number_integer() || !percentile->is_number())
        return std::nullopt;
    DailyRank out{rank->get<int>(), of->get<int>(), percentile->get<double>()};
    // A rank of 3 of 10 at 70 passes, while 3 of 2 or a percentile of 101 gives none.
    if (out.rank < 1 || out.of < out.rank || !(out.percentile >= 0 && out.percentile <= 100)) return std::nullopt;
    return out;
}

bool sendDailyResult(NetworkManager& network, const Session& session, const DailyResultSent& result,
                     std::function<void(std::optional<DailyRank>)> callback) {
    if (session.dataURL.empty()) return false;
    network.HTTPRequestInTurn("daily result " + result.userId,
                              gameServerAddress(session.dataURL, DAILY_RESULT_PATH, dailyResultParam(result)), "GET",
                              [callback = std::move(callback)](const std::optional<std::string>& text) {
                                  sharedLog().info("daily result answer: " + text.value_or(std::string()));
                                  if (callback) callback(dailyRankAnswer(text));
                              });
    return true;
}

}  // namespace lollan
