/*
 * Picks a slice by weighted draw and turns its index into a grant or a text. That index links the
 * methods, so the order of the table is part of the contract with whoever draws the wheel.
 */
#include "rules/WheelPrizes.h"

#include <string_view>
#include <vector>

#include "rules/Labels.h"
#include "rules/ResultRewards.h"
#include "state/Util.h"

namespace lollan::rules {

const std::array<WheelSlice, kWheelSlices>& wheelSlices() {
    static const std::array<WheelSlice, kWheelSlices> slices{{
        {"diamond", 60, 30},
        {"diamond", 120, 20},
        {"diamond", 160, 12},
        {"diamond", 1000, 2},
        {"clock", 1, 14},
        {"clock", 2, 6},
        {"sign", 1, 11},
        {"sign", 2, 5},
    }};
    return slices;
}

int wheelSliceFor(int draw) {
    std::vector<RandomItem> table;
    // Each item carries its slice's index, since the amount cannot tell slices apart: a clock and
    // a sign both have 1.
    for (std::size_t i = 0; i < wheelSlices().size(); ++i) table.push_back({wheelSlices()[i].chance, double(i)});
    if (const RandomItem* hit = Util::PickForDraw(table, draw)) return int(hit->value);
    return kWheelSlices - 1;
}

int wheelSliceFor(Random& random) { return wheelSliceFor(drawPerMille(random)); }

Grant wheelGrant(int slice, int count) {
    if (slice < 0 || slice >= kWheelSlices) return {};
    const WheelSlice& s = wheelSlices()[std::size_t(slice)];
    // A string_view compares the characters; comparing the raw pointers would not.
    const std::string_view type = s.type;
    Grant one;
    if (type == "diamond") one.diamonds = s.amount;
    else if (type == "clock") one.timeProps = s.amount;
    else one.hintProps = s.amount;
    // The parameter is called count because one called times would hide this function.
    return times(one, count);
}

std::string wheelLabel(int slice) {
    if (slice < 0 || slice >= kWheelSlices) return {};
    return amountLabel(wheelSlices()[std::size_t(slice)].amount);
}

std::string wheelNoteLabel() {
    // The note says "double" in words, so a changed factor has to stop the build here.
    static_assert(kWheelAdTimes == 2, "the note says the ad doubles the prize");
    std::string spins = countWord(kWheelSpinsPerDay);
    // Only a lower-case first letter is raised; an empty word or a leading digit passes unchanged.
    if (!spins.empty() && spins[0] >= 'a' && spins[0] <= 'z') spins[0] = char(spins[0] - 'a' + 'A');
    // Whole minutes only: 600 / 60 gives ten, and odd seconds would be dropped.
    return spins + " spins a day, " + countWord(kWheelCooldown / 60) +
           " minutes apart.\nWatch a video to double the prize!";
}

}  // namespace lollan::rules
