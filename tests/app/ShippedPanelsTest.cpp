// The shipped main scene built with every component of the game, headless: every name
// and reference the code looks up is there, and every registered panel opens.
#include <gtest/gtest.h>

#include <set>

#include "app/ComponentSetup.h"
#include "app/ShippedSceneFixture.h"
#include "economy/PurchaseDesk.h"
#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/anim/NodeAnimation.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/storage/SpriteFolder.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "platform/desktop/video/NullVideoBackend.h"
#include "platform/services/ads/ScriptedAdService.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "platform/services/purchases/ScriptedPurchaseService.h"
#include "play/GameTimers.h"
#include "play/LandTheme.h"
#include "puzzle/board/WordBoardGrid.h"
#include "state/StateFixture.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

// The panels the navigation finds by name, and those opened through a reference.
const std::vector<std::string> kNavigationPanels = {
    "Ca_CommonMenu",  "Ca_Mode1Menu",    "Ca_Story1Panel",   "Ca_Free1Panel", "Ca_GameStartMovie",
    "Ca_Gaming",      "Ca_PauseSetting", "Ca_GameOverMovie", "Ca_Rewards",    "Ca_UnlockLandMovie",
    "Ca_RecoverLife", "Ca_Store",        "Ca_VIP",           "Ca_Cash",       "Ca_Daily",
    "Ca_Setting",     "Ca_DailyPuzzle",  "Ca_DailyResult",   "Ca_Backup",     "Ca_Statistics",
    "Ca_Achievements"};
const std::vector<std::string> kReferencedPanels = {"Ca_StartMovie",    "Ca_SetName",       "Ca_Accept", "Ca_SpinWheel",
                                                    "Ca_RandomRewards", "Ca_PublicRewards", "Ca_Confirm"};
// Opened by their buttons' PanelButton, from the settings and the pause panel.
const std::vector<std::string> kOpenedByButtons = {"Ca_Accessibility", "Ca_HowToPlay"};
// A first run starts with the intro on top of the name entry, which opens the consent.
const std::set<std::string> kShownAtStart = {"Ca_StartMovie", "Ca_SetName", "Ca_Accept"};
// The settings panel's own pages, found below it by their field names.
const std::vector<std::pair<std::string, std::string>> kSettingsPages = {
    {"Ca_Setting/mainSettingObj/MainSettingItem0/Ca_Music", "Ca_Music"},
    {"Ca_Setting/changeNameObj", "Ca_ChangeName"},
    {"Ca_Setting/connectUsObj", "Ca_ConnectUs"},
    {"Ca_Setting/aboutUsObj", "Ca_AboutUs"},
    {"Ca_Setting/privacyObj", "Ca_PrivacyPolicy"}};

// Walks the three lists of names, then the settings pages. The panels must be direct children of
// Canvas, since findChild takes a bare name, while the pages lie deeper and are reached by a path
// with find.
TEST_F(ShippedScene, EveryPanelIsAHiddenChildOfCanvasWithItsPanelComponent) {
    ASSERT_NE(canvas, nullptr);
    for (const auto* list : {&kNavigationPanels, &kReferencedPanels, &kOpenedByButtons}) {
        for (const auto& name : *list) {
            Node* n = canvas->findChild(name);
            ASSERT_NE(n, nullptr) << name << " is not directly under Canvas";
            EXPECT_NE(n->getComponent<PanelBase>(), nullptr) << name;
            // Compared with the state after the fixture's first step, not with the scene file:
            // Ca_Accept is inactive in the file but already open here, because the name entry has
            // opened it by then.
            EXPECT_EQ(n->activeSelf(), kShownAtStart.count(name) == 1) << name;
        }
    }
    for (const auto& [path, cls] : kSettingsPages) {
        Node* n = canvas->find(path);
        ASSERT_NE(n, nullptr) << path;
        // Any PanelBase satisfies this; the class name in the pair only labels a failure.
        EXPECT_NE(n->getComponent<PanelBase>(), nullptr) << cls;
    }
    EXPECT_NE(canvas->find("Ca_CommonMenu/Dialog"), nullptr);
    for (const char* button : {"Main/Story", "Main/Free", "Main/Shop", "Main/Set"}) {
        EXPECT_NE(canvas->find(std::string("Ca_Mode1Menu/") + button), nullptr) << button;
    }
    EXPECT_EQ(canvas->findChild("Home"), nullptr) << "the interim home screen is gone";
    EXPECT_NE(canvas->findChild("game"), nullptr);
}

// Follows the references the loader filled in on the timers, the theme, the toast and the heart. A
// pointer that is dereferenced further down is checked with ASSERT, so a missing node ends the
// test with a message instead of a crash; the rest use EXPECT, so one run reports several
// mismatches.
TEST_F(ShippedScene, TheControllersFindEverythingTheyReferTo) {
    auto* gc = only<GameTimers>("Ca_GameController");
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(gc->lifeTxt, nullptr);
    ASSERT_NE(gc->wheelTxt, nullptr);
    EXPECT_EQ(gc->lifeTxt->node()->name(), "lifeTxt");
    EXPECT_EQ(gc->wheelTxt->node()->name(), "wheelTxt");
    // The reference must be the very component on that child of Canvas, not just another one of
    // the same class, so pointers are compared.
    EXPECT_EQ(gc->adHelp, only<RewardedAds>("Ca_AdsHelp"));
    EXPECT_EQ(gc->themeController, only<LandTheme>("Ca_GameTheme"));
    EXPECT_NE(gc->setNameClass, nullptr);

    auto* theme = gc->themeController;
    ASSERT_NE(theme, nullptr);
    for (const auto& [field, image] : theme->themedImages()) {
        ASSERT_NE(image, nullptr) << field;
        const std::string name = image->node()->name();
        // rfind with position 0 is a "starts with" test. A field such as "Ca_storeItems[3]" is an
        // element of a list, so its node cannot carry the field's name and its parent's name is
        // checked instead.
        if (field.rfind("Ca_storeItems[", 0) == 0) {
            EXPECT_EQ(image->node()->parent()->name(), "Ca_storeItems") << field;
        } else if (field == "story" || field == "free" || field == "shop" || field == "set") {
            EXPECT_EQ(image->node()->parent()->name(), "Main") << field;  // the mode menu's own buttons
        } else {
            // This holds for the remaining fields, so renaming such a node in the scene, or its
            // field in the theme, means renaming both.
            EXPECT_EQ(name, field) << "a node is named after the field that refers to it";
        }
    }
    EXPECT_EQ(theme->StorePanelItems.size(), 9u) << "every card of the store takes the land's colours";
    ASSERT_NE(theme->wordBoardGrid, nullptr);
    ASSERT_NE(theme->wordBoardGrid->wordBoardCellPrototype, nullptr);
    EXPECT_NE(theme->wordBoardGrid->wordBoardCellPrototype->findChild("LetterBackground"), nullptr);
    EXPECT_TRUE(static_cast<bool>(theme->wordBoardGrid->changeWordBoardCell)) << "the theme restyles the board";

    auto* toast = only<Toast>("Ca_Tips");
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->tipsTxt, nullptr);
    ASSERT_NE(toast->success, nullptr);
    ASSERT_NE(toast->fail, nullptr);
    EXPECT_EQ(toast->tipsTxt->node()->name(), "tipsTxt");
    EXPECT_EQ(toast->node()->getComponent<NodeAnimation>()->endEvent, "endMovie");
    // Later siblings are drawn over earlier ones, so the toast has to stay the last child of
    // Canvas; a panel appended after it would cover it.
    EXPECT_EQ(canvas->findChild("Ca_Tips"), canvas->children().back().get()) << "the toast is drawn above the panels";

    Node* heart = canvas->find("Ca_RecoverLife//xinmov");
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(heart->getComponent<HeartBurst>(), nullptr);
    bool hides = false;
    // The flag gathers over the whole list, so one event of that name anywhere in the animation is
    // enough. Without it nothing in the animation would call for the heart to be hidden.
    for (const auto& e : heart->getComponent<NodeAnimation>()->events) hides |= e.name == "setHeartHide";
    EXPECT_TRUE(hides);
}

// Collects the main scene and three separately loaded trees, then looks up the sprite of each
// Image found in them. A failure names both the node's path and the sprite.
TEST_F(ShippedScene, EverySpriteTheScenesNameExists) {
    SceneLoader loader(registry, kShipped);
    // Holds plain pointers only. The three trees loaded below are not under Canvas, so they are
    // added by hand, and the local variables that own them must live until the loop is over.
    std::vector<Node*> trees{canvas};
    auto overlay = loader.loadNode(kAssets / "scenes/ads/TestAd.json", &engine.scene());
    auto banner = loader.loadNode(kAssets / "scenes/ads/TestBanner.json", &engine.scene());
    auto sheet = loader.loadNode(kAssets / "scenes/purchases/TestPurchase.json", &engine.scene());
    trees.push_back(overlay.get());
    trees.push_back(banner.get());
    trees.push_back(sheet.get());
    EXPECT_NE(overlay->findDescendant("Status"), nullptr);
    EXPECT_NE(overlay->find("Close/Label"), nullptr);
    for (Node* tree : trees) {
        for (auto* image : tree->getComponentsInChildren<Image>(true)) {
            // An Image may have no sprite at all, so an empty name is not looked up.
            if (!image->sprite.empty()) {
                EXPECT_TRUE(sprites.hasSprite(image->sprite)) << image->node()->path() << ": " << image->sprite;
            }
        }
    }
}

// First compares the names in session.list with the lists above, then opens and closes each panel
// in turn. The comparison works both ways: a panel that newly registers fails it until its name is
// added to a list, and so does a listed panel that no longer registers.
TEST_F(ShippedScene, EveryRegisteredPanelOpensAndClosesCleanly) {
    std::set<std::string> registered;
    for (PanelBase* panel : session.list) registered.insert(panel->node()->name());
    std::set<std::string> expected(kNavigationPanels.begin(), kNavigationPanels.end());
    expected.insert(kReferencedPanels.begin(), kReferencedPanels.end());
    // These three register in the session as well but belong to none of the lists. The settings
    // pages are not added, so a page that began to register itself would make the sets differ.
    expected.insert({"Ca_GameTheme", "Ca_GameController", "Ca_QuitGame"});
    expected.insert(kOpenedByButtons.begin(), kOpenedByButtons.end());
    EXPECT_EQ(registered, expected);

    // Started only after the fixture has built the scene, so messages from loading count neither
    // as proof of an opening nor as warnings.
    LogCapture log;
    // Iterates over a copy, so the loop stays valid even if opening or closing a panel changes
    // session.list.
    for (PanelBase* panel : std::vector<PanelBase*>(session.list)) {
        Node* n = panel->node();
        const bool wasShown = n->activeSelf();
        // Switched off first so that switching on is a real change for the panels already shown at
        // start, such as Ca_StartMovie; otherwise their opening code would have no reason to run.
        n->setActive(false);
        n->setActive(true);
        engine.step(Engine::kFixedStep);
        EXPECT_TRUE(log.contains("初始化UI界面基础数据:>>>>>" + n->name())) << n->name();
        // Puts back the state found, so each panel is opened over the same start screen, and the
        // step after it lets the closing run before the next one.
        n->setActive(wasShown);
        engine.step(Engine::kFixedStep);
    }
    // Checked once after the whole walk, so a warning or worse from any opening or closing fails
    // the test, with its text as the message.
    for (const auto& line : log.lines()) {
        EXPECT_LT(int(line.level), int(LogLevel::Warning)) << line.text;
    }
}

}  // namespace
}  // namespace lollan
