/*
 * Turns the economy's stored lists into values and back, keeping what can be used from a damaged
 * text and describing the rest in `damage`. The two readers lean opposite ways. readGrantedIds
 * saves as many ids as it can, because a lost id could lead to a second grant, while
 * readPendingCashOuts drops whatever fails a check, because a wrong amount would move money.
 * Neither reader writes or logs anything itself.
 */
#include "economy/StoredEntries.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/storage/JsonDepth.h"
#include "platform/core/storage/JsonText.h"
#include "platform/core/storage/LenientNumber.h"
#include "state/StoredKeys.h"

namespace lollan {
namespace {

constexpr std::size_t kMaxTradeId = 64;

std::string at(std::size_t i) { return "[" + std::to_string(i) + "]"; }

// Bytes that are not valid UTF-8 are replaced in the output; the default handler would throw on
// them.
std::string dumped(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

GrantedIds readGrantedIds(std::string_view text) {
    GrantedIds out;
    std::unordered_set<std::string> seen;
    // Keeps the first appearance of an id and ignores later ones, so the order stays as stored.
    auto add = [&](std::string id) {
        if (seen.insert(id).second) out.ids.push_back(std::move(id));
    };
    const auto list = parseBoundedJson(text);
    if (!list.is_array()) {
        out.damage.push_back(list.is_discarded() ? "does not parse (or is nested too deep)" : "is not a list");
        // The text is no list, so the ids are picked out of the raw text instead.
        for (auto& id : jsonStringsIn(text)) add(std::move(id));
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& id = list[i];
        if (id.is_string()) {
            // Has to be asked before add, which passes over a repeated id silently.
            if (seen.count(id.get<std::string>())) out.damage.push_back(at(i) + " repeats an id");
            add(id.get<std::string>());
            continue;
        }
        // An entry 42 is reported and still kept as the id "42". An object or a list is written
        // back to text and searched for the texts within it.
        out.damage.push_back(at(i) + " is not a text");
        // Whatever it holds may be what an id turned into.
        if (id.is_primitive() && !id.is_null()) add(dumped(id));
        for (auto& inner : jsonStringsIn(dumped(id))) add(std::move(inner));
    }
    return out;
}

std::string grantedIdsText(const std::vector<std::string>& ids) { return dumped(nlohmann::json(ids)); }

PendingCashOuts readPendingCashOuts(std::string_view text) {
    PendingCashOuts out;
    const auto list = parseBoundedJson(text);
    if (!list.is_array()) {
        out.damage.push_back(list.is_discarded() ? "does not parse (or is nested too deep)" : "is not a list");
        return out;
    }
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& c = list[i];
        if (!c.is_object()) {
            out.damage.push_back(at(i) + " is not a cash-out");
            continue;
        }
        for (const auto& [key, value] : c.items()) {
            // An unknown member is only reported; the cash-out itself may still be accepted.
            if (key != stored::tradeID && key != stored::money && key != stored::account)
                out.damage.push_back(at(i) + "." + key + " is not a member");
        }
        CashOutRequest r;
        const auto id = c.find(stored::tradeID);
        const auto money = c.find(stored::money);
        const auto account = c.find(stored::account);
        // Stays NotANumber when the money member is absent, so such an entry fails the number
        // check below.
        NumberRead read = NumberRead::NotANumber;
        if (money != c.end()) read = readInt32(*money, r.money);
        // The checks form one chain, so an entry reports the first that fails and skips the rest.
        // The length is counted in bytes: 64 passes, 65 does not.
        if (id == c.end() || !id->is_string() || id->get_ref<const std::string&>().empty() ||
            id->get_ref<const std::string&>().size() > kMaxTradeId) {
            out.damage.push_back(at(i) + ".tradeID is no trade id; neither sent nor given back");
        } else if (read != NumberRead::Exact && read != NumberRead::FromText) {
            out.damage.push_back(at(i) + ".money is no whole number; neither sent nor given back");
        } else if (r.money <= 0 || r.money % kCashOutUnit != 0) {
            // 30 passes; 25 leaves 5 over, and 0 and -10 are not above zero.
            out.damage.push_back(at(i) + ".money " + std::to_string(r.money) +
                                 " is no cash-out in whole tens; neither sent nor given back");
        } else if (account == c.end() || !account->is_string() || account->get_ref<const std::string&>().empty()) {
            out.damage.push_back(at(i) + ".account is no account; neither sent nor given back");
        } else if (!seen.insert(id->get<std::string>()).second) {
            // An id is noted as seen only after its entry has passed the checks above, so a broken
            // entry does not block a later good one with the same id.
            out.damage.push_back(at(i) + " repeats a trade id; dropped");
        } else {
            if (read == NumberRead::FromText)
                out.damage.push_back(at(i) + ".money written as text, read as the number");
            r.tradeID = id->get<std::string>();
            r.account = account->get<std::string>();
            out.list.push_back(std::move(r));
        }
    }
    return out;
}

std::string pendingCashOutsText(const std::vector<CashOutRequest>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& c : list)
        out.push_back({{stored::tradeID, c.tradeID}, {stored::money, c.money}, {stored::account, c.account}});
    return dumped(out);
}

std::string damageSummary(const std::vector<std::string>& damage) {
    std::string out;
    // Five entries a to e give "a, b, c and 2 more".
    for (std::size_t i = 0; i < damage.size() && i < 3; ++i) out += (i ? ", " : "") + damage[i];
    if (damage.size() > 3) out += " and " + std::to_string(damage.size() - 3) + " more";
    return out;
}

}  // namespace lollan
