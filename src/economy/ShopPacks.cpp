/*
 * Reads the offer number out of a shop button's name and words the VIP sign-in perk for the panels
 * that show it.
 */
#include "economy/ShopPacks.h"

#include <charconv>

#include "rules/DailyTrack.h"

namespace lollan {

std::optional<int> offerNumber(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    // from_chars would accept a minus sign, so "item-7" is turned away here.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "item7x" stops short of the end and "item99999999999" overflows int; both give none.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string vipBonusLine() { return std::to_string(rules::kVipSignInBonus) + " extra diamonds with every daily gift"; }

}  // namespace lollan
