// The game server's payload checks: the first byte picks one of the four
// endpoints, the rest is the query value. Whatever is accepted must be within
// the limits the server promises its store.
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "server/Payloads.h"

using namespace lollan;
using namespace lollan::server;

namespace {

// The limit applies to the result of utf8Length, not to size(). memchr covers all size() bytes, so
// a zero byte in the middle is found too. dump() is called only for its check: by default it
// throws on invalid UTF-8, and nothing here catches that, so the run stops.
void checkText(const std::string& text, std::size_t limit, const char* what) {
    LOLLAN_FUZZ_CHECK(utf8Length(text) <= limit, what);
    LOLLAN_FUZZ_CHECK(std::memchr(text.data(), 0, text.size()) == nullptr, what);
    // Valid UTF-8: the store and the console take it as it is.
    nlohmann::json(text).dump();
}

void checkAmount(double amount, const char* what) {
    // Zero and MAX_AMOUNT itself pass; NaN and the infinities do not.
    LOLLAN_FUZZ_CHECK(std::isfinite(amount) && amount >= 0 && amount <= MAX_AMOUNT, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to pick by, and size - 1 would wrap round.
    if (size == 0) return 0;
    const std::string json = fuzz::text(data + 1, size - 1);
    // A first byte of 6 gives 6 % 4 = 2 and goes to parseReport; remainder 3 takes the default
    // branch.
    switch (data[0] % 4) {
        case 0: {
            const auto parsed = parseUserSync(json);
            // A refused payload holds the other alternative, which is a valid outcome and is not
            // checked.
            if (const auto* u = std::get_if<UserSync>(&parsed)) {
                checkText(u->userId, TextLimits::userId, "userId");
                checkText(u->userName, TextLimits::userName, "userName");
                checkAmount(u->cash, "cash");
                LOLLAN_FUZZ_CHECK(u->hp >= 0 && u->diamond >= 0 && u->signNum >= 0 && u->timeNum >= 0, "counts");
                LOLLAN_FUZZ_CHECK(u->vip.empty() || u->vip.size() == 19, "vip");
            }
            break;
        }
        case 1: {
            const auto parsed = parseCashOut(json);
            if (const auto* c = std::get_if<CashOutRequest>(&parsed)) {
                checkText(c->payPalCount, TextLimits::payPalCount, "payPalCount");
                // 10 and 20 pass, 15 leaves 5. The lower bound is needed because 0 and -10 also
                // leave no remainder.
                LOLLAN_FUZZ_CHECK(c->exchangeMoney >= 10 && c->exchangeMoney % 10 == 0, "exchangeMoney");
            }
            break;
        }
        case 2: {
            const auto parsed = parseReport(json);
            if (const auto* r = std::get_if<Report>(&parsed)) {
                checkText(r->report, TextLimits::report, "report");
                checkText(r->title, TextLimits::title, "title");
            }
            break;
        }
        default: {
            const auto parsed = parseOrder(json);
            if (const auto* o = std::get_if<Order>(&parsed)) {
                checkText(o->item, TextLimits::shortText, "item");
                checkAmount(o->money, "money");
                LOLLAN_FUZZ_CHECK(o->state == 0 || o->state == 1, "state");
            }
            break;
        }
    }
    return 0;
}
