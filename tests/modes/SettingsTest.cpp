// The settings panel and its pages from their shipped layouts: the land buttons, the
// sound switches, rename and feedback (against loopback game servers).
#include <gtest/gtest.h>

#include "modes/ModesComponents.h"
#include "modes/settings/FeedbackPage.h"
#include "modes/settings/RenamePage.h"
#include "modes/settings/SettingsPanel.h"
#include "modes/settings/SoundSwitches.h"
#include "net/NetTestSupport.h"
#include "net/NetworkManager.h"
#include "platform/core/Log.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/InputField.h"
#include "platform/core/widgets/Toggle.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "play/LandTheme.h"
#include "support/Blns.h"
#include "ui/FrontDoorFixture.h"

namespace lollan {
namespace {

// Drives the settings panel by taps on its loaded layout and checks what is visible, what the
// session's record holds and what was written to the store. A test calls open() before it touches
// the panel, because open() loads the layout and sets the settings pointer. Feedback extends the
// same fixture and goes through serve(), which calls open() itself once a server is running.
// soundsStarted() hands over the sounds since its last call, so each call also decides where the
// next sound check begins, while toasts() keeps growing through a test.
struct Settings : testing::FrontDoorFixture {
    SettingsPanel* settings = nullptr;
    ~Settings() override {
        // In Feedback the network manager is a member of the derived struct, so it is already
        // destroyed when this destructor runs. The pointer must go before the base fixture tears
        // down the rest.
        services.network = nullptr;
        session.dataURL.clear();
    }
    void open() {
        registerModesComponents(registry);
        // Registered under the class name that the extra node below asks for, and before the load,
        // which creates components by that name.
        registry.add<LandTheme>("Ca_GameTheme");
        loadWith({{"name", "Ca_GameTheme"}, {"components", {{{"class", "Ca_GameTheme"}}}}});
        settings = component<SettingsPanel>("Canvas/Ca_Setting");
        settings->node()->setActive(true);
        step();
        // Throws away the sounds of opening, so a test's first sound check sees its own taps
        // alone.
        soundsStarted();
    }
    void loadWith(const nlohmann::json& themeNode) {
        // The node has to be in extraNodes before load() runs, as the load builds the scene from
        // both.
        extraNodes.push_back(themeNode);
        load({"Ca_Setting.json"});
    }
    bool locked(const char* button) { return visible(std::string("Canvas/Ca_Setting//") + button + "/Image"); }
    // The ASSERT leaves this helper only, not the test that called it: with a wrong path the
    // failure is recorded, no text is set, and the test goes on.
    void typeInto(const std::string& path, const std::string& text) {
        auto* field = component<InputField>(path);
        ASSERT_NE(field, nullptr) << path;
        field->setText(text);
    }
    void openPage(const char* button) { tap(std::string("Canvas/Ca_Setting//") + button); }
    bool onPage(const char* page) { return visible(std::string("Canvas/Ca_Setting/") + page); }
};

TEST_F(Settings, ANewPlayerInLandFourMayChooseLandZeroAndComeBack) {
    open();  // land 4, themeUnlock 0
    const char* buttons[] = {"Dark", "Evil", "Revive", "Lollan", "Unkonow"};
    // The array runs in land order, Dark being 0, Revive 2 and Unkonow 4. With themeUnlock 0, land
    // 0 is open; land 4 is open as the one the player is in, and 1 to 3 show the lock picture.
    const bool lockedAtStart[] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(locked(buttons[i]), lockedAtStart[i]) << buttons[i];
    EXPECT_TRUE(visible("Canvas/Ca_Setting//Unkonow/Current"));

    LogCapture log;
    // A press on a locked land still clicks and logs; only the change of theme is held back.
    tap("Canvas/Ca_Setting//Evil");
    EXPECT_EQ(session.baseInfo->theme, 4) << "a locked land changes nothing";
    EXPECT_EQ(soundsStarted(), std::vector<std::string>{"btnClick"});
    EXPECT_TRUE(log.contains("Evil点击事件"));

    // The first visit of land 4 showed its dialogue before the player got here.
    session.baseInfo->themeGreeted[4] = true;
    tap("Canvas/Ca_Setting//Dark");
    // Read from the store and not from the session, so the choice must have been saved by the tap
    // itself.
    EXPECT_EQ(storedSaveData()["BASEINFO"]["theme"], 0);
    EXPECT_EQ(session.packInfoColor, Color::parseHtml("#4f20aa").value());
    // themeUnlock is still 0 and the player is now in land 0, so neither of the two reasons seen
    // at the start keeps land 4 open. The greeted mark set above stands for the visit.
    EXPECT_FALSE(locked("Unkonow")) << "a land already visited stays open";
    tap("Canvas/Ca_Setting//Unkonow");
    EXPECT_EQ(session.baseInfo->theme, 4);
}

TEST_F(Settings, WithEveryLandUnlockedChoosingMagmaTakesItsChapters) {
    // Set before open(), so the lock pictures are right from the first time the panel shows.
    session.baseInfo->themeUnlock = 4;
    open();
    for (const char* b : {"Dark", "Evil", "Revive", "Lollan", "Unkonow"}) EXPECT_FALSE(locked(b)) << b;
    auto* map = canvas->findChild("Ca_Story1Panel")->getComponent<testing::NotingPanel>();
    // The map has to be active here, since this test is about a map that is on screen while the
    // land changes.
    map->node()->setActive(true);
    tap("Canvas/Ca_Setting//Revive");
    EXPECT_EQ(session.baseInfo->theme, 2);
    // Compares addresses: the map must point at the session's own list for land 2, and an equal
    // copy would fail.
    EXPECT_EQ(map->lvList, &session.lvList2.get()) << "a visible map takes the new land's chapters at once";
    EXPECT_EQ(session.packInfoColor, Color::parseHtml("#9e2536").value());
    EXPECT_TRUE(visible("Canvas/Ca_Setting//Revive/Current"));
    EXPECT_FALSE(visible("Canvas/Ca_Setting//Unkonow/Current"));
}

TEST_F(Settings, EachPageHidesTheMainPageAndItsBackButtonBringsItBack) {
    open();
    // Each pair is the button on the main page and the node of the page it opens; the two names
    // have little in common, so a renamed node has to be changed here as well.
    const std::pair<const char*, const char*> pages[] = {
        {"AboutUs", "aboutUsObj"}, {"Provacy", "privacyObj"}, {"Repost", "connectUsObj"}, {"Rename", "changeNameObj"}};
    for (const auto& [button, page] : pages) {
        openPage(button);
        EXPECT_TRUE(onPage(page)) << page;
        EXPECT_FALSE(onPage("mainSettingObj")) << page;
        tap(std::string("Canvas/Ca_Setting/") + page + "/backBtn");
        EXPECT_FALSE(onPage(page)) << page;
        EXPECT_TRUE(onPage("mainSettingObj")) << page;
        // The list can be the same on every pass because the call empties it: one click for
        // opening the page, one "back" for leaving it.
        EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"btnClick", "back"})) << page;
    }
    tap("Canvas/Ca_Setting//Main_Setting_sureBtn");
    EXPECT_FALSE(visible("Canvas/Ca_Setting"));
}

TEST_F(Settings, MusicSwitchedOffIsSilentAtOnceAndAfterARestart) {
    open();
    // Music must be playing before the switch is tapped, or the empty list of looping sources
    // below would prove nothing.
    sound->PlayMusic("theme5");
    auto* music = component<Toggle>("Canvas/Ca_Setting//Music/Switch");
    auto* offPicture = component<Image>("Canvas/Ca_Setting//Music/Switch/Background");
    EXPECT_TRUE(music->isOn());
    // The Background picture is the off state, so it is enabled exactly when the toggle is not on.
    EXPECT_FALSE(offPicture->enabled());

    LogCapture log;
    tap("Canvas/Ca_Setting//Music/Switch");
    EXPECT_TRUE(log.contains("toggle change Off"));
    EXPECT_TRUE(offPicture->enabled());
    EXPECT_FALSE(sound->IsMusicOn);
    EXPECT_TRUE(sound->loopingAudioSources.empty());
    EXPECT_EQ(storedSaveData()["BASEINFO"]["MusicOpen"], false);

    // The next start: the sound manager takes the switch from the record, and showing
    // the switches again neither saves nor clicks.
    boot();
    SoundManager again(&audio, LOLLAN_ASSET_DIR);
    Node* holder = engine.scene().createRoot("Again");
    // The component is a copy of the local manager and belongs to its node, so next is not to be
    // used once the holder is destroyed.
    auto* next = static_cast<SoundManager*>(holder->addComponent(std::make_unique<SoundManager>(again)));
    EXPECT_FALSE(next->IsMusicOn);
    // Music and effects are separate switches: turning one off must leave the other as it was.
    EXPECT_TRUE(next->IsSoundEffectsOn);
    next->PlayMusic("theme5");
    EXPECT_TRUE(next->loopingAudioSources.empty());
    holder->destroy();
    step();

    // The whole file's text is kept, so a save that changes even one byte shows up in the
    // comparison below.
    const std::string before = dir.read("prefs.json");
    soundsStarted();
    // Hiding and showing makes the switch take its state from the record again. Setting it that
    // way must not count as a press, which would save and click.
    settings->node()->setActive(false);
    settings->node()->setActive(true);
    step();
    EXPECT_FALSE(music->isOn());
    EXPECT_TRUE(offPicture->enabled());
    EXPECT_EQ(dir.read("prefs.json"), before);
    EXPECT_TRUE(soundsStarted().empty());
}

TEST_F(Settings, EffectsSwitchedOffSilenceTheClickToo) {
    open();
    tap("Canvas/Ca_Setting//Sound/Switch");
    EXPECT_FALSE(sound->IsSoundEffectsOn);
    EXPECT_EQ(storedSaveData()["BASEINFO"]["SoundOpen"], false);
    // The effects flag has to be down before the tap's own click is asked for, otherwise
    // "btnClick" would be in this list.
    EXPECT_TRUE(soundsStarted().empty());
}

TEST_F(Settings, RenamingCostsOneHundredDiamondsForTheSameNameTwice) {
    struct Case {
        const char* what;
        int diamonds;
        std::string first, second;
        bool renamed;
        const char* toast;
    };
    // A price of 100 leaves 0 from exactly 100 and refuses 99. The name cases have 500 diamonds,
    // so a shortage cannot be the reason for their refusal. A null toast means that toasts are not
    // checked for that row.
    const Case cases[] = {
        {"exactly 100", 100, "Bea", "Bea", true, nullptr},
        {"99", 99, "Bea", "Bea", false, "Diamond shortage!"},
        {"letter case differs", 500, "Bea", "bea", false, "Please enter the same name!"},
        {"empty", 500, "", "", false, "Please enter the same name!"},
        {"only spaces", 500, "   ", "   ", false, "Please enter the same name!"},
    };
    open();
    for (const auto& c : cases) {
        // A reference to the session's record, reset for each row because a successful rename
        // changes the name and spends diamonds.
        auto& info = session.baseInfo.get();
        info.userName = "Ann";
        info.userID = "id-1";
        info.diamond = c.diamonds;
        openPage("Rename");
        typeInto("Canvas/Ca_Setting//nameTxt", c.first);
        typeInto("Canvas/Ca_Setting//nameTxt2", c.second);
        // Toasts pile up over the rows, so each row compares with the count before its own tap.
        const std::size_t toastsBefore = toasts().size();
        tap("Canvas/Ca_Setting/changeNameObj/payBtn");
        step();
        EXPECT_EQ(info.userName, c.renamed ? c.first : "Ann") << c.what;
        EXPECT_EQ(info.diamond, c.renamed ? c.diamonds - 100 : c.diamonds) << c.what;
        EXPECT_EQ(info.userID, "id-1") << c.what;
        // A refused rename keeps the page open for another try; a paid one closes it.
        EXPECT_EQ(onPage("changeNameObj"), !c.renamed) << c.what;
        if (c.toast) {
            ASSERT_EQ(toasts().size(), toastsBefore + 1) << c.what;
            EXPECT_EQ(toasts().back(), c.toast) << c.what;
        }
        if (c.renamed) {
            EXPECT_EQ(storedSaveData()["BASEINFO"]["userName"], c.first);
        }
        soundsStarted();
        // After a refusal the page is still in front, and the next row needs the main page back to
        // press Rename. After a success there is no page left to leave.
        if (onPage("changeNameObj")) tap("Canvas/Ca_Setting/changeNameObj/backBtn");
    }
}

// Adds a loopback server and a network manager with a real HTTP client. The gate holds the
// server's answer: tests that want it promptly open the gate before serve(), and the one about
// repeated presses opens it after them.
struct Feedback : Settings {
    test::LoopbackServer server;
    NetworkManager network{std::make_shared<CurlHttpClient>()};
    test::Gate gate;
    // The handler reads this when it answers, so a test sets it before it sends.
    int status = 200;

    void serve() {
        server.http().Get("/GameReport/addUpdateReport", [this](const httplib::Request&, httplib::Response& res) {
            // The wait has a limit, so a test that never opens the gate cannot block the server
            // for good.
            gate.waitOpen(test::kPrompt);
            res.status = status;
            res.set_content("ok", "text/plain");
        });
        server.start();
        // The address is asked for after start(), and both it and the network are in place before
        // the page opens. The message page is left showing, with no sounds pending.
        session.dataURL = server.base();
        services.network = &network;
        open();
        openPage("Repost");
        soundsStarted();
    }
    void fill(const std::string& title, const std::string& contact, const std::string& message) {
        typeInto("Canvas/Ca_Setting//title", title);
        typeInto("Canvas/Ca_Setting//contactInfo", contact);
        typeInto("Canvas/Ca_Setting//reportTxt", message);
    }
    FeedbackPage* page() { return component<FeedbackPage>("Canvas/Ca_Setting/connectUsObj"); }
    // Frames until the page has its answer.
    void awaitAnswer() {
        // A missing answer ends the wait at the deadline without a failure here; the caller's own
        // checks then report it. The short sleep gives the request's threads time between frames,
        // and the step after the loop runs one more frame for what follows the answer.
        const auto deadline = std::chrono::steady_clock::now() + test::kPrompt;
        while (page()->sending() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            step();
        }
        step();
    }
};

TEST_F(Feedback, AnAnswerOf200IsASuccessAndClosesThePageAndTheSettings) {
    gate.open();
    serve();
    session.baseInfo->userID = "id-1";
    fill("Hi", "ann@example.org", "Love it & \"more\"");
    tap("Canvas/Ca_Setting/connectUsObj/sendBtn");
    awaitAnswer();
    ASSERT_TRUE(server.requests().waitFor(1));
    // The report travels as one query parameter, so its text must be escaped. An unescaped & would
    // cut the value after "Love it " and the parse would throw.
    const auto report = nlohmann::json::parse(server.requests().values()[0].params.find("report")->second);
    EXPECT_EQ(report,
              nlohmann::json::parse(
                  R"({"userId":"id-1","contactInfo":"ann@example.org","report":"Love it & \"more\"","title":"Hi"})"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"Message successfully"});
    EXPECT_TRUE(onPage("connectUsObj")) << "until the toast ends";
    // Long enough for the toast to end, which is what closes the page and the panel.
    seconds(2.5);
    EXPECT_FALSE(onPage("connectUsObj"));
    EXPECT_FALSE(visible("Canvas/Ca_Setting"));
    EXPECT_EQ(component<InputField>("Canvas/Ca_Setting//reportTxt")->text(), "Love it & \"more\"");
}

TEST_F(Feedback, AnyOtherOutcomeSaysTheMessageWasNotSentAndKeepsItAll) {
    status = 500;
    gate.open();
    serve();
    fill("Hi", "me", "Bug");
    tap("Canvas/Ca_Setting/connectUsObj/sendBtn");
    awaitAnswer();
    EXPECT_EQ(toasts(), std::vector<std::string>{FeedbackPage::kNotSent});
    seconds(2.5);
    EXPECT_TRUE(onPage("connectUsObj"));
    EXPECT_EQ(component<InputField>("Canvas/Ca_Setting//title")->text(), "Hi");

    // Nobody listening at all.
    session.dataURL = "http://127.0.0.1:" + std::to_string(test::unusedPort());
    // The first failure kept the fields, so they need no filling again; an empty one would give a
    // different toast.
    tap("Canvas/Ca_Setting/connectUsObj/sendBtn");
    awaitAnswer();
    EXPECT_EQ(toasts().back(), FeedbackPage::kNotSent);
    EXPECT_EQ(toasts().size(), 2u);
}

TEST_F(Feedback, ASecondPressWhileOnItsWaySendsNothing) {
    serve();  // the gate holds the answer
    fill("Hi", "me", "Bug");
    tap("Canvas/Ca_Setting/connectUsObj/sendBtn");
    // Only when the server has the first request is it certain that the next presses fall while it
    // is under way, as the gate keeps its answer back.
    ASSERT_TRUE(server.requests().waitFor(1));
    tap("Canvas/Ca_Setting/connectUsObj/sendBtn");
    tap("Canvas/Ca_Setting/connectUsObj/sendBtn");
    gate.open();
    awaitAnswer();
    // Counted on both sides: the client started one request, and the server saw one.
    EXPECT_EQ(network.sentCount(), 1u);
    EXPECT_EQ(server.requests().values().size(), 1u);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Message successfully"});
}

TEST_F(Feedback, AnEmptyFieldOrNoServerSendsNothingAndSaysWhy) {
    gate.open();
    serve();
    fill("Hi", "", "Bug");
    tap("Canvas/Ca_Setting/connectUsObj/sendBtn");
    step();
    // The first refusal was for the empty contact. Now all fields are filled and the address is
    // gone, so the second has the missing server as its only cause.
    session.dataURL.clear();
    fill("Hi", "me", "Bug");
    tap("Canvas/Ca_Setting/connectUsObj/sendBtn");
    step();
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Information cannot be empty!", FeedbackPage::kNoServer}));
    EXPECT_EQ(network.sentCount(), 0u);
    // Each refused press makes two sounds, the click and then the failure.
    EXPECT_EQ(soundsStarted(), (std::vector<std::string>{"btnClick", "linkFail", "btnClick", "linkFail"}));
}

TEST_F(Feedback, NaughtyStringsGoOutAsValidJsonWithTheirTextIntact) {
    gate.open();
    serve();
    session.baseInfo->userID = "id-1";
    // Every string in the report's JSON; a few of them through the server as well.
    for (const auto& s : testing::naughtyStrings()) {
        // Calls the page's JSON builder directly, with the same string in all three fields.
        // Invalid JSON makes parse() throw, which fails the test.
        const auto json = nlohmann::json::parse(page()->getParam(s, s, s, session.baseInfo));
        std::string expected = s;
        // Backslashes are left out of the report, so a\b is expected back as ab; all other
        // characters must come through unchanged.
        std::erase(expected, '\\');
        EXPECT_EQ(json["title"], expected) << s;
        EXPECT_EQ(json["report"], expected) << s;
    }
    const auto strings = testing::naughtyStrings();
    std::size_t sent = 0;
    // Takes entries 0, 60, 120 and so on, as each one costs a full send and a toast. Empty ones
    // are skipped because the page refuses an empty field.
    for (std::size_t i = 0; i < strings.size(); i += 60) {
        if (strings[i].empty()) continue;
        fill(strings[i], "me", strings[i]);
        tap("Canvas/Ca_Setting/connectUsObj/sendBtn");
        awaitAnswer();
        ++sent;
        // The server's requests add up over the loop, so waiting for the running total means
        // waiting for this one, and back() below is then its report.
        ASSERT_TRUE(server.requests().waitFor(sent));
        // Read back from the field, so the check compares with what the page really had to send,
        // even if the field holds something other than the text typed.
        std::string expected = component<InputField>("Canvas/Ca_Setting//title")->text();
        std::erase(expected, '\\');
        const auto report = nlohmann::json::parse(server.requests().values().back().params.find("report")->second);
        EXPECT_EQ(report["title"], expected) << strings[i];
        seconds(2.5);  // the toast ends and closes the settings
        settings->node()->setActive(true);
        openPage("Repost");
    }
    // Guards against a loop that skipped nearly everything: six sends need a list of at least 301
    // strings.
    EXPECT_GT(sent, 5u);
}

}  // namespace
}  // namespace lollan
