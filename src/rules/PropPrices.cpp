#include "rules/PropPrices.h"

namespace lollan::rules {

const std::vector<PropPrice>& propPrices() {
    // A time prop is half a minute, a hint a whole letter: the hint costs more. Both are
    // a few levels' diamonds, well under the lives refill.
    static const std::vector<PropPrice> prices{
        {PropKind::Time, 8, "Time +1", 120},
        {PropKind::Hint, 9, "Hint +1", 150},
    };
    return prices;
}

const PropPrice& propPrice(PropKind kind) {
    for (const PropPrice& p : propPrices()) {
        if (p.kind == kind) return p;
    }
    return propPrices().front();
}

const PropPrice* propPriceOfItem(int item) {
    for (const PropPrice& p : propPrices()) {
        if (p.item == item) return &p;
    }
    return nullptr;
}

Grant propGrant(PropKind kind) { return kind == PropKind::Time ? Grant{0, 0, 1, 0, 0} : Grant{0, 0, 0, 1, 0}; }

PropPurchase buyProp(BaseInfo& info, PropKind kind) {
    const int price = propPrice(kind).diamonds;
    if (info.diamond < price) return PropPurchase::TooFewDiamonds;
    info.diamond -= price;
    applyGrant(info, propGrant(kind));
    return PropPurchase::Done;
}

std::string propPriceLabel(PropKind kind) { return std::to_string(propPrice(kind).diamonds); }

}  // namespace lollan::rules
