/*
 * Formats UTC times and maps cash-out decisions to and from the words stored in the database; a
 * changed word would make rows already stored read back as pending.
 */
#include "server/Records.h"

#include <ctime>

namespace lollan::server {

std::string formatUtc(Seconds at, const char* format) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    // strftime returns 0 when the text does not fit in the 64 bytes, which gives an empty string.
    return std::string(buf, std::strftime(buf, sizeof buf, format, &tm));
}

const char* toText(CashOutStatus status) {
    switch (status) {
        case CashOutStatus::Pending: return "pending";
        case CashOutStatus::Approved: return "approved";
        case CashOutStatus::Rejected: return "rejected";
    }
    return "pending";
}

CashOutStatus cashOutStatusFromText(const std::string& text) {
    if (text == "approved") return CashOutStatus::Approved;
    if (text == "rejected") return CashOutStatus::Rejected;
    return CashOutStatus::Pending;
}

}  // namespace lollan::server
