// The desktop's simulated store: its modal test payment sheet, the outcomes of Buy,
// Cancel and the failure switch, and the pending purchases it keeps across runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Gradient.h"
#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Text.h"
#include "platform/desktop/purchases/DesktopPurchaseService.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

// Gives each test an engine, a scene and a data folder that outlast the stores made in it, so a
// test can drop one store and start another as a later run would. The order of the members
// matters: the loader is built from the registry and has to come after it.
class DesktopPurchases : public ::testing::Test {
protected:
    DesktopPurchases() {
        registerCoreComponents(registry);
        registry.add<Gradient>("Gradient");
        engine.scene().createRoot("Canvas");
    }

    // Stores made in one test share the data folder and report into the same bought and failed
    // lists, which are not emptied here. The listeners are attached before the store is returned,
    // so a test can call purchase() or deliverPending() at once and miss nothing.
    std::unique_ptr<DesktopPurchaseService> make(DesktopPurchaseService::Options options = {}) {
        auto s = std::make_unique<DesktopPurchaseService>(engine, gameLog, loader,
                                                          std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes/purchases",
                                                          data.path(), device, clock, options);
        s->setProducts({{"buy1000", "1000 diamonds", "$9.90"}});
        s->onPurchased.addListener([this](const PurchaseRecord& r) { bought.push_back(r); });
        s->onPurchaseFailed.addListener(
            [this](const std::string& id, const std::string& why) { failed.push_back(id + ": " + why); });
        return s;
    }
    void seconds(double s) {
        // Sixty steps to a second. Adding 0.5 rounds to the nearest step, as the cast alone would
        // drop one when the product lands just under a whole number: 0.5 s gives 30.5, so 30
        // steps.
        for (int i = 0; i < int(s * 60 + 0.5); ++i) engine.step(Engine::kFixedStep);
    }
    // Looked up anew on each call, so no test holds a pointer to a sheet that has been destroyed.
    Node* sheet() { return engine.scene().findRoot("TestPurchase"); }
    // The sheet must be loaded and the path must lead to a node with a Text, since nothing is
    // checked on the way.
    std::string sheetText(const char* path) { return sheet()->find(path)->getComponent<Text>()->plainText(); }
    // Reads what is on disk now, not the store's own list; parsing throws if the file holds no
    // valid JSON.
    nlohmann::json pendingFile() { return nlohmann::json::parse(data.read(PendingPurchases::kFileName)); }

    testing::TempDir data{"purchases"};
    FakeDevice device;
    FakeClock clock{LocalDateTime{2026, 12, 23, 10, 30, 0}};
    ComponentRegistry registry;
    SceneLoader loader{registry};
    Engine engine;
    Log gameLog;
    std::vector<PurchaseRecord> bought;
    std::vector<std::string> failed;
};

TEST_F(DesktopPurchases, TheSheetSaysNoMoneyIsChargedTakesEveryTapAndBuyKeepsThePurchasePending) {
    auto store = make();
    store->purchase("buy1000");
    engine.step(Engine::kFixedStep);
    ASSERT_TRUE(sheet() && sheet()->activeSelf());
    EXPECT_EQ(sheetText("Card/Title"), "Test purchase — no money is charged");
    EXPECT_EQ(sheetText("Card/Product"), "1000 diamonds");
    EXPECT_EQ(sheetText("Card/Price"), "$9.90 — not charged");
    EXPECT_FALSE(sheet()->find("Card/FailNote")->activeSelf());
    // Modal: a tap anywhere lands on the sheet.
    for (Vec2 at : {Vec2{5, 5}, Vec2{360, 640}, Vec2{715, 1275}}) {
        Node* hit = engine.input().raycast(at);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == sheet() || hit->isDescendantOf(sheet()));
    }
    // The single entry in bought further down shows that this second request adds no purchase.
    store->purchase("buy1000");  // one at a time

    EXPECT_TRUE(store->pressBuy());
    EXPECT_EQ(sheetText("Card/Status"), "Processing…");
    EXPECT_FALSE(sheet()->findDescendant("Cancel")->getComponent<Button>()->interactable);
    // Once Buy is pressed the payment can no longer be cancelled: the button is disabled and the
    // call itself refuses.
    EXPECT_FALSE(store->pressCancel());
    // The result comes after a delay in engine time: nothing at half a second, the purchase by one
    // second.
    seconds(0.5);
    EXPECT_TRUE(bought.empty());
    seconds(0.5);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].productId, "buy1000");
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    EXPECT_EQ(bought[0].transactionId.rfind("test-", 0), 0u);
    EXPECT_FALSE(sheet()->activeSelf());
    EXPECT_FALSE(store->purchaseOpen());
    EXPECT_EQ(store->payway(), "test");

    // Kept on disk until acknowledged, and delivered again by a later run.
    EXPECT_EQ(pendingFile()["pending"][0]["transactionId"], bought[0].transactionId);
    // The first store is gone before the second is made, so what the second knows of the purchase
    // comes from the file.
    store.reset();
    auto again = make();
    ASSERT_EQ(again->pending().size(), 1u);
    // Starting a store only loads the pending list; the listeners hear of it through this call. It
    // leaves the record pending, and only acknowledge() below removes it.
    again->deliverPending();
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[1], bought[0]);
    again->acknowledge(bought[0].transactionId);
    EXPECT_TRUE(pendingFile()["pending"].empty());
    EXPECT_TRUE(make()->pending().empty());
}

TEST_F(DesktopPurchases, CancelDeclineAndTheFailureSwitchEachFailThePurchase) {
    const struct {
        bool failSwitch;
        std::function<void(DesktopPurchaseService&)> act;
        const char* reason;
    } cases[] = {
        {false, [](DesktopPurchaseService& s) { s.pressCancel(); }, "buy1000: cancelled"},
        {false, [](DesktopPurchaseService& s) { s.decline(); }, "buy1000: the test store declined the payment"},
        {true, [](DesktopPurchaseService& s) { s.pressBuy(); },
         "buy1000: test purchases are set to fail (purchasesFail)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // The list belongs to the fixture and still holds the previous round's reason, while the
        // check below expects exactly one.
        failed.clear();
        DesktopPurchaseService::Options options;
        options.failPurchases = c.failSwitch;
        auto store = make(options);
        store->purchase("buy1000");
        EXPECT_EQ(sheet()->find("Card/FailNote")->activeSelf(), c.failSwitch);
        c.act(*store);
        // Long enough for the Buy case, whose failure may come only after the processing delay.
        seconds(1);
        EXPECT_EQ(failed, std::vector<std::string>{c.reason});
        EXPECT_TRUE(bought.empty());
        EXPECT_FALSE(sheet()->activeSelf());
        EXPECT_TRUE(store->pending().empty());
        // The sheet is a scene root that the next round would find by name. Destroying it and
        // stepping the engine makes sure the next store's sheet is the one examined.
        sheet()->destroy();
        engine.step(Engine::kFixedStep);
    }
}

// A purchase the store cannot keep would be granted now and gone at the next start; so
// it fails as a purchase, with a reason the game shows.
TEST_F(DesktopPurchases, APurchaseThatCannotBeRecordedFailsAndNothingIsBought) {
    // The store starts while the file is merely absent. The folder comes afterwards, so it is the
    // writing of the purchase that fails and not the reading at the start.
    auto store = make();
    // The pending file's place is taken by a folder, so it cannot be written (even as root).
    std::filesystem::create_directories(data.path() / PendingPurchases::kFileName / "in-the-way");
    store->purchase("buy1000");
    // Buy is still accepted; the failure shows only when the purchase has to be recorded.
    EXPECT_TRUE(store->pressBuy());
    seconds(1);
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(failed, std::vector<std::string>{std::string("buy1000: ") + PurchaseService::kNotRecorded});
    EXPECT_TRUE(store->pending().empty());
    EXPECT_FALSE(sheet()->activeSelf());
    EXPECT_FALSE(store->purchaseOpen());
}

TEST_F(DesktopPurchases, APendingFileThatDoesNotReadIsMovedAsideAndNothingIsPending) {
    // The JSON breaks off in the middle of the first purchase, so no entry can be recovered.
    data.write(PendingPurchases::kFileName, "{\"pending\":[{\"productId\":");
    LogCapture log(gameLog);
    auto store = make();
    EXPECT_TRUE(store->pending().empty());
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(data.path())) {
        // The name kept aside has a further part after this prefix, so the folder is searched for
        // it.
        keptAside = keptAside || e.path().filename().string().rfind("test-purchases.unreadable-", 0) == 0;
    }
    EXPECT_TRUE(keptAside);
    EXPECT_TRUE(log.containsSubstring("test purchases: " + (data.path() / PendingPurchases::kFileName).string()));
}

TEST_F(DesktopPurchases, APendingFileWithADamagedPurchaseKeepsTheOthersPending) {
    data.write(PendingPurchases::kFileName,
               R"({"pending":[{"productId":"buy1000","transactionId":"t-1"},{"productId":7},)"
               R"({"productId":"VIP2","transactionId":"t-2"},"t-3"]})");
    // Of the four entries, the one with a number as its product and the bare string are dropped;
    // the two whole ones stay in file order. VIP2 stays although make() offers only buy1000.
    const std::vector<PurchaseRecord> kept{{"buy1000", "t-1"}, {"VIP2", "t-2"}};
    EXPECT_EQ(make()->pending(), kept);
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(data.path())) {
        aside += e.path().filename().string().rfind("test-purchases.unreadable-", 0) == 0;
    }
    // Two entries were damaged, but the file is set aside once, as a whole.
    EXPECT_EQ(aside, 1);
    // What was kept is written back whole: the next start reads it without a repair.
    EXPECT_EQ(pendingFile()["pending"].size(), 2u);
    EXPECT_EQ(make()->pending(), kept);
}

}  // namespace
}  // namespace lollan
