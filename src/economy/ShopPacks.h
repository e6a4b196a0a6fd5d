#pragma once
// The packs the store and the VIP panel sell (rules/ShopPacks.h), how their buttons are
// named, and the VIP perk both panels show.
#include <optional>
#include <string>
#include <string_view>

#include "rules/ShopPacks.h"

namespace lollan {

// The number after `prefix` in a button's name ("item7" -> 7), or none when the rest
// of the name is not a plain decimal number that fits.
std::optional<int> offerNumber(std::string_view name, std::string_view prefix);

// What VIP adds to every sign-in, as the store and the VIP panel say it.
std::string vipBonusLine();

}  // namespace lollan
