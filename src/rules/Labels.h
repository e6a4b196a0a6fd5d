#pragma once
// How the panels write amounts and prices, so the scene's texts and the tables agree.
#include <string>

namespace lollan::rules {

// "x160": an amount on a gift.
std::string amountLabel(int amount);
// "$24.90": a price in dollars with its cents.
std::string priceLabel(double dollars);
// "ten": a count in words, as a sentence writes it (digits past twelve).
std::string countWord(int count);

}  // namespace lollan::rules
