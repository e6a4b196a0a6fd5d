#include "server/Records.h"

namespace lollan::server {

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
