#pragma once
// DailySignIn: the seven-day sign-in ("/Canvas/Ca_Daily", opened by name by the menus and
// by the first screens on a new day).
//
// One claim per calendar date (local clock, dates only). The day that would be
// claimed now (pendingDay):
//   never claimed (dailyDays 0)           day 1
//   last claim yesterday                   the next day of the cycle (7 is followed by 1)
//   last claim today, or on a later date   none: already claimed (a clock set back does
//                                          not open a new day)
//   any older date                         day 1 again: a missed day restarts the cycle
//
//   day 1: 100 diamonds   day 2: 160   day 3: 320   day 4: 2 time props
//   day 5: 2 hint props   day 6: 2 time props
//   day 7: 300 diamonds, 2 hint props, 2 time props
// The ad claim gives twice that; a player with VIP days left gets 500 diamonds more
// with every claim.
//
// getBtn previews the pending day's gift in the gift display (rewardMov), or, when
// there is none, says "Cannot sign in repeatedly!" and closes. The record is not
// touched until a claim: confirmBtn (x1) or filmBtn (a rewarded ad, x2, shown by the
// reward popup). A claim works out the pending day again, grants it, and stores the day
// and the date with one save of the record; with nothing pending it grants nothing.
// closeBtn closes; a preview left unclaimed changes nothing.
//
// The track: positionRects are the seven slots in order, each with children "bg" and
// "r" shown for a signed day; the marker `role` stands on the slot of the last signed
// day (and is shown from the first claim on). updateMenuUI runs after every claim (for a menu's counters).
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LifeToken.h"
#include "rules/DailyTrack.h"
#include "ui/PanelBase.h"

namespace lollan {

class RewardedAds;
class RewardPopup;
class Toast;
class RewardMovie;
class Text;

class DailySignIn : public ComponentBase<DailySignIn, PanelBase> {
public:
    Node* closeBtn = nullptr;
    std::vector<Node*> positionRects;
    Node* role = nullptr;
    Node* getBtn = nullptr;
    Node* confirmBtn = nullptr;
    Node* filmBtn = nullptr;
    RewardedAds* adHelp = nullptr;
    Toast* tips = nullptr;
    RewardMovie* rewardMov = nullptr;
    RewardPopup* publicRewards = nullptr;
    Node* gift = nullptr;
    Text* numtxt = nullptr;

    // The day a claim made `today` would take (1 to 7), or none when today is claimed.
    static std::optional<int> pendingDay(const BaseInfo& info, const LocalDateTime& today);
    // The script dump's "daily": diarlyDays, lastDiarlyDay, claimable today.
    static nlohmann::ordered_json dumpState(const BaseInfo& info, const LocalDateTime& now);

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // The days signed; the amounts are the tables'.
    bool showsChange(const SaveChange& change) const override { return recordChanged(change, {"diarlyDays"}); }
    void intRolePos();
    // Previews the pending day; false (toast, panel closed) when today is claimed.
    bool showDaily();
    void showGift(const std::string& type, int num);
    // Claims the pending day `num` times; false when there is none (nothing changes).
    bool updateDaily(int num);

    static const ComponentFields<DailySignIn>& fields();
    void start() override;

private:
    void moveRoleTo(int day);
    // The track's and the gift display's amounts, from the rules.
    void showAmounts();
    void refuse();
    void closeAll();
    void adClaim();

    LifeToken life_;  // the ad service may answer after the panel is gone
};

}  // namespace lollan
