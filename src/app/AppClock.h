#pragma once
// The local clock of the running game: the machine's clock until an automation
// script pins it ({"set_clock": ...}); from then on it runs with game time.
#include <optional>

#include "platform/core/time/Clock.h"

namespace lollan {

class AppClock final : public Clock {
public:
    LocalDateTime now() const override { return pinned_ ? pinned_->now() : system_.now(); }
    void pin(const LocalDateTime& at) {
        if (!pinned_) pinned_.emplace(at);
        else pinned_->set(at);
    }
    bool pinned() const { return pinned_.has_value(); }
    // Called every frame with its game time.
    void advance(double seconds) {
        if (pinned_) pinned_->advance(seconds);
    }

private:
    SystemClock system_;
    std::optional<FakeClock> pinned_;
};

}  // namespace lollan
