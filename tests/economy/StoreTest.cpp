// The store: diamond packs through the purchase service, granted once and reported as
// orders; the ad offers; the carousel; the banner and music while it is open.
#include "economy/EconomyFixture.h"
#include "economy/ShopPacks.h"
#include "economy/ads/RewardedAds.h"
#include "platform/core/storage/Preferences.h"
#include "rules/PropPrices.h"
#include "rules/ShopPacks.h"

namespace lollan::testing {
namespace {

using Outcome = ScriptedPurchaseService::Outcome;

// Taps the real buttons of the panels and then compares the counters in memory, the player data on
// disk, the orders sent to the server and the last toast. A purchase or ad outcome is queued
// before the tap that uses it, while pendingList holds what the purchase service still has to
// deliver. restartGame() rebuilds the game and the preferences, but the scripted services belong
// to the fixture, so their acknowledgements, pending purchases and recorded addresses carry over
// from one run to the next.
class Store : public EconomyFixture {
protected:
    Store() { session.dataURL = "http://game.test"; }
};

TEST_F(Store, EachPackGrantsExactlyItsDiamondsSavesAndReportsItsOrder) {
    // The amounts and prices are written out instead of read from the pack table, so a change to
    // that table shows up here.
    const struct {
        const char* item;
        int diamonds;
        double money;
    } packs[] = {{"item1", 1000, 9.9}, {"item2", 3600, 24.9}, {"item3", 10000, 48}};
    show("Ca_Store");
    for (const auto& p : packs) {
        SCOPED_TRACE(p.item);
        // Drops the orders of the previous pack, so that exactly one is expected after this tap.
        http->urls.clear();
        // Called only to take away the sounds started so far; the list read after the purchase
        // then begins with this tap.
        soundsStarted();
        const int before = player().diamond;
        purchases.outcomes.push_back(Outcome::Purchased);
        tap(std::string("Canvas/Ca_Store/Ca_storeItems/") + p.item);
        step();
        EXPECT_EQ(player().diamond, before + p.diamonds);
        EXPECT_EQ(storedPlayer()["diamond"], before + p.diamonds);
        EXPECT_EQ(text("Canvas/Ca_Store/TopBar/Diamond/Diamond_txt"), std::to_string(before + p.diamonds));
        ASSERT_EQ(orders().size(), 1u);
        // The whole payload is compared, so an added or missing field fails too. The item is the
        // diamond count followed by the unit, such as "1000钻石", and state 1 marks a granted
        // purchase.
        EXPECT_EQ(orders()[0], (nlohmann::json{{"userId", player().userID},
                                               {"item", std::to_string(p.diamonds) + "钻石"},
                                               {"money", p.money},
                                               {"payID", ""},
                                               {"payway", "test"},
                                               {"state", 1}}));
        EXPECT_EQ(toasts().back().text, "Purchase success");
        EXPECT_TRUE(toasts().back().good);
        const auto sounds = soundsStarted();
        // Searched for instead of compared with the full list, because the tap may start other
        // sounds as well.
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "souyin"), sounds.end());
    }
    // Every grant is on disk and acknowledged, so none is pending any more.
    EXPECT_TRUE(purchases.pending().empty());
    EXPECT_EQ(purchases.acknowledged.size(), 3u);
    EXPECT_EQ(purchases.started, (std::vector<std::string>{"buy1000", "buy3600", "buy10000"}));
}

TEST_F(Store, AFailedPurchaseReportsThePackThatFailedAndGrantsNothing) {
    show("Ca_Store");
    // Used up in the order of the taps: item1 is purchased, item3 fails and item2 is cancelled.
    purchases.outcomes = {Outcome::Purchased, Outcome::Failed, Outcome::Cancelled};
    tap("Canvas/Ca_Store/Ca_storeItems/item1");  // granted: the last granted pack is 1000
    const int diamonds = player().diamond;
    // Removes the order of the granted pack, leaving the two unsuccessful ones to be counted from
    // index 0.
    http->urls.clear();
    tap("Canvas/Ca_Store/Ca_storeItems/item3");
    tap("Canvas/Ca_Store/Ca_storeItems/item2");
    step();
    EXPECT_EQ(player().diamond, diamonds);
    ASSERT_EQ(orders().size(), 2u);
    // A report built from the last granted pack would say 1000 here; it has to name the pack that
    // was tapped.
    EXPECT_EQ(orders()[0]["item"], "10000钻石");
    EXPECT_EQ(orders()[0]["money"], 48);
    EXPECT_EQ(orders()[0]["state"], 0);
    EXPECT_EQ(orders()[1]["item"], "3600钻石");
    // A cancelled purchase is reported with state 0, just like a failed one.
    EXPECT_EQ(orders()[1]["state"], 0);
    EXPECT_EQ(toasts().back().text, "fail");
    EXPECT_FALSE(toasts().back().good);
}

TEST_F(Store, APurchaseTheStoreCouldNotRecordGrantsNothingAndTheToastSaysWhy) {
    const struct {
        const char* panel;
        const char* button;
    } cases[] = {{"Ca_Store", "Canvas/Ca_Store/Ca_storeItems/item1"}, {"Ca_VIP", "Canvas/Ca_VIP/Panel/Items/Item1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        show(c.panel);
        const BaseInfo before = player();
        // No outcome is queued, so the purchase stays open until fail() ends it with the reason
        // under test.
        tap(c.button);
        ASSERT_TRUE(purchases.purchaseOpen());
        purchases.fail(PurchaseService::kNotRecorded);
        step();
        EXPECT_EQ(player().diamond, before.diamond);
        EXPECT_EQ(player().vipLeftTime, before.vipLeftTime);
        EXPECT_EQ(toasts().back().text, PurchaseService::kNotRecorded);
        EXPECT_FALSE(toasts().back().good);
        for (const auto& t : toasts()) EXPECT_NE(t.text, "Purchase success");
        // Closes this panel before the next case opens its own, since tap() insists that nothing
        // covers the button.
        node(std::string("Canvas/") + c.panel)->setActive(false);
    }
}

TEST_F(Store, ATransactionIsGrantedOnceHoweverOftenItIsDelivered) {
    show("Ca_Store");
    purchases.outcomes.push_back(Outcome::Purchased);
    tap("Canvas/Ca_Store/Ca_storeItems/item2");
    const int diamonds = player().diamond;
    // The acknowledgement got lost: the store delivers it again, now and at every start.
    const PurchaseRecord granted{"buy3600", purchases.acknowledged.at(0)};
    // Puts the finished transaction back among the pending ones under its old id, which is all the
    // desk has to recognise it by.
    purchases.pendingList.push_back(granted);
    purchases.deliverPending();
    restartGame();
    step();
    EXPECT_EQ(player().diamond, diamonds);
    EXPECT_TRUE(purchases.pending().empty());
    // One acknowledgement comes from the purchase and one from the repeated delivery. That second
    // one clears the pending entry, so the restart adds no third.
    EXPECT_EQ(std::count(purchases.acknowledged.begin(), purchases.acknowledged.end(), granted.transactionId), 2);
}

TEST_F(Store, AGrantThatCouldNotBeSavedIsNotAcknowledgedAndComesBackOnceAtTheNextStart) {
    show("Ca_Store");
    const int diamonds = player().diamond;
    // The fault belongs to this preferences object, so it lasts until restartGame() replaces the
    // object.
    prefs->injectWriteFault(WriteFault{WriteFailure::Step::Write, ENOSPC});
    purchases.outcomes.push_back(Outcome::Purchased);
    tap("Canvas/Ca_Store/Ca_storeItems/item1");
    EXPECT_EQ(player().diamond, diamonds + 1000);  // in play, not on disk
    // Acknowledging now would end the purchase at the store while no saved data holds the
    // diamonds, and a restart would lose them.
    EXPECT_TRUE(purchases.acknowledged.empty());
    ASSERT_EQ(purchases.pending().size(), 1u);

    // The game is killed with the disk still full; the next start has a disk again.
    restartGame();
    // The new run loads the old balance from disk and the pending purchase adds its 1000 once. Had
    // the first grant reached the disk as well, the balance would be 2000 higher.
    EXPECT_EQ(player().diamond, diamonds + 1000);
    EXPECT_EQ(storedPlayer()["diamond"], diamonds + 1000);
    EXPECT_TRUE(purchases.pending().empty());
    restartGame();
    EXPECT_EQ(player().diamond, diamonds + 1000);
}

TEST_F(Store, ADamagedListOfGrantsGrantsNothingTwiceAndHoldsWhatItCannotTell) {
    const struct {
        const char* key;
        // Builds the damaged entry from the id of the granted transaction: cut off after it,
        // followed by a number where an id belongs, or with nothing readable left.
        std::string (*text)(const std::string& granted);
        // Whether the granted id can still be recovered. If so, its repeated delivery is only
        // acknowledged; if not, it is held like the unseen one.
        bool grantedStillKnown;
    } cases[] = {
        {PurchaseDesk::kGrantedKey, [](const std::string& id) { return "[\"" + id + "\",\"tx-"; }, true},
        {PurchaseDesk::kGrantedKey, [](const std::string& id) { return "[\"" + id + "\",12]"; }, true},
        {PurchaseDesk::kGrantedKey, [](const std::string&) { return std::string("[\x01\x02"); }, false},
        // A damaged list of held ones may have lost one granted before: what is pending is held too.
        {PurchaseDesk::kHeldKey, [](const std::string&) { return std::string("[\"tx-"); }, true},
    };
    // The cases share one fixture, so each starts from the balance and lists the previous one
    // left; hence the numbered unseen ids and the counts taken per case.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        show("Ca_Store");
        purchases.outcomes.push_back(Outcome::Purchased);
        tap("Canvas/Ca_Store/Ca_storeItems/item2");
        const int diamonds = player().diamond;
        // The acknowledgement got lost; another purchase the game never saw waits as well.
        const std::string granted = purchases.acknowledged.back();
        const std::string unseen = "tx-unseen-" + std::to_string(i);
        purchases.pendingList.push_back({"buy3600", granted});
        purchases.pendingList.push_back({"buy10000", unseen});
        // The old run is ended and its preferences flushed first, so that no late save lands on
        // top of the damaged entry.
        game.reset();
        prefs->flush();
        writeEntry(c.key, c.text(granted));
        const std::string aside = std::string(c.key) + ".unreadable-";
        // Three cases damage the same key, so copies set aside earlier are still there and only
        // the increase by one can be checked.
        const int asides = filesStartingWith(aside);
        restartGame();

        EXPECT_EQ(player().diamond, diamonds);
        EXPECT_EQ(storedPlayer()["diamond"], diamonds);
        EXPECT_EQ(filesStartingWith(aside), asides + 1);
        EXPECT_TRUE(game->desk->held(unseen));
        // With a known id only the unseen purchase is held: two acknowledgements of the granted
        // one and one entry pending. With an unknown id both are held: one acknowledgement and two
        // entries pending.
        EXPECT_EQ(game->desk->held(granted), !c.grantedStillKnown);
        EXPECT_EQ(std::count(purchases.acknowledged.begin(), purchases.acknowledged.end(), granted),
                  c.grantedStillKnown ? 2 : 1);
        EXPECT_EQ(purchases.pending().size(), c.grantedStillKnown ? 1u : 2u);
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back().text, PurchaseDesk::kHeldToast);
        EXPECT_FALSE(toasts().back().good);

        // Held at every later start, and a restore says so instead of "Nothing to restore".
        restartGame();
        EXPECT_EQ(player().diamond, diamonds);
        EXPECT_TRUE(game->desk->held(unseen));
        show("Ca_Store");
        tap("Canvas/Ca_Store/restoreBtn");
        EXPECT_EQ(toasts().back().text, PurchaseDesk::kHeldToast);
        EXPECT_EQ(player().diamond, diamonds);
        // The damaged list was set aside once; the later start finds a readable one and makes no
        // further copy.
        EXPECT_EQ(filesStartingWith(aside), asides + 1);
        // Removes the held purchases, so the pending count of the next case covers its own two
        // entries alone.
        purchases.pendingList.clear();
    }
}

TEST_F(Store, AnUnreadablePreferenceFileHoldsEveryPendingPurchase) {
    show("Ca_Store");
    purchases.outcomes.push_back(Outcome::Purchased);
    tap("Canvas/Ca_Store/Ca_storeItems/item3");
    const std::string granted = purchases.acknowledged.back();
    purchases.pendingList.push_back({"buy10000", granted});
    game.reset();
    prefs.reset();
    // The file stops in the middle of its first entry, so the balance is lost along with the lists
    // of granted and held ids. Game and preferences are already gone at this point, which is why
    // startGame() follows instead of restartGame().
    dir.write("prefs.json", "{\"SaveData\":");
    startGame();
    // The balance starts afresh, so it is tested against the pack's size: granting the 10000 again
    // would reach at least that.
    EXPECT_LT(player().diamond, 10000);
    EXPECT_TRUE(game->desk->held(granted));
    EXPECT_EQ(purchases.pending().size(), 1u);
    // By now the preferences have been set up anew, yet the purchase must stay held and not pass
    // for a new one.
    restartGame();
    EXPECT_LT(player().diamond, 10000);
    EXPECT_TRUE(game->desk->held(granted));
}

TEST_F(Store, APurchaseDeliveredAtStartIsGrantedThoughTheStoreWasNeverShown) {
    purchases.pendingList.push_back({"buy10000", "tx-from-yesterday"});
    const int diamonds = player().diamond;
    restartGame();
    // The panel has not run at all, so the grant, the save and the order must come from the desk
    // alone.
    EXPECT_FALSE(game->store->started());
    EXPECT_EQ(player().diamond, diamonds + 10000);
    EXPECT_EQ(storedPlayer()["diamond"], diamonds + 10000);
    EXPECT_EQ(purchases.acknowledged, std::vector<std::string>{"tx-from-yesterday"});
    EXPECT_EQ(orders().back()["state"], 1);
    // Its id is kept: delivered once more, it is only acknowledged.
    purchases.pendingList.push_back({"buy10000", "tx-from-yesterday"});
    restartGame();
    EXPECT_EQ(player().diamond, diamonds + 10000);
}

TEST_F(Store, RestoreGrantsWhatIsStillPendingOrSaysThereIsNothing) {
    show("Ca_Store");
    tap("Canvas/Ca_Store/restoreBtn");
    EXPECT_EQ(toasts().back().text, "Nothing to restore");
    const int diamonds = player().diamond;
    // Adding to the list delivers nothing by itself; the tap on the restore button is what brings
    // the purchase in.
    purchases.pendingList.push_back({"buy1000", "tx-waiting"});
    tap("Canvas/Ca_Store/restoreBtn");
    EXPECT_EQ(player().diamond, diamonds + 1000);
    EXPECT_EQ(toasts().back().text, "Purchase success");
    EXPECT_TRUE(purchases.pending().empty());
}

TEST_F(Store, AProductTheGameDoesNotSellStaysPending) {
    purchases.pendingList.push_back({"gold_bar", "tx-9"});
    const BaseInfo before = player();
    restartGame();
    EXPECT_EQ(player().diamond, before.diamond);
    // Acknowledging an unknown product would take the player's purchase away with nothing given,
    // so it is left with the store.
    EXPECT_EQ(purchases.pending().size(), 1u);
    EXPECT_TRUE(purchases.acknowledged.empty());
}

TEST_F(Store, AdOffersGiveTheirPropAfterTheAd) {
    const struct {
        const char* item;
        const char* toast;
        // Optional: an offer without special starting values passes nullptr, which makes an empty
        // function that the loop skips.
        std::function<void(BaseInfo&)> setUp;
        std::function<void(const BaseInfo& before, const BaseInfo& after)> expect;
    } offers[] = {
        {"item4", "time prop +1", nullptr, [](auto& b, auto& a) { EXPECT_EQ(a.addTime_Prop, b.addTime_Prop + 1); }},
        {"item5", "sign prop +1", nullptr, [](auto& b, auto& a) { EXPECT_EQ(a.sign_Prop, b.sign_Prop + 1); }},
        // Full lives do not stop it.
        {"item6", "HP +1", [](BaseInfo& i) { i.hp = 99; }, [](auto&, auto& a) { EXPECT_EQ(a.hp, 100); }},
        // During the wheel's cooldown: the cooldown ends and one more spin is there.
        {"item7", "Wheel +1",
         [](BaseInfo& i) {
             i.wheelLeftTime = 420;
             i.wheelNums = 0;
         },
         [](auto&, auto& a) {
             EXPECT_EQ(a.wheelLeftTime, 0);
             EXPECT_EQ(a.wheelNums, 1);
         }},
    };
    show("Ca_Store");
    for (const auto& o : offers) {
        SCOPED_TRACE(o.item);
        if (o.setUp) o.setUp(player());
        // Copied after setUp, so that the comparison measures the ad's reward and not the prepared
        // values.
        const BaseInfo before = player();
        ads.ready = true;
        ads.showOutcomes.push_back(ScriptedAdService::Outcome::Watched);
        tap(std::string("Canvas/Ca_Store/Ca_storeItems/") + o.item);
        step();
        o.expect(before, player());
        // Runs the same check on the data read back from disk, so a reward that exists only in
        // memory fails.
        o.expect(before, storedSaveData()["BASEINFO"].get<BaseInfo>());
        EXPECT_EQ(toasts().back().text, o.toast);
        EXPECT_TRUE(toasts().back().good);
    }
}

TEST_F(Store, AnAdClosedEarlyOrNotReadyGivesNothing) {
    show("Ca_Store");
    const int props = player().addTime_Prop;
    ads.ready = true;
    ads.showOutcomes.push_back(ScriptedAdService::Outcome::ClosedEarly);
    tap("Canvas/Ca_Store/Ca_storeItems/item4");
    // The second tap meets an ad that is not ready, a separate refusal from the one closed early;
    // the toast checked below belongs to this one.
    ads.ready = false;
    tap("Canvas/Ca_Store/Ca_storeItems/item4");
    step();
    EXPECT_EQ(player().addTime_Prop, props);
    EXPECT_EQ(toasts().back().text, RewardedAds::kNoVideo);
    EXPECT_FALSE(toasts().back().good);
}

TEST_F(Store, EachAdOfferEndsForTheDayAfterFiveAlsoForAVipAndComesBackTheNextDay) {
    player().vipLeftTime = 30;
    session.isVIP = true;  // no video to watch: the limit alone stops it
    show("Ca_Store");
    const std::string label = "Canvas/Ca_Store/Ca_storeItems/item5/Watch/Label";
    EXPECT_EQ(text(label), "FREE 5/5");
    const int hints = player().sign_Prop;
    // Goes one tap past the limit: the fifth still adds a prop, while the sixth leaves the count
    // at five.
    for (int tapNo = 1; tapNo <= 6; ++tapNo) {
        tap("Canvas/Ca_Store/Ca_storeItems/item5");
        step();
        EXPECT_EQ(player().sign_Prop, hints + std::min(tapNo, rules::kAdOfferDailyLimit)) << "tap " << tapNo;
    }
    EXPECT_EQ(text(label), "TOMORROW");
    EXPECT_EQ(toasts().back().text, "That's all for today. More free props tomorrow!");
    EXPECT_EQ(text("Canvas/Ca_Store/Ca_storeItems/item4/Watch/Label"), "FREE 5/5") << "each offer counts apart";

    // The count survives a restart, and a clock set back does not refill it.
    restartGame();
    clock.set(clock.now().addDays(-3));
    show("Ca_Store");
    EXPECT_EQ(text(label), "TOMORROW");
    // Three days back and four forward make one day after the taps, the first day on which the
    // offer may return.
    clock.set(clock.now().addDays(4));
    // The panel is still open, so it has to be closed for show() to open it again and renew the
    // label.
    node("Canvas/Ca_Store")->setActive(false);
    show("Ca_Store");
    EXPECT_EQ(text(label), "FREE 5/5");
    session.isVIP = false;
}

TEST_F(Store, BothPropsAreSoldForDiamondsAtTheRulesPrice) {
    show("Ca_Store");
    struct Case {
        const char* item;
        rules::PropKind kind;
        // Points at the counter this card raises, so one loop can read either prop from the
        // player.
        int BaseInfo::*prop;
    };
    const Case cases[] = {{"item8", rules::PropKind::Time, &BaseInfo::addTime_Prop},
                          {"item9", rules::PropKind::Hint, &BaseInfo::sign_Prop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const std::string card = std::string("Canvas/Ca_Store/Ca_storeItems/") + c.item;
        const int price = rules::propPrice(c.kind).diamonds;
        EXPECT_EQ(text(card + "/Price/Label"), std::to_string(price));
        EXPECT_EQ(text(card + "/What"), rules::propPrice(c.kind).title);
        // Exactly the price, to show that a balance equal to it is enough and ends at 0.
        player().diamond = price;
        const int props = player().*c.prop;
        tap(card);
        step();
        EXPECT_EQ(player().diamond, 0);
        EXPECT_EQ(player().*c.prop, props + 1);
        EXPECT_EQ(storedPlayer()["diamond"], 0) << "stored";
        EXPECT_TRUE(toasts().back().good);
        // One diamond short: nothing changes and the toast says why.
        player().diamond = price - 1;
        tap(card);
        step();
        EXPECT_EQ(player().diamond, price - 1);
        EXPECT_EQ(player().*c.prop, props + 1);
        EXPECT_EQ(toasts().back().text, "Not enough diamonds!");
        EXPECT_FALSE(toasts().back().good);
    }
}

TEST_F(Store, ADotShowsItsPictureAndMarksItself) {
    show("Ca_Store");
    tap("Canvas/Ca_Store/Dots/p3");
    // Goes through all four pictures and dots, since the ones not chosen must be off as well.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(node("Canvas/Ca_Store/ImageAdv/Image" + n)->activeSelf(), i == 3) << n;
        EXPECT_EQ(node("Canvas/Ca_Store/Dots/p" + n + "/Image")->activeSelf(), i == 3) << n;
    }
    // Going back checks that the picture shown before is switched off, not just that the new one
    // comes on.
    tap("Canvas/Ca_Store/Dots/p1");
    EXPECT_TRUE(node("Canvas/Ca_Store/ImageAdv/Image1")->activeSelf());
    EXPECT_FALSE(node("Canvas/Ca_Store/ImageAdv/Image3")->activeSelf());
}

TEST_F(Store, WhileOpenItShowsTheBannerAndPlaysItsMusicAndClosingGivesBothBack) {
    // The banner depends on this flag for the current theme; the end of the test clears it and
    // expects no banner call.
    player().themeGreeted[std::size_t(player().theme)] = true;
    // Gives the store some music to interrupt, so that closing it has a track to return to.
    soundManager()->PlayMusic("theme5");
    player().isPausing = true;  // opened over a level
    ads.bannerCalls.clear();
    show("Ca_Store");
    EXPECT_EQ(soundManager()->curPlayMusicID, "shop");
    tap("Canvas/Ca_Store/TopBar/backBtn");
    EXPECT_FALSE(node("Canvas/Ca_Store")->activeSelf());
    EXPECT_FALSE(player().isPausing);
    // Exactly one call each way, so a banner shown twice or left standing after closing fails.
    EXPECT_EQ(ads.bannerCalls, (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(soundManager()->curPlayMusicID, "theme5");

    // Before the land's opening dialogue has been seen, no banner.
    player().themeGreeted[std::size_t(player().theme)] = false;
    ads.bannerCalls.clear();
    show("Ca_Store");
    EXPECT_EQ(ads.bannerCalls, std::vector<std::string>{});
}

TEST_F(Store, TheLivesCounterOpensTheLivesPanelAndHoldsTheLevel) {
    show("Ca_Store");
    tap("Canvas/Ca_Store/TopBar/HP");
    EXPECT_TRUE(node("Canvas/Ca_RecoverLife")->activeSelf());
    // Opening the lives panel from the store must set the pause flag, which was not set beforehand
    // here.
    EXPECT_TRUE(player().isPausing);
}

TEST(OfferNumber, OnlyAPlainNumberAfterThePrefixCounts) {
    const struct {
        const char* name;
        const char* prefix;
        // Empty where the name has to be refused. The prefix must match in case and stand at the
        // start, and digits alone may follow; 99999999999 is refused because it does not fit an
        // int.
        std::optional<int> number;
    } cases[] = {
        {"item7", "item", 7},   {"item1", "item", 1},
        {"Item4", "Item", 4},   {"item", "item", {}},
        {"itemX", "item", {}},  {"item-1", "item", {}},
        {"item+2", "item", {}}, {"item 3", "item", {}},
        {"item3a", "item", {}}, {"item99999999999", "item", {}},
        {"xitem1", "item", {}}, {"Item1", "item", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(offerNumber(c.name, c.prefix), c.number) << c.name;
}

}  // namespace
}  // namespace lollan::testing
