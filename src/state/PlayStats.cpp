/*
 * Counts game events into statistics and carries them to and from one JSON text. apply() counts an
 * event in, stage() hands text() to the store, and load() passes the stored text to read(). The
 * table kCounters ties stored names to members and is walked by both read() and text(), so a
 * counter added there is written and read alike.
 */
#include "state/PlayStats.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/storage/JsonDepth.h"
#include "state/SaveDataManager.h"
#include "state/StoredKeys.h"

namespace lollan {
namespace {

// Counters never wrap: a saturated one stays at the top.
void add(int& counter, int amount) {
    // Amounts below 1 are ignored, so a counter never falls. As counters start at 0 or above, the
    // subtraction in the next line cannot overflow.
    if (amount <= 0) return;
    counter = amount > std::numeric_limits<int>::max() - counter ? std::numeric_limits<int>::max() : counter + amount;
}

// The counters beside levelsWon, each under its stored name, in the order written.
constexpr std::pair<const char*, int PlayStats::*> kCounters[] = {
    {"stars", &PlayStats::stars},           {"words", &PlayStats::words},
    {"bonusWords", &PlayStats::bonusWords}, {"hints", &PlayStats::hints},
    {"timeProps", &PlayStats::timeProps},   {"bossWins", &PlayStats::bossWins},
    {"noHintWins", &PlayStats::noHintWins}, {"perfectWins", &PlayStats::perfectWins},
    {"dailyWins", &PlayStats::dailyWins},   {"bestDailySeconds", &PlayStats::bestDailySeconds},
    {"bestStreak", &PlayStats::bestStreak},
};

}  // namespace

bool PlayStats::hasEarned(std::string_view id) const {
    return std::find(earned.begin(), earned.end(), id) != earned.end();
}

void PlayStats::apply(const GameEvent& e) {
    switch (e.kind) {
        case GameEvent::Kind::WordFound: add(words, 1); break;
        case GameEvent::Kind::HintUsed: add(hints, 1); break;
        case GameEvent::Kind::TimePropUsed: add(timeProps, 1); break;
        case GameEvent::Kind::LevelWon:
            // A mode outside 0 to 2 is counted in slot 0 and never indexes past the array.
            add(levelsWon[e.mode >= 0 && e.mode < kModes ? e.mode : 0], 1);
            add(stars, e.stars);
            add(bonusWords, e.bonusWords);
            if (e.hints == 0) add(noHintWins, 1);
            if (e.stars >= 3) add(perfectWins, 1);
            if (e.level == "BOSS") add(bossWins, 1);
            break;
        case GameEvent::Kind::DailyWon:
            add(dailyWins, 1);
            // Zero stands for no time yet, so the first positive time is taken as it is; after 80,
            // a time of 95 changes nothing.
            if (e.seconds > 0 && (bestDailySeconds == 0 || e.seconds < bestDailySeconds)) bestDailySeconds = e.seconds;
            bestStreak = std::max(bestStreak, e.streak);
            break;
    }
}

// Damage stays local: a field that does not read keeps its zero while the others are still used.
PlayStats PlayStats::read(std::string_view text) {
    PlayStats s;
    if (text.empty()) return s;
    const auto j = parseBoundedJson(text);
    if (!j.is_object()) {
        sharedLog().error("PlayStats: the stored entry does not read; the statistics start afresh");
        return s;
    }
    auto number = [&j](const char* key, int& out) {
        const auto it = j.find(key);
        if (it == j.end()) return;
        // The range is checked as long long first, since 3000000000 would not survive get<int>().
        if (it->is_number_integer() && it->get<long long>() >= 0 &&
            it->get<long long>() <= std::numeric_limits<int>::max())
            out = it->get<int>();
        else sharedLog().error(std::string("PlayStats: ") + key + " is no count; it is left at 0");
    };
    if (const auto it = j.find("levelsWon"); it != j.end() && it->is_array()) {
        // A shorter array leaves the remaining modes at 0, and extra elements are ignored. Unlike
        // the counters below, 3000000000 is capped here and not refused.
        for (int m = 0; m < kModes && m < int(it->size()); ++m)
            if ((*it)[std::size_t(m)].is_number_unsigned())
                s.levelsWon[m] =
                    std::min<long long>((*it)[std::size_t(m)].get<long long>(), std::numeric_limits<int>::max());
    }
    for (const auto& [key, member] : kCounters) number(key, s.*member);
    if (const auto it = j.find("earned"); it != j.end() && it->is_array()) {
        // A repeated id is dropped and its first position kept.
        for (const auto& id : *it)
            if (id.is_string() && !s.hasEarned(id.get<std::string>())) s.earned.push_back(id.get<std::string>());
    }
    return s;
}

PlayStats PlayStats::load(const SaveDataManager& store) {
    const auto it = store.data().find(stored::playStats);
    return it == store.data().end() ? PlayStats{} : read(it->second);
}

std::string PlayStats::text() const {
    nlohmann::ordered_json j;
    // Written out by hand, so it has to grow along with kModes.
    j["levelsWon"] = {levelsWon[0], levelsWon[1], levelsWon[2]};
    for (const auto& [key, member] : kCounters) j[key] = this->*member;
    j["earned"] = earned;
    return j.dump();
}

void PlayStats::stage(SaveDataManager& store) const { store.SetText(stored::playStats, text()); }

}  // namespace lollan
