#pragma once
// What the store and the VIP panel sell: three diamond packs and four VIP packs for
// money, each a product of the phone's store, and four gifts for a watched ad.
#include <string>
#include <string_view>
#include <vector>

#include "rules/Grants.h"

namespace lollan {

enum class ShopPackKind { Diamonds, Vip };

struct ShopPack {
    const char* name;  // "buy1000" ... "vip4"
    ShopPackKind kind;
    // Diamond packs: the store's ErrorType (0 = 1000, 1 = 3600, 2 = 10000).
    // VIP packs: the pack number 1 to 4.
    int number;
    double price;  // in dollars, reported in the orders
    int diamonds;
    int vipDays;
    int timeProps;
    int hintProps;
};

const std::vector<ShopPack>& shopPacks();
const ShopPack* findShopPack(std::string_view name);
const ShopPack* findShopPack(ShopPackKind kind, int number);

// On the payment sheet: "3600 diamonds", "VIP for 30 days".
std::string packTitle(const ShopPack& pack);
// On the buttons and the sheet: "$24.90".
std::string packPriceLabel(const ShopPack& pack);

}  // namespace lollan

namespace lollan::rules {

// What a pack adds besides VIP days.
Grant packGrant(const ShopPack& pack);

// The store's gifts for a watched ad, by the button's number (item4 to item7).
enum class AdOfferKind { TimeProp, HintProp, Life, WheelSpin };
struct AdOffer {
    int item;
    AdOfferKind kind;
    const char* toast;
};
const std::vector<AdOffer>& adOffers();
// The offer of button `item`; the wheel spin for a number the table does not hold.
const AdOffer& adOffer(int item);
// What the offer adds to the counters (the wheel spin adds none of them).
Grant adOfferGrant(const AdOffer& offer);

// Each offer may be taken this many times a calendar day, VIP or not: a VIP player's
// offers come without the video, and without a limit they would be free without end.
constexpr int kAdOfferDailyLimit = 5;
// The offers left after `usedToday` taken today (never below 0).
int adOffersLeft(int usedToday);
// The offer button's text: "FREE 3/5" (three of five left), "TOMORROW" when none is.
std::string adOfferLabel(int usedToday);

}  // namespace lollan::rules
