/*
 * Converts between calendar dates and a running count of days or seconds from 1970-01-01, and does
 * the date arithmetic on that count. Adding time goes through toSerialSeconds() and back through
 * fromSerialSeconds(), which clamps to the span between earliest() and latest(). Times are plain
 * local readings in which each day has 86400 seconds. Text from parse() is checked with isValid()
 * before it is returned.
 */
#include "platform/core/time/LocalDateTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace lollan {

namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's civil
// algorithms), valid far beyond any date a save can hold.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first: y = -1 gives era -1
    // and yoe 399, never a negative yoe.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: March 1 gives 0, and February 29 gives 337 + 28 = 365.
    // The -3 wraps in unsigned arithmetic and still comes out right.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the last day of an era, doe = 146096,
    // this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March-based year: day 0 gives y = 1969 and month 1, hence 1970.
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m indexes the table, so it must be 1 to 12.
int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Rounds down where plain division rounds towards zero. For b = 86400, a = -1 gives -1, which
// fromSerialSeconds() turns into 1969-12-31 23:59:59.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Reads minDigits..maxDigits ASCII digits; advances pos.
bool readNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    std::size_t start = pos;
    // Stops at maxDigits even if more digits follow. For "123/" with a maximum of 2 it reads 12,
    // and the caller's expect() then fails on the 3.
    while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) && text[pos] >= '0' &&
           text[pos] <= '9') {
        ++pos;
    }
    if (pos - start < static_cast<std::size_t>(minDigits)) return false;
    auto result = std::from_chars(text.data() + start, text.data() + pos, out);
    return result.ec == std::errc();
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string LocalDateTime::format() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}

// Contains no slash, colon or space, so it fits in a file name, and stamps sort by time:
// 20240305-070809.
std::string LocalDateTime::fileStamp() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text) {
    LocalDateTime v;
    std::size_t pos = 0;
    // Month comes first. Single digits are accepted except in the year, which needs exactly four,
    // and text left over at the end is refused.
    if (!readNumber(text, pos, 1, 2, v.month) || !expect(text, pos, '/') || !readNumber(text, pos, 1, 2, v.day) ||
        !expect(text, pos, '/') || !readNumber(text, pos, 4, 4, v.year) || !expect(text, pos, ' ') ||
        !readNumber(text, pos, 1, 2, v.hour) || !expect(text, pos, ':') || !readNumber(text, pos, 1, 2, v.minute) ||
        !expect(text, pos, ':') || !readNumber(text, pos, 1, 2, v.second) || pos != text.size()) {
        return std::nullopt;
    }
    // The digits alone would let 02/30/2024 through.
    if (!v.isValid()) return std::nullopt;
    return v;
}

bool LocalDateTime::isValid() const {
    // The month is tested before daysInMonth() uses it as an index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Counts from 1: March 1 of a leap year is 60 days after January 1 and gives 61.
int LocalDateTime::dayOfYear() const {
    return static_cast<int>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                            daysFromCivil(year, 1, 1)) +
           1;
}

int LocalDateTime::dayOfWeek() const {
    // 1970-01-01 was a Thursday.
    std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Sunday is 0. The remainder can be as low as -6, so 11 (4 for Thursday plus 7) keeps the sum
    // positive: day 0 gives 4 and day -1 gives 3.
    return static_cast<int>(((days % 7) + 11) % 7);
}

std::int64_t LocalDateTime::toSerialSeconds() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

LocalDateTime LocalDateTime::withinSpan() const {
    if (*this < earliest()) return earliest();
    if (*this > latest()) return latest();
    return *this;
}

LocalDateTime LocalDateTime::fromSerialSeconds(std::int64_t seconds) {
    seconds = std::clamp(seconds, earliest().toSerialSeconds(), latest().toSerialSeconds());
    LocalDateTime v;
    std::int64_t days = floorDiv(seconds, 86400);
    // The floored day count keeps this between 0 and 86399, also before 1970.
    std::int64_t rest = seconds - days * 86400;
    civilFromDays(days, v.year, v.month, v.day);
    v.hour = static_cast<int>(rest / 3600);
    v.minute = static_cast<int>((rest % 3600) / 60);
    v.second = static_cast<int>(rest % 60);
    return v;
}

LocalDateTime LocalDateTime::addSeconds(std::int64_t seconds) const {
    return fromSerialSeconds(toSerialSeconds() + seconds);
}

LocalDateTime LocalDateTime::addDays(std::int64_t days) const { return addSeconds(days * 86400); }

bool LocalDateTime::sameDate(const LocalDateTime& other) const {
    return year == other.year && month == other.month && day == other.day;
}

// Counts changes of date, not full days: from 23:59 to 00:01 the next day is 1, while
// secondsSince() gives 120. Negative if `earlier` is in fact later.
std::int64_t LocalDateTime::datesSince(const LocalDateTime& earlier) const {
    return daysFromCivil(year, unsigned(month), unsigned(day)) -
           daysFromCivil(earlier.year, unsigned(earlier.month), unsigned(earlier.day));
}

std::int64_t LocalDateTime::secondsSince(const LocalDateTime& earlier) const {
    return toSerialSeconds() - earlier.toSerialSeconds();
}

}  // namespace lollan
