#include "platform/core/time/Clock.h"

#include <cmath>
#include <ctime>

namespace lollan {

LocalDateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime v;
    v.year = tm.tm_year + 1900;
    v.month = tm.tm_mon + 1;
    v.day = tm.tm_mday;
    v.hour = tm.tm_hour;
    v.minute = tm.tm_min;
    v.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
    return v.withinSpan();
}

void FakeClock::advance(double seconds) {
    if (!(seconds > 0.0)) return;
    fraction_ += seconds;
    // A small tolerance so that 60 x (1/60) makes exactly one second.
    double whole = std::floor(fraction_ + 1e-9);
    fraction_ -= whole;
    if (fraction_ < 0.0) fraction_ = 0.0;
    now_ = now_.addSeconds(static_cast<std::int64_t>(whole));
}

}  // namespace lollan
