#pragma once
// A wall-clock reading in local time, without a zone: what the player's records
// store and compare. Arithmetic treats every day as 86400 seconds, which is what
// "days since" and cooldown checks on a device mean.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lollan {

struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    // "MM/dd/yyyy HH:mm:ss", 24-hour, whatever the process locale is.
    std::string format() const;
    // Accepts the form above (one or two digits for the fields other than the
    // year); nullopt for anything else, including impossible dates.
    static std::optional<LocalDateTime> parse(std::string_view text);

    // "yyyyMMdd-HHmmss", for file names.
    std::string fileStamp() const;

    int dayOfYear() const;  // 1..366
    int dayOfWeek() const;  // 0 = Sunday

    LocalDateTime addSeconds(std::int64_t seconds) const;
    LocalDateTime addDays(std::int64_t days) const;
    // Seconds from `earlier` to this one (negative when this is earlier).
    std::int64_t secondsSince(const LocalDateTime& earlier) const;

    // Calendar dates only, the time of day ignored: whether both fall on the same
    // date, and how many dates lie from `earlier`'s to this one's (1 from 31 Dec
    // 23:59 to 1 Jan 00:00; negative when this date is before `earlier`'s). For
    // "a new day has begun" tests, which a 24-hour difference gets wrong.
    bool sameDate(const LocalDateTime& other) const;
    std::int64_t datesSince(const LocalDateTime& earlier) const;

    // Seconds since 1970-01-01 00:00:00 of the same (zone-less) calendar.
    std::int64_t toSerialSeconds() const;
    static LocalDateTime fromSerialSeconds(std::int64_t seconds);

    bool isValid() const;

    // The span a stored date can hold (four-digit years). Arithmetic stops at its ends,
    // and a reading outside it is taken as the nearest end.
    static LocalDateTime earliest() { return {1, 1, 1, 0, 0, 0}; }
    static LocalDateTime latest() { return {9999, 12, 31, 23, 59, 59}; }
    LocalDateTime withinSpan() const;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace lollan
