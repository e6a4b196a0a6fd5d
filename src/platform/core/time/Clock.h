#pragma once
// The local date-time as the device reports it. Game code asks a Clock, never
// the system directly, so tests can pin the date.
#include "platform/core/time/LocalDateTime.h"

namespace lollan {

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

// The real local time of the machine.
class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

// A clock that says what it is told; advance() lets it run on with game time.
class FakeClock final : public Clock {
public:
    FakeClock() = default;
    explicit FakeClock(const LocalDateTime& start) : now_(start) {}

    LocalDateTime now() const override { return now_; }
    void set(const LocalDateTime& value) {
        now_ = value.withinSpan();
        fraction_ = 0.0;
    }
    // Fractions of a second accumulate, so sixty frames of 1/60 s add one second.
    void advance(double seconds);

private:
    LocalDateTime now_{};
    double fraction_ = 0.0;
};

}  // namespace lollan
