/*
 * Counts how often each item's ad offer was used on one date, and converts that record to and from
 * JSON text. There is no reset step: once the date has passed, usesOn() reports 0 and withUse()
 * starts an empty record. The functions change nothing they are given, so the caller must store
 * what withUse() returns.
 */
#include "economy/AdOfferUses.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

namespace lollan {
namespace {

// A date ahead of today still counts, so turning the clock back does not clear the uses: a record
// of 10 May holds on 9 May and lapses on 11 May.
bool countsOn(const AdOfferUses& uses, const LocalDateTime& today) {
    return uses.date && today.datesSince(*uses.date) <= 0;
}

}  // namespace

AdOfferUses readAdOfferUses(std::string_view text) {
    AdOfferUses out;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        out.damage = "not a JSON object";
        return out;
    }
    const auto date = json.find("date");
    if (date != json.end() && date->is_string()) out.date = LocalDateTime::parse(date->get<std::string>());
    if (!out.date) out.damage = "no readable date";
    const auto used = json.find("used");
    if (used == json.end() || !used->is_object()) {
        if (out.damage.empty()) out.damage = "no \"used\" object";
        return out;
    }
    for (const auto& [key, value] : used->items()) {
        int item = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), item);
        // The whole key must be a number: "12" reads, "12x" does not. A bad entry is noted in
        // `damage` and skipped, and the others are kept.
        if (ec != std::errc() || end != key.data() + key.size() || !value.is_number_integer() ||
            value.get<std::int64_t>() < 0) {
            out.damage = "the count \"" + key + "\" does not read";
            continue;
        }
        const auto count = value.get<std::int64_t>();
        out.used[item] = count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(count);
    }
    return out;
}

std::string adOfferUsesText(const AdOfferUses& uses) {
    nlohmann::ordered_json used = nlohmann::ordered_json::object();
    for (const auto& [item, count] : uses.used) used[std::to_string(item)] = count;
    nlohmann::ordered_json out{{"date", uses.date ? uses.date->format() : std::string()}, {"used", used}};
    return out.dump();
}

int usesOn(const AdOfferUses& uses, int item, const LocalDateTime& today) {
    if (!countsOn(uses, today)) return 0;
    const auto it = uses.used.find(item);
    return it == uses.used.end() ? 0 : it->second;
}

AdOfferUses withUse(const AdOfferUses& uses, int item, const LocalDateTime& today) {
    AdOfferUses out;
    if (countsOn(uses, today)) {
        // Keeps the stored date, which may lie ahead of today, instead of pulling it back.
        out.date = uses.date;
        out.used = uses.used;
    } else {
        out.date = today;
    }
    // A new item starts at 0, so its first use gives 1; at the int limit the count stays put
    // instead of overflowing.
    int& count = out.used[item];
    if (count < std::numeric_limits<int>::max()) ++count;
    return out;
}

}  // namespace lollan
