#pragma once
// RewardPopup: the reward popup every granting panel shares ("/Canvas/Ca_PublicRewards",
// held as a scene reference: f.component("publicRewards", &Panel::publicRewards)).
//
// A grant with the popup, from any panel:
//     const BaseInfo before = Util::DeepCopy(*curBaseInfo);
//     ...add to *curBaseInfo, saveBaseInfo(*curBaseInfo)...
//     publicRewards->noteGrant(*curBaseInfo, before, true);           // for the dump
//     publicRewards->showGift(*curBaseInfo, before, [this] { hideSelf(); }, false, false);
//
// showGift(curInfo, oldInfo, action, isDouble, isKey) shows what changed between the
// two records: diamonds, cash (coin), time props (addTime_Prop) and hint props
// (sign_Prop), each times 2 when isDouble. The kind (giftFor):
//   GROUP          diamonds, hint and time props all gained
//   MONEY_DIAMOND  cash and diamonds     MONEY  cash
//   KEY            isKey (a level skipped: no amount, the tip says so)
//   CLOCK          time props            SIGN   hint props       DIAMOND  the rest
// in that precedence. Nothing changed and not isKey: no popup, `action` runs at once.
// Otherwise the popup comes up over everything below it (it takes every tap), its
// movie plays and `action` runs once: when the movie ends, or at the confirm button if
// the player is quicker; never twice. A later showGift replaces an action not yet run.
//
// The gift area's children, the names every gift display of the game shares:
//   "gift0" time props  "gift1" diamonds  "gift2" hint props  "gift3" the mixed gift
//   ("gift3/Text" diamonds, "gift3/tip/Text" hint props, "gift3/time/Text" time props)
//   "gift4" level skips "gift5" cash      "gift6" cash and diamonds
//   ("gift6/money/Text", "gift6/diamond/Text")
// numtxt carries the single amount ("x150", "$0.5"); it is empty for gift3 and gift6.
//
// noteGrant records what a grant gave (kind and amounts of the difference, and whether
// an ad doubled it); the script dump's "rewards" section shows the last one as
// "lastGrant", beside the daily sign-in ("daily"), the spin wheel ("wheel") and the
// level result ("result", LevelResultPanel::dumpState).
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Automation.h"
#include "ui/FreshOnCopy.h"
#include "ui/PanelBase.h"

namespace lollan {

class RewardMovie;
class Text;

class RewardPopup : public ComponentBase<RewardPopup, PanelBase>, public IAutomationProvider {
public:
    // A save changes nothing it shows.
    bool showsChange(const SaveChange&) const override { return false; }
    enum class giftType { CLOCK = 0, SIGN = 1, DIAMOND = 2, GROUP = 3, KEY = 4, MONEY = 5, MONEY_DIAMOND = 6 };

    // A kind with its three amounts (what each is depends on the kind: GROUP is
    // diamonds, hint props, time props; MONEY_DIAMOND cash, diamonds; the others one).
    struct Gift {
        giftType kind = giftType::DIAMOND;
        std::array<double, 3> amounts{};
        friend bool operator==(const Gift&, const Gift&) = default;
    };

    struct Grant {
        Gift gift;
        bool doubled = false;
    };

    Node* sureBtn = nullptr;
    Node* gift = nullptr;
    Text* numtxt = nullptr;
    Text* tip = nullptr;
    RewardMovie* movie = nullptr;

    // What the popup would show for these records; none when nothing is to be shown.
    static std::optional<Gift> giftFor(const BaseInfo& curInfo, const BaseInfo& oldInfo, bool isDouble, bool isKey);
    static const char* kindName(giftType kind);

    void showGift(const BaseInfo& curInfo, const BaseInfo& oldInfo, std::function<void()> action, bool isDouble,
                  bool isKey);
    void noteGrant(const BaseInfo& curInfo, const BaseInfo& oldInfo, bool doubled);
    // The same for a grant described by its gift (what the granting panel counted itself).
    void noteGrant(const Gift& gift, bool doubled) { showing_->lastGrant = Grant{gift, doubled}; }
    const std::optional<Grant>& lastGrant() const { return showing_->lastGrant; }

    static const ComponentFields<RewardPopup>& fields();
    void start() override;
    void registerAutomation(AutomationRegistry& registry) override;

private:
    void display(const Gift& g);
    void confirm();
    void runCallBackOnce();

    // What a showing holds. A copy is configuration only: no action pending, nothing granted.
    struct Showing {
        std::function<void()> callBack;
        std::optional<Grant> lastGrant;
        // Set while this popup holds the countdown of a level running under it.
        bool holdsLevel = false;
    };
    FreshOnCopy<Showing> showing_;
};

}  // namespace lollan
