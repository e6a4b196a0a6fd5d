#pragma once
// How often each of the store's ad offers was taken on the last date one was, kept in
// the preferences as {"date":"MM/dd/yyyy HH:mm:ss","used":{"4":2,"7":1}}. A new date
// starts every count at 0; a clock set back before that date keeps the counts, so
// turning the clock does not refill the offers.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/time/LocalDateTime.h"
#include "state/StoredKeys.h"

namespace lollan {

inline constexpr const char* kAdOfferUsesKey = stored::adOfferUses;

struct AdOfferUses {
    std::optional<LocalDateTime> date;
    std::map<int, int> used;  // by the offer's button number
    std::string damage;       // what did not read, for the log; empty when all did
};

AdOfferUses readAdOfferUses(std::string_view text);
std::string adOfferUsesText(const AdOfferUses& uses);

// The uses of offer `item` that count on `today`.
int usesOn(const AdOfferUses& uses, int item, const LocalDateTime& today);
// One use of offer `item` on `today`, the other offers' counts of today kept.
AdOfferUses withUse(const AdOfferUses& uses, int item, const LocalDateTime& today);

}  // namespace lollan
