#pragma once
// What a new player name costs.
#include <string>

namespace lollan::rules {

constexpr int kRenamePrice = 100;

// The rename page's price: "100" beside the diamond.
std::string renamePriceLabel();

}  // namespace lollan::rules
