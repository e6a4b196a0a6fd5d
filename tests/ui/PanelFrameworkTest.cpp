// Panels: the data hand-off, the registry, navigation by name and the three saves,
// the user sync included (against a loopback game server).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "net/GameServerApi.h"
#include "net/NetTestSupport.h"
#include "platform/core/Log.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "ui/ShellFixture.h"
#include "ui/intro/ConsentPanel.h"

namespace lollan {
namespace {

using testing::NotingPanel;

// Adds nothing to the shell fixture; it gives these tests their suite name and serves as the base
// of UserSync below.
struct Panels : testing::ShellFixture {};

// The hand-off happens inside setActive(true), with no frame in between. It passes addresses, so a
// panel sees later changes to the record without being handed it again.
TEST_F(Panels, ShowingHandsOverTheSharedRecordAndTheCurrentLandsList) {
    session.baseInfo->theme = 2;
    auto* p = panel("Ca_Store", false);
    EXPECT_EQ(p->handOffs, 0);
    p->node()->setActive(true);
    EXPECT_EQ(p->handOffs, 1);
    EXPECT_EQ(p->info, &session.baseInfo.get()) << "the shared record, not a copy";
    EXPECT_EQ(p->lvList, &session.lvList2.get());
    EXPECT_EQ(p->freeLvList, &session.freeLvList.get());
    // A land that does not exist hands over no list, never another land's.
    session.baseInfo->theme = 7;
    p->updateUIInfo();
    // Lands run from 0 to 4, so theme 7 gives a null list. A panel has to be ready for that.
    EXPECT_EQ(p->lvList, nullptr);
}

TEST_F(Panels, BeforeItsFirstShowAPanelReadsTheSessionsRecordAndACopyIsConfigurationOnly) {
    auto* p = panel("Ca_Store", false);
    BaseInfo handed = session.baseInfo.get();
    handed.hp = session.baseInfo->hp + 7;
    // No hand-off has happened yet, so the panel falls back on the session's record. After the one
    // below it answers with what it was handed, even though that is a different object.
    EXPECT_EQ(&p->recordOrSession(), &session.baseInfo.get());
    FreeLvList free;
    p->initEnterData(handed, nullptr, free);
    EXPECT_EQ(&p->recordOrSession(), &handed);

    // A copy takes over what was configured on the panel but not what it received while running.
    // Keeping the pointer to `handed` would tie the copy to a record that nobody gave it.
    auto copy = p->clone();
    auto* copied = dynamic_cast<NotingPanel*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(p->kept(), &handed);
    EXPECT_EQ(copied->kept(), nullptr) << "no hand-off comes with a copy";

    auto* consent = panel<ConsentPanel>("Ca_Accept", false);
    consent->acceptBtn = consent->node();
    int accepted = 0;
    consent->acceptCallBack = [&accepted] { ++accepted; };
    auto consentCopy = consent->clone();
    auto* copiedConsent = dynamic_cast<ConsentPanel*>(consentCopy.get());
    ASSERT_NE(copiedConsent, nullptr);
    // The button reference is configuration, so the copy has it too and points to the same node.
    EXPECT_EQ(copiedConsent->acceptBtn, consent->acceptBtn);
    EXPECT_FALSE(*copiedConsent->acceptCallBack) << "the callback belongs to whoever set it";
    // Copying must leave the original as it was, with its callback still set and working.
    ASSERT_TRUE(*consent->acceptCallBack);
    (*consent->acceptCallBack)();
    EXPECT_EQ(accepted, 1);
}

// Only direct children of the canvas count, and each gives at most one panel. Hidden ones are
// included, as B shows. Left out are the second panel on B, the one nested under A, the child
// without a panel and the one on another root.
TEST_F(Panels, TheRegistryTakesTheFirstPanelOfEachCanvasChildInOrder) {
    auto* a = panel("A");
    auto* b = panel("B", false);
    auto* twice = b->node()->addComponent<NotingPanel>();
    Node* deep = a->node()->createChild("Deep");
    deep->addComponent<NotingPanel>();
    canvas->createChild("Plain");
    engine.scene().createRoot("Other")->addComponent<NotingPanel>();

    session.registerAllPanels(engine.scene());
    EXPECT_EQ(session.list, (std::vector<PanelBase*>{a, b}));
    (void)twice;

    // A panel that is gone leaves the registry with it.
    b->node()->destroy();
    // The frame lets the destruction take effect before the list is read.
    step();
    EXPECT_EQ(session.list, (std::vector<PanelBase*>{a}));
    session.triggerAllUI();  // nothing dangling to call
}

TEST_F(Panels, SavingRefreshesTheVisiblePanelsOnlyAndStoresTheRecord) {
    auto* menu = panel("Ca_CommonMenu");
    auto* level = panel("Ca_Gaming");
    auto* store = panel("Ca_Store", false);
    auto* off = panel("Off");
    // The node stays active and only the component is switched off, a different case from the
    // hidden store above.
    off->setEnabled(false);
    session.registerAllPanels(engine.scene());
    // Visible panels have already had hand-offs by now, so the test compares differences and not
    // totals.
    const int menuBefore = menu->handOffs, levelBefore = level->handOffs, offBefore = off->handOffs;

    session.baseInfo->diamond = 1234;
    menu->saveBaseInfo(session.baseInfo);
    EXPECT_EQ(menu->handOffs, menuBefore + 1);
    EXPECT_EQ(level->handOffs, levelBefore + 1);
    EXPECT_EQ(store->handOffs, 0);
    EXPECT_EQ(off->handOffs, offBefore) << "a disabled panel is not refreshed";
    EXPECT_EQ(storedSaveData()["BASEINFO"]["diamond"], 1234);
    // The hidden one sees the new value the next time it is shown.
    store->node()->setActive(true);
    EXPECT_EQ(store->handOffs, 1);
    EXPECT_EQ(store->info->diamond, 1234);
}

// A panel that shows the free modules only, noting each refresh in a shared log.
class FreeModulesPanel : public ComponentBase<FreeModulesPanel, NotingPanel> {
public:
    // Null until the test sets it, so the hand-off that comes with showing the panel is not
    // written to the log.
    std::vector<std::string>* order = nullptr;
    // Asked about each save: the panel is refreshed only if the free modules are part of the
    // change, whatever else was saved with them.
    bool showsChange(const SaveChange& change) const override { return change.freeList; }
    // Calls the base version first, so the hand-off is still counted and the record kept.
    void initEnterData(BaseInfo& baseInfo, StoryLvList* list, FreeLvList& freeLvList) override {
        NotingPanel::initEnterData(baseInfo, list, freeLvList);
        if (order) order->push_back("free panel");
    }
};

// Panels come before listeners, so a listener finds the screens already up to date. The order of
// names in the log shows this for each kind of save.
TEST_F(Panels, APanelRefreshesOnlyForTheSavesThatChangeWhatItShowsAndBeforeTheListeners) {
    auto* menu = panel("Ca_CommonMenu");
    auto* free = panel<FreeModulesPanel>("Ca_Free1Panel");
    session.registerAllPanels(engine.scene());
    std::vector<std::string> order;
    free->order = &order;
    menu->duringHandOff = [&] { order.push_back("menu"); };
    session.saved.addListener([&](const SaveChange&) { order.push_back("listener"); });

    struct Case {
        const char* name;
        std::function<void()> save;
        std::vector<std::string> order;
    };
    // The menu answers to the record and the free panel to the modules, while a chapter list
    // concerns neither and reaches the listener alone. Saving two parts together is one change:
    // each panel is refreshed once and the listener is called once, not once per part.
    const std::vector<Case> cases = {
        {"record", [&] { menu->saveBaseInfo(session.baseInfo); }, {"menu", "listener"}},
        {"chapter list", [&] { menu->saveStoryLvList(session.lvList4); }, {"listener"}},
        {"free modules", [&] { menu->saveFreeLvList(session.freeLvList); }, {"free panel", "listener"}},
        {"record and free modules",
         [&] { menu->saveTogether(session.baseInfo, nullptr, &session.freeLvList.get()); },
         {"menu", "free panel", "listener"}},
    };
    for (const auto& c : cases) {
        order.clear();
        c.save();
        EXPECT_EQ(order, c.order) << c.name;
    }
}

TEST_F(Panels, ARefreshThatSavesDoesNotNestButIsFollowedByOneMorePass) {
    auto* first = panel("First");
    auto* toggle = panel("Toggle");
    auto* last = panel("Last");
    session.registerAllPanels(engine.scene());
    int saves = 0;
    // Like a toggle whose handler saves when the refresh sets it.
    toggle->duringHandOff = [&] {
        ++saves;
        // This save asks for a refresh while one is running. Starting it on the spot would come
        // back to this handler and save again without end, so the request is held until the pass
        // is over.
        toggle->saveBaseInfo(session.baseInfo);
    };
    const int f = first->handOffs, t = toggle->handOffs, l = last->handOffs;
    saves = 0;
    session.triggerAllUI();
    // Traced: the first pass reaches all three panels and Toggle saves, which asks for another.
    // The second pass reaches all three again and Toggle saves once more, but no third pass
    // follows. That makes two hand-offs each and two saves.
    EXPECT_EQ(first->handOffs, f + 2);
    EXPECT_EQ(toggle->handOffs, t + 2);
    EXPECT_EQ(last->handOffs, l + 2);
    EXPECT_EQ(saves, 2);
}

TEST_F(Panels, TheChapterListIsStoredForTheCurrentLandOnly) {
    auto* p = panel("Ca_Story1Panel");
    const auto before = storedSaveData();
    StoryLvList changed = session.lvList2;
    changed[1].isLock = false;

    session.baseInfo->theme = 2;
    p->saveStoryLvList(changed);
    auto after = storedSaveData();
    EXPECT_FALSE(after["LVLIST2"][1]["isLock"]);
    // The other lands' lists and the free modules must come through unchanged. The key without a
    // number is one of the five land lists, so a wrong key could overwrite it unnoticed.
    for (const char* key : {"LVLIST", "LVLIST1", "LVLIST3", "LVLIST4", "FREELVLIST"})
        EXPECT_EQ(after[key], before[key]) << key;

    // Theme 7 is no land: nothing is stored, "LVLIST" least of all.
    LogCapture log;
    session.baseInfo->theme = 7;
    StoryLvList wiped;
    p->saveStoryLvList(wiped);
    EXPECT_EQ(storedSaveData()["LVLIST"], before["LVLIST"]);
    EXPECT_EQ(storedSaveData()["LVLIST2"], after["LVLIST2"]);
    EXPECT_TRUE(log.containsSubstring("theme 7 is no land"));

    FreeLvList modules = session.freeLvList;
    modules[0].moduleName = "DAWN";
    // The theme is still 7 here, yet the modules are stored: they are one list for all lands and
    // do not depend on the current one.
    p->saveFreeLvList(modules);
    EXPECT_EQ(storedSaveData()["FREELVLIST"][0]["moduleName"], "DAWN");
}

TEST_F(Panels, NavigationFindsSiblingsByNameAndAMissingOneIsLoggedNotFatal) {
    auto* menu = panel("Ca_CommonMenu", false);
    auto* mode = panel("Ca_Mode1Menu", false);
    auto* story = panel("Ca_Story1Panel");
    // showMainMenu() brings up the main menu and the mode menu together but leaves the caller
    // open, so a panel that goes back calls hideSelf() as well.
    story->showMainMenu();
    story->hideSelf();
    EXPECT_TRUE(menu->node()->activeSelf());
    EXPECT_TRUE(mode->node()->activeSelf());
    EXPECT_FALSE(story->node()->activeSelf());
    EXPECT_TRUE(menu->hidePanel("Ca_Mode1Menu"));
    EXPECT_FALSE(mode->node()->activeSelf());

    LogCapture log;
    // The result tells the caller whether the panel was found. On false the caller stays as it
    // was, so the player is not left with an empty screen.
    EXPECT_FALSE(menu->showPanel("Ca_Nowhere"));
    EXPECT_TRUE(log.containsSubstring("panel \"Ca_Nowhere\" is missing"));
    EXPECT_TRUE(menu->node()->activeSelf());
}

TEST_F(Panels, AFailedStoreWriteIsLoggedAndThePanelsStillRefresh) {
    auto* p = panel("Ca_CommonMenu");
    session.registerAllPanels(engine.scene());
    const int before = p->handOffs;
    // The data folder turns into a file: no write can succeed.
    std::filesystem::remove_all(dir.path());
    // A plain file now has the folder's path, so nothing can be created below it.
    std::ofstream(dir.path()) << "not a folder";
    LogCapture log;
    session.baseInfo->hp = 3;
    p->saveBaseInfo(session.baseInfo);
    // The record in memory is already changed, so the panels show the new value even though the
    // disk does not have it.
    EXPECT_EQ(p->handOffs, before + 1);
    EXPECT_EQ(p->info->hp, 3);
    EXPECT_TRUE(log.containsSubstring("saveBaseInfo: the player record could not be written"));
    // Puts a folder back in place of the file, as the fixture had it before.
    std::filesystem::remove(dir.path());
    std::filesystem::create_directories(dir.path());
}

// Runs the saves through a real HTTP client against a server on this machine. The network is
// hooked into the services for the length of a test; without it the other suites send nothing.
struct UserSync : Panels {
    void SetUp() override {
        server.http().Get("/GameUser/addUpdateUser",
                          [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server.start();
        services.network = &network;
    }
    // The manager belongs to this class and is destroyed before the base fixture, so the services
    // must let go of it first.
    void TearDown() override { services.network = nullptr; }

    test::LoopbackServer server;
    // Declared after the server and therefore destroyed before it, so the client is gone before
    // the server it talks to.
    NetworkManager network{std::make_shared<CurlHttpClient>()};
};

TEST_F(UserSync, EachSaveSendsTheRecordAndANameWithBackslashAndQuoteArrivesAsValidJson) {
    session.dataURL = server.base();
    auto* p = panel("Ca_SetName");
    // In a raw string the backslash and the n are two characters, not a line break. Without its
    // three backslashes the name reads Ann "the" Best.
    session.baseInfo->userName = R"(A\nn "the" B\\est)";
    session.baseInfo->diamond = 42;
    p->saveBaseInfo(session.baseInfo);
    // Saved twice with nothing changed in between: each save sends its own request, and equal ones
    // are not merged.
    p->saveBaseInfo(session.baseInfo);
    // The second sync waits for the first one's answer, then goes on a frame's update.
    ASSERT_TRUE(server.requests().waitStepping(2, [&] { network.update(); }));
    const auto seen = server.requests().values();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/GameUser/addUpdateUser");
    const auto user = nlohmann::json::parse(seen[0].params.find("basedata")->second);
    EXPECT_EQ(user["userName"], R"(Ann "the" Best)") << "backslashes go, the quotes stay";
    EXPECT_EQ(user["diamond"], 42);
    EXPECT_EQ(storedSaveData()["BASEINFO"]["userName"], R"(A\nn "the" B\\est)") << "the device keeps the name";
    EXPECT_EQ(network.sentCount(), 2u);
}

TEST_F(UserSync, AnEmptyServerAddressSendsNothingButStillSavesAndRefreshes) {
    // No address means no sync, which is a valid setup and not an error; the save goes on as
    // usual.
    session.dataURL.clear();
    auto* p = panel("Ca_CommonMenu");
    session.registerAllPanels(engine.scene());
    const int before = p->handOffs;
    session.baseInfo->hp = 9;
    p->saveBaseInfo(session.baseInfo);
    EXPECT_EQ(p->handOffs, before + 1);
    EXPECT_EQ(storedSaveData()["BASEINFO"]["hp"], 9);
    EXPECT_EQ(network.sentCount(), 0u);
    // Waits a moment so that a request still on its way would be noticed. The count above checks
    // the sender's side, this one the server's.
    EXPECT_FALSE(server.requests().waitFor(1, std::chrono::milliseconds(200)));
}

}  // namespace
}  // namespace lollan
