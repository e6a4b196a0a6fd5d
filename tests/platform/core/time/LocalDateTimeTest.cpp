/*
 * Pins down a calendar date and time: its fixed month-first text, the strict reading of that text,
 * and arithmetic over days and seconds. format() and parse() are checked as inverses, and
 * fileStamp() gives the sortable form used in file names. The clocks return the same type;
 * FakeClock is moved by hand, while SystemClock is only checked for a plausible date.
 */
#include "platform/core/time/LocalDateTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "platform/core/time/Clock.h"

namespace lollan {
namespace {

// The time defaults to midnight, so dt(2027, 1, 1) is the first second of that year.
LocalDateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return LocalDateTime{y, mo, d, h, mi, s}; }

TEST(LocalDateTime, FormatsMonthFirstWithTwoDigitFields) {
    struct Case {
        LocalDateTime value;
        const char* text;
        const char* stamp;
    } cases[] = {
        {dt(2026, 12, 23, 2, 5, 9), "12/23/2026 02:05:09", "20261223-020509"},
        {dt(2024, 1, 2, 23, 59, 59), "01/02/2024 23:59:59", "20240102-235959"},
        {dt(999, 3, 4, 0, 0, 0), "03/04/0999 00:00:00", "09990304-000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.format(), c.text);
        EXPECT_EQ(c.value.fileStamp(), c.stamp);
        // Reading the text back must give the same value, including the year 999, which is padded
        // to "0999".
        EXPECT_EQ(LocalDateTime::parse(c.text), c.value) << c.text;
    }
}

TEST(LocalDateTime, FormatIgnoresTheProcessLocale) {
    // Whatever locales the machine has, the text must not change with them.
    const LocalDateTime value = dt(2026, 7, 4, 18, 30, 0);
    const std::string expected = "07/04/2026 18:30:00";
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ar_SA.UTF-8", "C.UTF-8", "C"}) {
        // A locale this machine lacks is skipped. "C" exists everywhere, so the checks run at
        // least once.
        if (!std::setlocale(LC_ALL, name)) continue;
        try {
            // setlocale() covers the C functions and this line the default of new C++ streams. The
            // constructor throws for an unknown name, and the checks then go on with the C side
            // alone switched.
            std::locale::global(std::locale(name));
        } catch (const std::runtime_error&) {}
        EXPECT_EQ(value.format(), expected) << name;
        EXPECT_EQ(LocalDateTime::parse(expected), value) << name;
    }
    // Both settings belong to the whole process and would leak into later tests if they were not
    // put back.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
}

TEST(LocalDateTime, ParseRejectsOtherForms) {
    // Day limits depend on month and year: 02/29 is refused for 2025 and accepted for 2024 below.
    // The " PM" case shows that text left over after a full match is refused too.
    for (const char* text :
         {"", "2026-12-23 02:05:09", "12/23/2026", "12/23/2026 02:05", "13/01/2026 00:00:00", "02/30/2026 00:00:00",
          "02/29/2025 00:00:00", "12/23/2026 24:00:00", "12/23/2026 02:60:00", "12/23/26 02:05:09",
          "12/23/2026 02:05:09 PM", "12/23/2026T02:05:09", "1a/23/2026 02:05:09"}) {
        EXPECT_FALSE(LocalDateTime::parse(text).has_value()) << text;
    }
    // Reading is looser than writing: one-digit fields are accepted, although format() pads them
    // to two.
    EXPECT_EQ(LocalDateTime::parse("2/9/2024 3:04:05"), dt(2024, 2, 9, 3, 4, 5));
    EXPECT_EQ(LocalDateTime::parse("02/29/2024 00:00:00"), dt(2024, 2, 29));
}

TEST(LocalDateTime, CalendarArithmetic) {
    EXPECT_EQ(dt(2026, 1, 1).dayOfYear(), 1);
    EXPECT_EQ(dt(2026, 12, 31).dayOfYear(), 365);
    EXPECT_EQ(dt(2024, 12, 31).dayOfYear(), 366);
    // 31 days of January, 29 of February in a leap year, and 1 make 61.
    EXPECT_EQ(dt(2024, 3, 1).dayOfYear(), 61);
    EXPECT_EQ(dt(2026, 12, 23).dayOfWeek(), 3);  // a Wednesday
    // Sunday counts as 0, so this Thursday gives 4.
    EXPECT_EQ(dt(1970, 1, 1).dayOfWeek(), 4);

    EXPECT_EQ(dt(2026, 12, 31, 23, 59, 59).addSeconds(1), dt(2027, 1, 1));
    EXPECT_EQ(dt(2024, 2, 28, 12).addDays(1), dt(2024, 2, 29, 12));
    EXPECT_EQ(dt(2024, 3, 1).addSeconds(-1), dt(2024, 2, 29, 23, 59, 59));
    // Before 1970 a count of seconds from that date is negative and has to round down to the
    // previous day, not towards zero.
    EXPECT_EQ(dt(1970, 1, 1).addSeconds(-1), dt(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(dt(2026, 1, 2).secondsSince(dt(2026, 1, 1, 23)), 3600);
    EXPECT_EQ(dt(2026, 1, 1).secondsSince(dt(2026, 1, 2)), -86400);

    // The larger unit decides: 1 second against 0 must not outweigh 0 minutes against 1.
    EXPECT_LT(dt(2026, 1, 1, 0, 0, 1), dt(2026, 1, 1, 0, 1, 0));
    EXPECT_LT(dt(2025, 12, 31, 23), dt(2026, 1, 1));
    EXPECT_GT(dt(2026, 2, 1), dt(2026, 1, 31, 23, 59, 59));
}

// datesSince() counts changes of date and not spans of 24 hours. The last case is 47 hours apart,
// which is one full day but two dates, so it gives -2.
TEST(LocalDateTime, DateOnlyComparisonIgnoresTheTimeOfDay) {
    struct Case {
        LocalDateTime later, earlier;
        std::int64_t dates;
    } cases[] = {
        {dt(2026, 1, 1, 0, 0, 0), dt(2025, 12, 31, 23, 59, 59), 1},  // one second, a new date
        {dt(2026, 3, 5, 23, 59, 59), dt(2026, 3, 5, 0, 0, 0), 0},    // almost a day, same date
        {dt(2025, 1, 1), dt(2024, 12, 31), 1},                       // across a year end
        {dt(2025, 3, 1), dt(2024, 3, 1), 365},                       // a leap day inside
        {dt(2024, 3, 1), dt(2024, 2, 28), 2},
        {dt(2026, 5, 1, 8), dt(2026, 5, 3, 7), -2},  // the other way
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.later.datesSince(c.earlier), c.dates) << c.later.format() << " vs " << c.earlier.format();
        EXPECT_EQ(c.later.sameDate(c.earlier), c.dates == 0) << c.later.format();
    }
}

TEST(FakeClock, AdvancesWithGameTimeIncludingFractions) {
    FakeClock clock(dt(2026, 12, 31, 23, 59, 58));
    // Sixty additions of 1/60 need not make exactly 1.0 in floating point, yet the clock must have
    // moved on by a full second.
    for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60.0);
    EXPECT_EQ(clock.now(), dt(2026, 12, 31, 23, 59, 59));
    // Half a second does not show yet but is kept, so the next half completes the second and rolls
    // over into 2027.
    clock.advance(0.5);
    EXPECT_EQ(clock.now(), dt(2026, 12, 31, 23, 59, 59));
    clock.advance(0.5);
    EXPECT_EQ(clock.now(), dt(2027, 1, 1));
    // A negative step is ignored; set() is the way to move the clock back.
    clock.advance(-10);
    EXPECT_EQ(clock.now(), dt(2027, 1, 1));
    clock.set(dt(2020, 5, 5));
    EXPECT_EQ(clock.now(), dt(2020, 5, 5));
}

TEST(SystemClock, GivesAValidDate) {
    auto now = SystemClock().now();
    EXPECT_TRUE(now.isValid());
    EXPECT_GE(now.year, 2024);
}

}  // namespace
}  // namespace lollan
