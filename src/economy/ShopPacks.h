#pragma once
// What the store and the VIP panel sell for money: three diamond packs and four VIP
// packs, each a product of the phone's store (named as the pack unless the settings
// rename it), with the price the orders report.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lollan {

enum class ShopPackKind { Diamonds, Vip };

struct ShopPack {
    const char* name;  // "buy1000" ... "vip4"
    ShopPackKind kind;
    // Diamond packs: the store's ErrorType (0 = 1000, 1 = 3600, 2 = 10000).
    // VIP packs: the pack number 1 to 4.
    int number;
    double price;           // reported in the orders
    const char* title;      // on the payment sheet
    const char* priceText;  // on the buttons and the sheet
    int diamonds;
    int vipDays;
    int timeProps;
    int hintProps;
};

const std::vector<ShopPack>& shopPacks();
const ShopPack* findShopPack(std::string_view name);
const ShopPack* findShopPack(ShopPackKind kind, int number);

// The number after `prefix` in a button's name ("item7" -> 7), or none when the rest
// of the name is not a plain decimal number that fits.
std::optional<int> offerNumber(std::string_view name, std::string_view prefix);

}  // namespace lollan
