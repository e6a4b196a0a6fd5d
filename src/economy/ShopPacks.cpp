/*
 * Holds the price and content table that buying, granting and product registration share, with
 * linear lookups by name or by kind and number. The table is built once and stays constant, so the
 * pointers returned remain valid until the program ends.
 */
#include "economy/ShopPacks.h"

#include <charconv>

namespace lollan {

const std::vector<ShopPack>& shopPacks() {
    using K = ShopPackKind;
    static const std::vector<ShopPack> packs = {
        {"buy1000", K::Diamonds, 0, 9.9, "1000 diamonds", "$9.90", 1000, 0, 0, 0},
        {"buy3600", K::Diamonds, 1, 24.9, "3600 diamonds", "$24.90", 3600, 0, 0, 0},
        {"buy10000", K::Diamonds, 2, 48, "10000 diamonds", "$48.00", 10000, 0, 0, 0},
        {"vip1", K::Vip, 1, 4.9, "VIP for 7 days", "$4.90", 300, 7, 2, 2},
        {"vip2", K::Vip, 2, 9.9, "VIP for 30 days", "$9.90", 720, 30, 4, 4},
        {"vip3", K::Vip, 3, 49.9, "VIP for 180 days", "$49.90", 500, 180, 10, 10},
        {"vip4", K::Vip, 4, 79.9, "VIP for 365 days", "$79.90", 12000, 365, 30, 30},
    };
    return packs;
}

const ShopPack* findShopPack(std::string_view name) {
    for (const auto& p : shopPacks()) {
        if (name == p.name) return &p;
    }
    return nullptr;
}

// Both keys are needed, since numbers repeat between kinds: 1 is the 3600 diamond pack and also
// the 7 day VIP pack.
const ShopPack* findShopPack(ShopPackKind kind, int number) {
    for (const auto& p : shopPacks()) {
        if (p.kind == kind && p.number == number) return &p;
    }
    return nullptr;
}

std::optional<int> offerNumber(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    // The first character is tested because from_chars would accept a minus sign: "item-3" gives
    // none.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Trailing text and values too large for an int are refused, so "item7b" gives none while
    // "item07" gives 7.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace lollan
