// The spin wheel: the draw, the stop angle, a motion that always ends on the drawn slice,
// the pointer's ticks, the chance tables refused at load, and the panel's one spin per
// opening with its single and doubled grants.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "rewards/RewardsFixture.h"
#include "rules/WheelPrizes.h"

namespace lollan {
namespace {

// Holds nothing but the chances, with no node or scene, since the draw tests call only
// prizeForDraw on it.
SpinWheelManager wheelOf(std::vector<int> chances) {
    SpinWheelManager w;
    for (int c : chances) w.items.push_back({"", "", c, Color::white()});
    return w;
}

TEST(WheelDraw, EachSliceOwnsItsShareOfTheThousandDrawsInOrder) {
    // The chances add up to 4, so the slices own 1000 x 1/4, 1000 x 1/4 and 1000 x 2/4 draws.
    const SpinWheelManager w = wheelOf({1, 1, 2});
    std::vector<int> owned(3);
    for (int r = 0; r < 1000; ++r) ++owned[std::size_t(w.prizeForDraw(r))];
    EXPECT_EQ(owned, (std::vector<int>{250, 250, 500}));
    // The counts alone would also fit draws dealt out in turn. Draw 249 as the last of slice 0 and
    // 250 as the first of slice 1 pin down the order and the edge.
    EXPECT_EQ(w.prizeForDraw(249), 0);
    EXPECT_EQ(w.prizeForDraw(250), 1);

    const SpinWheelManager equal = wheelOf({1, 1, 1, 1, 1, 1, 1, 1});
    std::vector<int> eighths(8);
    for (int r = 0; r < 1000; ++r) ++eighths[std::size_t(equal.prizeForDraw(r))];
    EXPECT_EQ(eighths, std::vector<int>(8, 125));

    // A slice of chance 0 owns no draw at all, wherever it sits.
    for (const auto& chances : std::vector<std::vector<int>>{{0, 3, 3, 3}, {3, 0, 3, 3}, {3, 3, 3, 0}, {7, 1, 0, 5}}) {
        // Zero chances stand first, in the middle and last, where a wrong comparison at draw 0, at
        // an inner edge or at 999 would pick them. The last table adds up to 13, which does not
        // divide 1000, so its edges fall between whole draws.
        const SpinWheelManager z = wheelOf(chances);
        for (int r = 0; r < 1000; ++r) {
            ASSERT_NE(chances[std::size_t(z.prizeForDraw(r))], 0) << "draw " << r;
        }
    }
}

// A headless wheel: the pieces the manager turns, under a scene so it runs on game time.
struct Wheel : testing::ShellFixture {
    Wheel() {
        Node* n = canvas->createChild("Wheel");
        wheelNode = n->createChild("wheel");
        handle = n->createChild("handle");
        button = n->createChild("startButton")->addComponent<Button>();
        // Wired before it starts, as the scene loader does.
        auto made = std::make_unique<SpinWheelManager>();
        // Eight equal chances; a test that needs a certain prize sets the others to 0.
        for (int i = 0; i < 8; ++i) made->items.push_back({"p" + std::to_string(i), "", 1, Color::white()});
        made->wheel = wheelNode;
        made->handle = handle;
        made->startButton = button;
        made->beepAudio = "btnClick";
        // Every report is kept, so a test can check how often a prize was reported as well as
        // which one.
        made->finishSpin = [this](int prize) { reported.push_back(prize); };
        // The node takes ownership here and w is only a borrowed pointer. The cast is sound
        // because the object was made as a SpinWheelManager just above.
        w = static_cast<SpinWheelManager*>(n->addComponent(std::move(made)));
        step();
    }
    // Spins with the given frame length until the stop; the frames it took.
    int spinWith(double dt) {
        EXPECT_TRUE(w->Spin());
        int frames = 0;
        // The cap ends the loop for a wheel that never stops; the caller then sees it still
        // spinning.
        while (w->IsWheelSpinning() && frames < 100000) {
            engine.step(dt);
            ++frames;
        }
        return frames;
    }
    // The slice whose middle is under the pointer at the top for the wheel's angle.
    int sliceUnderPointer() const {
        // The pointer at 90 degrees sees the unturned wheel's angle 90 - rotation.
        double a = std::fmod(-wheelNode->rotation(), 360.0);
        // fmod keeps the sign of its first argument, so a wheel turned the positive way gives a
        // negative angle that has to be brought into 0 to 360.
        if (a < 0) a += 360;
        // At -157.5 degrees a is 157.5, and 157.5 / 45 = 3.5 gives slice 3. The remainder covers
        // an angle that rounding has lifted to exactly 360, which would otherwise give 8.
        return int(a / 45.0) % 8;
    }

    Node* wheelNode = nullptr;
    Node* handle = nullptr;
    Button* button = nullptr;
    SpinWheelManager* w = nullptr;
    std::vector<int> reported;
};

TEST_F(Wheel, StopsExactlyOnTheDrawnSliceWhateverTheFrameLength) {
    // At 400 degrees a second, a frame of 3 s covers 1200 degrees, more than three turns, so the
    // stop cannot depend on a frame landing near the final angle.
    for (double dt : {1.0 / 60, 1.0 / 24, 0.25, 1.0, 3.0}) {
        const int before = int(reported.size());
        // A wheel that has spun does not spin again before a reset.
        w->reset();
        const int frames = spinWith(dt);
        ASSERT_FALSE(w->IsWheelSpinning()) << "dt " << dt << " did not stop";
        const int prize = w->selectedItem;
        // Half a slice, 22.5 degrees, reaches the middle of slice 0, and each further slice adds
        // 45: prize 0 stops at -22.5, prize 7 at -337.5.
        EXPECT_FLOAT_EQ(w->finalRotation, -22.5f - 45.0f * float(prize));
        EXPECT_FLOAT_EQ(wheelNode->rotation(), w->finalRotation) << "dt " << dt;
        EXPECT_EQ(w->mSpinCount, w->spinRounds);
        EXPECT_EQ(sliceUnderPointer(), prize);
        // Exactly one more report for each spin, also when one long frame covers several turns.
        ASSERT_EQ(int(reported.size()), before + 1);
        EXPECT_EQ(reported.back(), prize);
        // Of the frame lengths above only 1/60 s is short enough for this check.
        if (dt < 0.02) {
            // 5 turns at 400 deg/s, then 2 turns and the rest slowing to 40 deg/s.
            EXPECT_GT(frames * dt, 5 * 360 / 400.0 + (720 - w->finalRotation) / 400.0);
        }
    }
}

TEST_F(Wheel, WithLessMotionTheWheelStandsOnItsPrizeAtTheNextFrame) {
    AccessOptions o;
    o.reduceMotion = true;
    session.setAccess(o);
    // One frame and not zero: Spin still starts a spin, and the next step ends it, so the prize
    // comes through finishSpin as after a full spin.
    EXPECT_EQ(spinWith(1.0 / 60), 1);
    EXPECT_FLOAT_EQ(wheelNode->rotation(), w->finalRotation);
    EXPECT_EQ(sliceUnderPointer(), w->selectedItem);
    EXPECT_EQ(reported, std::vector<int>{w->selectedItem}) << "the prize is reported once, as ever";
}

TEST_F(Wheel, PrizeThreeOfEightStopsAtMinus157AndAHalfDegrees) {
    for (auto& item : w->items) item.chance = 0;
    // With one chance left above 0, slice 3 owns all thousand draws and the result no longer
    // depends on the seed.
    w->items[3].chance = 1;
    spinWith(1.0 / 60);
    EXPECT_EQ(w->selectedItem, 3);
    EXPECT_FLOAT_EQ(w->finalRotation, -157.5f);
    EXPECT_FLOAT_EQ(wheelNode->rotation(), -157.5f);
    EXPECT_FLOAT_EQ(handle->rotation(), 0.0f) << "the pointer rests in a slice's middle";
}

TEST_F(Wheel, ThePointerTicksOncePerSliceBoundaryPassed) {
    for (auto& item : w->items) item.chance = 0;
    w->items[5].chance = 1;
    const auto ticks = [this] {
        const auto started = soundsStarted();
        return std::count(started.begin(), started.end(), "btnClick");
    };
    // The count is dropped on purpose: it takes away the sounds started before the spin, so that
    // the next call counts the spin's own.
    ticks();
    spinWith(1.0 / 60);
    // Every multiple of 45 degrees from the start (itself a boundary) to the stop.
    const double travelled = 5 * 360 + 720 - w->finalRotation;
    // Prize 5 stops at -247.5, so the wheel travels 1800 + 720 + 247.5 = 2767.5 degrees. That is
    // 61 whole slices, and the boundary it starts on makes 62 ticks.
    const int boundaries = int(travelled / 45) + 1;
    EXPECT_EQ(ticks(), boundaries);
    // Long frames pass several boundaries at once: still never more than one tick each.
    w->reset();
    // A frame of 0.5 s at full speed turns 200 degrees, over at least four boundaries, so only an
    // upper limit is checked here.
    spinWith(0.5);
    EXPECT_LE(ticks(), boundaries);
}

TEST_F(Wheel, OneSpinThenTheButtonStaysOffUntilTheWheelIsReset) {
    button->click();
    EXPECT_TRUE(w->IsWheelSpinning());
    EXPECT_FALSE(button->interactable);
    // The refusal has to come from Spin itself, since code can call it without the button.
    EXPECT_FALSE(w->Spin()) << "no second spin while one runs";
    while (w->IsWheelSpinning()) step();
    EXPECT_FALSE(button->interactable);
    // The stop does not free the button. This click must start nothing, or one opening would give
    // a second prize.
    button->click();
    EXPECT_FALSE(w->IsWheelSpinning());
    w->reset();
    EXPECT_TRUE(button->interactable);
    EXPECT_FLOAT_EQ(wheelNode->rotation(), 0.0f);
}

TEST_F(Wheel, SettingsThatCannotSpinAreRefusedWithTheirLine) {
    struct Case {
        int items, rounds;
        float speed, minSpeed;
        const char* line;
    };
    // Each row spoils one setting and keeps the others usable, so the expected line can come only
    // from that setting. Both speeds share one line.
    const std::vector<Case> cases = {
        {2, 7, 400, 40, SpinWheelManager::kTooFewItems},
        {8, 2, 400, 40, SpinWheelManager::kTooFewRounds},
        {8, 7, 0, 40, SpinWheelManager::kBadSpeed},
        {8, 7, 400, -1, SpinWheelManager::kBadSpeed},
    };
    for (const auto& c : cases) {
        // A new capture for each case: the last two expect the same line, and the earlier one must
        // not satisfy the later.
        LogCapture log;
        // The first case cuts the wheel to 2 items, so each round sets the count again, along with
        // the other three settings.
        w->items.resize(std::size_t(c.items));
        w->spinRounds = c.rounds;
        w->spinSpeed = c.speed;
        w->minSpinSpeed = c.minSpeed;
        EXPECT_FALSE(w->Spin()) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        EXPECT_FALSE(w->IsWheelSpinning());
    }
}

TEST_F(Wheel, TheDesignTimeBuilderLaysOutOneSlicePinAndLabelPerItem) {
    Node* parent = wheelNode->createChild("generated");
    w->autoGenerateParent = parent;
    w->circleSprite = "wheel/face";
    w->randomColor = false;
    w->items[2].text = "";
    // One negative chance is enough to refuse the whole table. It is put right further down, and
    // the same call then builds.
    w->items[5].chance = -1;
    LogCapture refused;
    w->AutoGenerateSpin();
    EXPECT_TRUE(refused.contains(SpinWheelManager::kNegativeChance));
    // The table has to be checked before the first node is made; a refusal halfway would leave
    // part of a wheel behind.
    EXPECT_EQ(parent->childCount(), 0u) << "nothing built from a refused table";

    w->items[5].chance = 1;
    w->AutoGenerateSpin();
    for (const char* group : {"slices", "spaces", "pins", "items"}) {
        ASSERT_NE(parent->findChild(group), nullptr) << group;
    }
    EXPECT_EQ(parent->findChild("slices")->childCount(), 8u);
    // With slices of 45 degrees, slice 3 is turned by four widths, 180, and space 3 below by
    // three, 135.
    EXPECT_FLOAT_EQ(parent->find("slices/slice 3")->rotation(), 180.0f);
    // One slice of eight fills 1/8 of the circle.
    EXPECT_FLOAT_EQ(parent->find("slices/slice 3")->getComponent<Image>()->fillAmount(), 0.125f);
    EXPECT_FLOAT_EQ(parent->find("spaces/space 3")->rotation(), 135.0f);
    EXPECT_FLOAT_EQ(parent->find("pins/pin 1/image")->anchoredPosition().y, 255.0f);
    // Item i faces the middle of slice i: 90 + 22.5 + 45 i.
    EXPECT_FLOAT_EQ(parent->find("items/item 2")->rotation(), 202.5f);
    EXPECT_EQ(parent->find("items/item 2/item text 2")->getComponent<Text>()->text(), "item 2")
        << "an empty text is named";
    EXPECT_EQ(parent->find("items/item 4/item text 4")->getComponent<Text>()->text(), "p4");
    EXPECT_EQ(parent->find("items/item 4/item icon 4")->getComponent<Image>()->sprite, "wheel/face");
    // Built again, it replaces what it built before.
    w->AutoGenerateSpin();
    step();
    // Four groups again and not eight, counted a frame after the second build.
    EXPECT_EQ(parent->childCount(), 4u);
}

struct Table : testing::RewardsFixture {
    // The shipped wheel with its slices replaced, loaded again as the game loads it.
    SpinWheelManager* loadWith(const nlohmann::json& items) {
        // The file is read anew on each call, so the slices put in by an earlier case never carry
        // over.
        nlohmann::json file = nlohmann::json::parse(
            std::ifstream(std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes/panels/Ca_SpinWheel.json"));
        nlohmann::json* manager = nullptr;
        // A std::function, because the lambda has to call itself for the children. The pointer it
        // leaves in manager goes into file and holds only while the tree around it is not rebuilt.
        std::function<void(nlohmann::json&)> find = [&](nlohmann::json& n) {
            if (n.contains("components")) {
                for (auto& c : n["components"]) {
                    if (c["class"] == "SpinWheelManager") manager = &c;
                }
            }
            if (n.contains("children")) {
                for (auto& child : n["children"]) find(child);
            }
        };
        find(file);
        // ASSERT cannot be used in a function that returns a value, so this only records the
        // failure.
        EXPECT_NE(manager, nullptr);
        (*manager)["items"] = items;
        // Each load stays under the same canvas, so the counter gives every wheel a name of its
        // own.
        file["name"] = "OtherWheel" + std::to_string(++loaded);
        dir.write("wheel.json", file.dump());
        Node* panel = canvas->addChild(loader.loadNode(dir.path() / "wheel.json", &engine.scene()));
        // The panel is opened and run for a frame before its table is read back, so the caller
        // sees the chances the wheel really uses.
        panel->setActive(true);
        step();
        return panel->getComponent<SpinWheelPanel>()->spinWheelManager;
    }
    int loaded = 0;
    static nlohmann::json slices(std::vector<int> chances) {
        nlohmann::json out = nlohmann::json::array();
        for (int c : chances) out.push_back({{"text", "x1"}, {"chance", c}});
        return out;
    }
    static std::vector<int> chancesOf(const SpinWheelManager* w) {
        std::vector<int> out;
        for (const auto& i : w->items) out.push_back(i.chance);
        return out;
    }
};

TEST_F(Table, ChancesThatCannotBeDrawnAreRefusedAtLoadAndEqualChancesUsed) {
    struct Case {
        std::vector<int> chances;
        std::vector<int> used;
        const char* line;
    };
    // A table that is all 0 or has a negative chance is replaced as a whole by equal chances.
    // Slices past the eighth get chance 0 and the first eight keep theirs. In the row of nine only
    // the extra slice had a chance, so what is left is all 0 and becomes equal. The last row is
    // valid and stays as it is.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, std::vector<int>(8, 1), "Items chances are all 0."},
        {{5, 5, -1, 5, 5, 5, 5, 5}, std::vector<int>(8, 1), SpinWheelManager::kNegativeChance},
        {{1, 1, 1, 1, 1, 1, 1, 1, 9, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, "10 slices for 8 prizes"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 0}, "9 slices for 8 prizes"},
        {{30, 20, 12, 2, 14, 6, 11, 5}, {30, 20, 12, 2, 14, 6, 11, 5}, nullptr},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const SpinWheelManager* w = loadWith(slices(c.chances));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(chancesOf(w), c.used);
        // The valid table has no line to look for.
        if (c.line) {
            EXPECT_TRUE(log.containsSubstring(c.line)) << c.line;
        }
    }
}

// Opens the shipped wheel before each test and drives it through its own buttons, from the spin to
// the grant.
struct Panel : testing::RewardsFixture {
    Panel() { open(); }
    void open() {
        wheel->node()->setActive(true);
        step();
    }
    // One spin on the shipped wheel, to `prize` (the rules' draw replaced for it).
    void spinTo(int prize) {
        // The rule is captured by value, as it is called after spinTo's argument may be gone. It
        // stays in place for later spins in the same test.
        manager()->prizeRule = [prize](int) { return prize; };
        manager()->startButton->click();
        // At most 1800 frames, so a wheel that never stops fails the assertion below and does not
        // hang the test.
        for (int i = 0; i < 60 * 30 && manager()->IsWheelSpinning(); ++i) step();
        ASSERT_FALSE(manager()->IsWheelSpinning());
        // The prize display comes up after the stop; its buttons can be tapped only once it is
        // there.
        seconds(2.1);
    }
    SpinWheelManager* manager() { return wheel->spinWheelManager; }
};

TEST_F(Panel, ThePrizeIsTheRulesTablesDrawWhateverTheScenesChancesSay) {
    // The scene's slices all but the first made unwinnable: only the rules decide.
    for (std::size_t i = 0; i < manager()->items.size(); ++i) manager()->items[i].chance = i == 0 ? 1 : 0;
    std::set<int> won;
    for (int spin = 0; spin < 40; ++spin) {
        // A copy of the session's generator, taken just before the spin: it gives the number the
        // spin is about to draw without using it up. Any other draw between this line and Spin
        // would make the two differ.
        Random ahead = sessionOf(*manager()).random();
        const int expected = rules::wheelSliceFor(ahead.uniformInt(0, 999));
        manager()->reset();
        ASSERT_TRUE(manager()->Spin());
        EXPECT_EQ(manager()->selectedItem, expected) << "spin " << spin;
        won.insert(manager()->selectedItem);
        // The wheel has to stop before the next round resets and spins it again.
        for (int i = 0; i < 60 * 30 && manager()->IsWheelSpinning(); ++i) step();
    }
    EXPECT_GT(won.size(), 1u) << "forty draws of the rules' table land on more than one slice";
}

TEST_F(Panel, TheStoppedPrizeIsShownAndConfirmGrantsItOnce) {
    // info() refers to the live state, so only a copy keeps the counters from before the spin.
    const BaseInfo was = Util::DeepCopy(info());
    spinTo(3);
    ASSERT_TRUE(wheel->rewards->activeSelf());
    EXPECT_EQ(shownGifts(wheel->gift), std::vector<std::string>{"gift1"});
    EXPECT_EQ(wheel->numtxt->plainText(), "x1000");
    EXPECT_EQ(info().diamond, was.diamond) << "nothing before the confirm";

    Node* sure = wheel->sureBtn;
    tap(sure);
    EXPECT_EQ(info().diamond, was.diamond + 1000);
    // The grant has to be in the stored save as well as in memory.
    EXPECT_EQ(stored()["diamond"], was.diamond + 1000);
    EXPECT_FALSE(wheel->node()->activeSelf());
    // Whatever reaches the button again, the prize is gone.
    wheel->node()->setActive(true);
    // Opening hides the prize display, and tap refuses a hidden button, so the display is forced
    // back to reach the confirm.
    wheel->rewards->setActive(true);
    tap(sure);
    // The first confirm used the prize up; a second grant would show as 2000.
    EXPECT_EQ(info().diamond, was.diamond + 1000);
}

TEST_F(Panel, TheAdGrantsTwiceAndThePopupClosesTheWheel) {
    const BaseInfo was = Util::DeepCopy(info());
    spinTo(5);
    EXPECT_EQ(shownGifts(wheel->gift), std::vector<std::string>{"gift0"});
    // The tap only starts the ad; the grant comes when the ad has finished.
    tap(wheel->filmBtn);
    ASSERT_TRUE(ads.showing);
    ads.finish();
    // The slice is worth 2 and the ad doubles it to 4, granted before the popup is confirmed.
    EXPECT_EQ(info().addTime_Prop, was.addTime_Prop + 4);
    ASSERT_TRUE(popup->node()->activeSelf());
    EXPECT_EQ(shownGifts(popup->gift), std::vector<std::string>{"gift0"});
    EXPECT_EQ(popup->numtxt->plainText(), "x4");
    ASSERT_TRUE(popup->lastGrant().has_value());
    EXPECT_TRUE(popup->lastGrant()->doubled);
    seconds(2.1);
    EXPECT_FALSE(wheel->node()->activeSelf());
    tap(popup->sureBtn);
    // The popup only shows what was granted, so its confirm must not add the 4 again.
    EXPECT_EQ(info().addTime_Prop, was.addTime_Prop + 4);
}

TEST_F(Panel, ConfirmAndAdDoNothingBeforeASpinAndOpeningAgainResetsEverything) {
    const BaseInfo was = Util::DeepCopy(info());
    // The prize display forced into reach before any spin.
    wheel->rewards->setActive(true);
    tap(wheel->sureBtn);
    // Opened again in case the confirm closed the panel, since tap needs a button that is in view.
    wheel->node()->setActive(true);
    wheel->rewards->setActive(true);
    tap(wheel->filmBtn);
    EXPECT_FALSE(ads.showing) << "no ad for a prize that does not exist";
    // Compares the whole state, so a change to any compared counter would show, not just to the
    // diamonds.
    EXPECT_EQ(Util::DeepCopy(info()), was);

    // A spin, closed without confirming; the next opening starts clean.
    open();
    spinTo(6);
    tap(wheel->node(), "Card/closeBtn");
    EXPECT_FALSE(wheel->node()->activeSelf());
    open();
    EXPECT_FALSE(wheel->rewards->activeSelf());
    // Closing drops the prize without granting it, and the new opening has to start from kNoPrize;
    // a number left here could still be confirmed.
    EXPECT_EQ(wheel->curSelectedItem, SpinWheelPanel::kNoPrize);
    EXPECT_EQ(shownGifts(wheel->gift), std::vector<std::string>{});
    EXPECT_TRUE(manager()->startButton->interactable);
    EXPECT_FLOAT_EQ(manager()->wheel->rotation(), 0.0f);
    wheel->rewards->setActive(true);
    tap(wheel->sureBtn);
    EXPECT_EQ(Util::DeepCopy(info()), was) << "the prize of the closed spin is not granted later";
}

}  // namespace
}  // namespace lollan
