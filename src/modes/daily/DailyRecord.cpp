/*
 * Converts the daily's stored JSON entry to a record and back, and applies wins to it. Reading
 * starts from the defaults, takes over the fields that read, logs the damaged ones, then restores
 * the order and bounds the other methods rely on. recordWin changes only the record in memory, so
 * a caller loads it, records the win, stages it and leaves the writing to the store's next save.
 */
#include "modes/daily/DailyRecord.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/storage/JsonDepth.h"
#include "state/SaveDataManager.h"
#include "state/StoredKeys.h"

namespace lollan {
namespace {

template <class T>
bool readNumber(const nlohmann::json& j, const char* key, T& out, std::vector<std::string>& damage) {
    // A missing key keeps the default and is not damage; only a value of the wrong type is
    // reported.
    const auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_number_integer()) {
        damage.push_back(std::string(key) + " is not a whole number");
        return false;
    }
    out = it->get<T>();
    return true;
}

}  // namespace

DailyRecord DailyRecord::read(std::string_view text) {
    DailyRecord r;
    if (text.empty()) return r;
    const auto j = parseBoundedJson(text);
    std::vector<std::string> damage;
    if (!j.is_object()) {
        sharedLog().error("DailyPuzzle: the stored entry does not read; the daily starts afresh");
        return r;
    }
    readNumber(j, "streak", r.streak, damage);
    readNumber(j, "bestStreak", r.bestStreak, damage);
    readNumber(j, "lastRewarded", r.lastRewarded, damage);
    readNumber(j, "bestSeconds", r.bestSeconds, damage);
    readNumber(j, "played", r.played, damage);
    if (const auto it = j.find("won"); it != j.end() && it->is_array()) {
        for (const auto& d : *it) {
            if (d.is_number_integer()) r.won.push_back(d.get<long long>());
            else damage.push_back("won holds something that is no day");
        }
    }
    // wonOn and recordWin search this list by halves, so a stored list out of order or with
    // repeats has to be put right first.
    std::sort(r.won.begin(), r.won.end());
    r.won.erase(std::unique(r.won.begin(), r.won.end()), r.won.end());
    r.streak = std::max(0, r.streak);
    // Runs after streak is clamped, so the best is never below the current streak nor below zero.
    r.bestStreak = std::max(r.bestStreak, r.streak);
    r.bestSeconds = std::max(0, r.bestSeconds);
    r.played = std::max(0, r.played);
    for (const auto& d : damage) sharedLog().error("DailyPuzzle: " + d + "; it is left out");
    return r;
}

DailyRecord DailyRecord::load(const SaveDataManager& store) {
    const auto it = store.data().find(stored::dailyPuzzle);
    return it == store.data().end() ? DailyRecord{} : read(it->second);
}

std::string DailyRecord::text() const {
    nlohmann::ordered_json j;
    j["won"] = won;
    j["streak"] = streak;
    j["bestStreak"] = bestStreak;
    j["lastRewarded"] = lastRewarded;
    j["bestSeconds"] = bestSeconds;
    j["played"] = played;
    return j.dump();
}

void DailyRecord::stage(SaveDataManager& store) const { store.SetText(stored::dailyPuzzle, text()); }

bool DailyRecord::wonOn(long long day) const { return std::binary_search(won.begin(), won.end(), day); }

// With lastRewarded 10 and streak 4, day 11 still gives 4 and day 12 gives 0. A clock set back
// makes the difference negative, which keeps the streak.
int DailyRecord::streakOn(long long today) const {
    // Still alive today and yesterday: today's puzzle can carry it on.
    return today - lastRewarded <= 1 ? streak : 0;
}

DailyRecord::Win DailyRecord::recordWin(long long day, long long today, int seconds) {
    Win out;
    ++played;
    // Zero means no time yet, so a win without a measured time must not replace the best.
    if (seconds > 0 && (bestSeconds == 0 || seconds < bestSeconds)) bestSeconds = seconds;
    const bool practice = day != today;
    if (!practice && !wonOn(day)) {
        won.insert(std::upper_bound(won.begin(), won.end(), day), day);
        if (won.size() > kMaxDays) won.erase(won.begin());
    }
    if (practice || day <= lastRewarded) {
        out.streak = streakOn(today);
        return out;
    }
    // With lastRewarded 10 and streak 4, a win on day 11 makes 5 and one on day 13 starts again at
    // 1. The far negative default makes a first win start at 1 too.
    streak = day == lastRewarded + 1 ? streak + 1 : 1;
    bestStreak = std::max(bestStreak, streak);
    lastRewarded = day;
    out.rewarded = true;
    out.streak = streak;
    return out;
}

}  // namespace lollan
