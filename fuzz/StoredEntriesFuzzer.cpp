// The economy's preference entries: the granted purchase ids and the pending cash-outs.
// The first byte picks the reader, the rest is the entry's text.
#include <set>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "economy/StoredEntries.h"

using namespace lollan;

namespace {

void grantedIds(const std::string& text) {
    const GrantedIds read = readGrantedIds(text);
    LOLLAN_FUZZ_CHECK(std::set<std::string>(read.ids.begin(), read.ids.end()).size() == read.ids.size(),
                      "each id once");
    // Whatever id the text holds as a list element counts as granted, so it is never granted twice.
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_array()) {
        const std::set<std::string> ids(read.ids.begin(), read.ids.end());
        for (const auto& id : list) {
            if (id.is_string()) LOLLAN_FUZZ_CHECK(ids.count(id.get<std::string>()), "a stored id is read");
        }
    }
    const GrantedIds again = readGrantedIds(grantedIdsText(read.ids));
    LOLLAN_FUZZ_CHECK(again.damage.empty() && again.ids == read.ids, "the repaired entry reads back clean and equal");
}

void cashOuts(const std::string& text) {
    const PendingCashOuts read = readPendingCashOuts(text);
    std::set<std::string> trades;
    for (const auto& c : read.list) {
        LOLLAN_FUZZ_CHECK(c.money > 0 && c.money % kCashOutUnit == 0, "an amount the game can take");
        LOLLAN_FUZZ_CHECK(!c.tradeID.empty() && c.tradeID.size() <= 64 && !c.account.empty(), "a request it can send");
        LOLLAN_FUZZ_CHECK(trades.insert(c.tradeID).second, "each trade once");
    }
    const PendingCashOuts again = readPendingCashOuts(pendingCashOutsText(read.list));
    LOLLAN_FUZZ_CHECK(again.damage.empty() && again.list == read.list, "the repaired entry reads back clean and equal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = fuzz::text(data + 1, size - 1);
    if (data[0] & 1) {
        cashOuts(text);
    } else {
        grantedIds(text);
    }
    return 0;
}
