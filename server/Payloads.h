#pragma once
// Strict reading of the four payloads. Nothing the game sends is trusted: a
// payload is one JSON object with exactly the expected members, each of its
// type, texts valid UTF-8 within their length limits, numbers in range. Anything
// else is refused whole with a short reason for the 400 answer.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "server/Records.h"

namespace lollan::server {

// Longest texts accepted, in characters.
struct TextLimits {
    static constexpr std::size_t userId = 128;
    static constexpr std::size_t userName = 100;
    static constexpr std::size_t contactInfo = 200;
    static constexpr std::size_t title = 200;
    static constexpr std::size_t report = 4000;
    static constexpr std::size_t payPalCount = 254;
    static constexpr std::size_t shortText = 64;  // trade ids, items, pay ids, and the like
    // A long game backs up in about 3 KB, every level played with three years of daily
    // puzzles and every achievement in about 7.6 KB; the address holds at most 12 KB.
    static constexpr std::size_t backupData = 10000;
};

// Highest cash balance or order price a payload may carry; far above anything
// the game can reach, it only keeps absurd numbers out of the books.
inline constexpr double MAX_AMOUNT = 1e9;

template <class T>
using Parsed = std::variant<T, std::string>;  // the record, or why it was refused

Parsed<UserSync> parseUserSync(std::string_view json);
Parsed<CashOutRequest> parseCashOut(std::string_view json);
Parsed<Report> parseReport(std::string_view json);
Parsed<Order> parseOrder(std::string_view json);
// saveBackup's {userId, key, seq, data} and loadBackup's {key}, the key alone.
Parsed<BackupSave> parseBackupSave(std::string_view json);
Parsed<BackupRestore> parseBackupRestore(std::string_view json);

// Largest seq a backup may carry: a whole number every JSON reader holds exactly.
inline constexpr std::int64_t kMaxBackupSeq = 9007199254740991;
Parsed<DailyResult> parseDailyResult(std::string_view json);

// Characters (code points) of valid UTF-8 text.
std::size_t utf8Length(std::string_view text);

}  // namespace lollan::server
