#pragma once
// The prize wheel's slices in order: what each gives and its chance out of the sum of
// all chances. The ad takes the prize twice.
#include <array>
#include <string>

#include "rules/Grants.h"

namespace lollan {
class Random;
}

namespace lollan::rules {

constexpr int kWheelSlices = 8;
constexpr int kWheelAdTimes = 2;
// Spins allowed per calendar day, and the seconds between two of them.
constexpr int kWheelSpinsPerDay = 3;
constexpr int kWheelCooldown = 600;

struct WheelSlice {
    const char* type;  // the display's kind: "diamond", "clock" or "sign"
    int amount;
    int chance;
};

const std::array<WheelSlice, kWheelSlices>& wheelSlices();
// The slice a draw of 0 to 999 lands on; the last slice takes a share lost to rounding.
int wheelSliceFor(int draw);
int wheelSliceFor(Random& random);
// What slice `slice` gives when taken `times` times (nothing outside the wheel).
Grant wheelGrant(int slice, int times);
// The slice's text ("x60").
std::string wheelLabel(int slice);
// The wheel's note: "Three spins a day, ten minutes apart.\nWatch a video to double the prize!"
std::string wheelNoteLabel();

}  // namespace lollan::rules
