#pragma once
// The two props sold for diamonds: in the store (item8, item9) and from a level's empty
// prop button. One table, so every panel shows the price it charges.
#include <string>
#include <vector>

#include "rules/Grants.h"

namespace lollan::rules {

enum class PropKind { Time, Hint };

struct PropPrice {
    PropKind kind;
    int item;           // the store's button number
    const char* title;  // "Time +1"
    int diamonds;
};

const std::vector<PropPrice>& propPrices();
const PropPrice& propPrice(PropKind kind);
// The price of store button `item`; null for a button that sells no prop.
const PropPrice* propPriceOfItem(int item);
// One prop of the kind.
Grant propGrant(PropKind kind);

enum class PropPurchase { Done, TooFewDiamonds };
// Takes the price from the record's diamonds and adds the prop; with too few diamonds
// the record is left as it is.
PropPurchase buyProp(BaseInfo& info, PropKind kind);

// The price beside the diamond: "120".
std::string propPriceLabel(PropKind kind);

}  // namespace lollan::rules
