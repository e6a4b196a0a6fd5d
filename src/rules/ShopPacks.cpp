/*
 * Keeps two fixed tables, packs sold for money and gifts for a watched ad, and derives lookups,
 * labels and grants from them. The tables are function statics, so the pointers and references
 * handed out stay valid while the game runs.
 */
#include "rules/ShopPacks.h"

#include "rules/Labels.h"

namespace lollan {

const std::vector<ShopPack>& shopPacks() {
    using K = ShopPackKind;
    // Columns follow ShopPack's field order: vip2 costs 9.9 and brings 720 diamonds, 30 days, 4
    // time props and 4 hint props.
    static const std::vector<ShopPack> packs = {
        {"buy1000", K::Diamonds, 0, 9.9, 1000, 0, 0, 0},  {"buy3600", K::Diamonds, 1, 24.9, 3600, 0, 0, 0},
        {"buy10000", K::Diamonds, 2, 48, 10000, 0, 0, 0}, {"vip1", K::Vip, 1, 4.9, 300, 7, 2, 2},
        {"vip2", K::Vip, 2, 9.9, 720, 30, 4, 4},          {"vip3", K::Vip, 3, 49.9, 500, 180, 10, 10},
        {"vip4", K::Vip, 4, 79.9, 12000, 365, 30, 30},
    };
    return packs;
}

const ShopPack* findShopPack(std::string_view name) {
    for (const auto& p : shopPacks()) {
        if (name == p.name) return &p;
    }
    return nullptr;
}

// The number alone is ambiguous: 1 is both buy3600 and vip1, so the kind has to match too.
const ShopPack* findShopPack(ShopPackKind kind, int number) {
    for (const auto& p : shopPacks()) {
        if (p.kind == kind && p.number == number) return &p;
    }
    return nullptr;
}

std::string packTitle(const ShopPack& pack) {
    if (pack.kind == ShopPackKind::Vip) return "VIP for " + std::to_string(pack.vipDays) + " days";
    return std::to_string(pack.diamonds) + " diamonds";
}

std::string packPriceLabel(const ShopPack& pack) { return rules::priceLabel(pack.price); }

}  // namespace lollan

namespace lollan::rules {

// Grant is filled by position: diamonds, cash, time props, hint props, lives.
Grant packGrant(const ShopPack& pack) { return {pack.diamonds, 0, pack.timeProps, pack.hintProps, 0}; }

const std::vector<AdOffer>& adOffers() {
    static const std::vector<AdOffer> offers{
        {4, AdOfferKind::TimeProp, "time prop +1"},
        {5, AdOfferKind::HintProp, "sign prop +1"},
        {6, AdOfferKind::Life, "HP +1"},
        {7, AdOfferKind::WheelSpin, "Wheel +1"},
    };
    return offers;
}

const AdOffer& adOffer(int item) {
    for (const AdOffer& o : adOffers()) {
        if (o.item == item) return o;
    }
    // The fallback is whichever row stands last, so the wheel spin must stay at the end of the
    // table.
    return adOffers().back();
}

Grant adOfferGrant(const AdOffer& offer) {
    switch (offer.kind) {
        case AdOfferKind::TimeProp: return {0, 0, 1, 0, 0};
        case AdOfferKind::HintProp: return {0, 0, 0, 1, 0};
        case AdOfferKind::Life: return {0, 0, 0, 0, 1};
        case AdOfferKind::WheelSpin: break;
    }
    return {};
}

int adOffersLeft(int usedToday) {
    // A count below zero is read as none taken, so the result stays within 0 to 5: 2 taken leave
    // 3, 7 leave 0.
    if (usedToday <= 0) return kAdOfferDailyLimit;
    return usedToday >= kAdOfferDailyLimit ? 0 : kAdOfferDailyLimit - usedToday;
}

std::string adOfferLabel(int usedToday) {
    const int left = adOffersLeft(usedToday);
    if (left == 0) return "TOMORROW";
    return "FREE " + std::to_string(left) + "/" + std::to_string(kAdOfferDailyLimit);
}

}  // namespace lollan::rules
