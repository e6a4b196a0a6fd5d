#pragma once
// What the desktop's simulated store remembers across runs, as a phone's store does:
// the purchases made and not yet acknowledged by the game. One small JSON file,
// replaced whole at every change so a crash never tears it; a damaged file is moved
// aside (logged) and the purchases that still read stay pending.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/purchases/PurchaseService.h"

namespace lollan {

class Clock;
class Log;

class PendingPurchases {
public:
    static constexpr const char* kFileName = "test-purchases.json";

    // Reads folder/test-purchases.json if it is there; an empty folder keeps the
    // list in memory only. `clock` dates a file moved aside.
    PendingPurchases(std::filesystem::path folder, const Clock& clock, Log& log);

    const std::vector<PurchaseRecord>& list() const { return list_; }
    // Each returns whether the file now holds the list (false is logged; the list
    // in memory has changed all the same).
    bool add(const PurchaseRecord& purchase);
    bool remove(const std::string& transactionId);

private:
    bool write() const;

    Log& log_;
    std::filesystem::path file_;
    std::vector<PurchaseRecord> list_;
};

}  // namespace lollan
