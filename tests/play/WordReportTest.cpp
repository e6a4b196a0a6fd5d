// "Should this word count?" on the pause panel: offered only for a word the level
// refused, sent once per word through the feedback report, thanked for.
#include <gtest/gtest.h>

#include <deque>

#include "net/GameServerApi.h"
#include "net/NetworkManager.h"
#include "net/UrlText.h"
#include "platform/services/http/HttpClient.h"
#include "play/PausePanel.h"
#include "play/PlayScene.h"
#include "play/ReportedWords.h"

namespace lollan::testing {
namespace {

// Answers on the calling thread, 200 "ok" unless a 500 is queued.
class AnsweringHttp final : public HttpClient {
public:
    std::vector<std::string> urls;
    std::deque<int> statuses;

    HttpOutcome perform(const HttpTransfer&) override { return {}; }
    void start(HttpTransfer t, Completion done) override {
        urls.push_back(t.url);
        int status = 200;
        if (t.url.find(REPORT_PATH) != std::string::npos && !statuses.empty()) {
            status = statuses.front();
            statuses.pop_front();
        }
        if (t.onResponse) t.onResponse(status, 2);
        if (status == 200 && t.onBody) t.onBody("ok");
        done({status == 200 ? HttpOutcome::Kind::Completed : HttpOutcome::Kind::Stopped, status, 2, ""});
    }
    // The report payloads sent so far.
    std::vector<nlohmann::json> reports() const {
        std::vector<nlohmann::json> out;
        for (const auto& u : urls) {
            const auto at = u.find(REPORT_PATH);
            if (at != std::string::npos)
                out.push_back(nlohmann::json::parse(percentDecode(u.substr(at + REPORT_PATH.size()))));
        }
        return out;
    }
};

class WordReport : public Level {
protected:
    WordReport() {
        network = std::make_unique<NetworkManager>(http);
        services.network = network.get();
        session.dataURL = "http://127.0.0.1:1";
        info().userID = "id-7";
    }
    PausePanel& pause() { return panel<PausePanel>("Ca_PauseSetting"); }
    bool offered() { return find("Canvas/Ca_PauseSetting/Box/reportWordBtn")->activeInHierarchy(); }
    void openPause() { tap("Canvas/Ca_Gaming/pasueBtn"); }
    void closePause() { tap("Canvas/Ca_PauseSetting/Box/closeBtn"); }
    void report() {
        tap("Canvas/Ca_PauseSetting/Box/reportWordBtn");
        step();  // the answer comes back through the main thread
    }

    std::shared_ptr<AnsweringHttp> http = std::make_shared<AnsweringHttp>();
    std::unique_ptr<NetworkManager> network;
};

TEST_F(WordReport, OfferedOnlyForTheLastRefusedWordOfTheLevel) {
    enter(story()[0].Group[2], 5);  // "listen"
    struct Case {
        const char* spelled;  // "" = nothing spelled since the last case
        bool offered;
        const char* word;
    };
    const Case cases[] = {
        {"", false, ""},                                   // nothing refused yet
        {"SILENT", false, ""},                             // an answer
        {"act", false, ""},                                // a dictionary word
        {"NE", false, ""},                                 // too short to be a word anyone stands up for
        {"LSTNE", true, "LSTNE"}, {"TINS", true, "TINS"},  // the last one refused
        {"LIST", true, "TINS"},                            // a word found after it leaves the offer as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spelled);
        if (*c.spelled) gc().OnWordSelected(c.spelled);
        openPause();
        EXPECT_EQ(offered(), c.offered);
        if (c.offered) {
            EXPECT_EQ(textAt("Canvas/Ca_PauseSetting/Box/reportWordBtn/Word"), c.word);
        }
        closePause();
    }
    // A new level starts with nothing refused.
    tap("Canvas/Ca_Gaming/backBtn");
    enter(story()[0].Group[0], 1);
    openPause();
    EXPECT_FALSE(offered());
    EXPECT_TRUE(http->reports().empty());
}

TEST_F(WordReport, OnePressSendsTheWordLevelAndWheelOnceAndSaysThankYou) {
    enter(story()[0].Group[2], 5);
    gc().OnWordSelected("LSTNE");
    openPause();
    ASSERT_TRUE(offered());
    report();
    const auto sent = http->reports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], nlohmann::json::parse(R"({"userId":"id-7","contactInfo":"in-game word report",
        "report":"The word LSTNE was refused on level 1-3, wheel LISTEN.","title":"Should this word count? LSTNE"})"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"Thank you! We will look at LSTNE. (good)"});
    EXPECT_FALSE(offered()) << "gone once the server has it";
    EXPECT_TRUE(info().isPausing) << "the panel stays, and so does the pause";

    // Spelled again, in this level or after a restart of the game, it is not offered again.
    closePause();
    gc().OnWordSelected("lstne");
    openPause();
    EXPECT_FALSE(offered());
    EXPECT_EQ(nlohmann::json::parse(storedEntry(ReportedWords::kKey)), nlohmann::json::parse(R"(["lstne"])"));
    Preferences reread(dir.path(), clock, sharedLog());
    EXPECT_TRUE(ReportedWords(&reread).has("LSTNE"));
    EXPECT_FALSE(ReportedWords(&reread).has("TINS"));

    // Another refused word is offered.
    closePause();
    gc().OnWordSelected("TINS");
    openPause();
    EXPECT_TRUE(offered());
    EXPECT_EQ(http->reports().size(), 1u);
}

TEST_F(WordReport, AFailedSendKeepsTheOfferAndNoServerMakesNone) {
    enter(story()[0].Group[2], 5);
    gc().OnWordSelected("LSTNE");
    http->statuses = {500};
    openPause();
    report();
    EXPECT_EQ(toasts(), std::vector<std::string>{std::string(PausePanel::kNotSent) + " (bad)"});
    EXPECT_TRUE(offered()) << "may be tried again";
    EXPECT_FALSE(ReportedWords(session.preferences()).has("LSTNE"));
    report();
    EXPECT_EQ(http->reports().size(), 2u);
    EXPECT_FALSE(offered());

    // With no server set up there is nothing to send it to.
    closePause();
    gc().OnWordSelected("TINS");
    session.dataURL.clear();
    openPause();
    EXPECT_FALSE(offered());
    EXPECT_FALSE(pause().reportWord());
    EXPECT_EQ(http->reports().size(), 2u);
}

TEST(ReportedWordsStore, AMissingOrDamagedEntryReadsAsNothingReported) {
    TempDir dir;
    FakeClock clock{LocalDateTime{2026, 12, 23, 10, 30, 0}};
    Preferences prefs(dir.path(), clock, sharedLog());
    EXPECT_FALSE(ReportedWords(&prefs).has("CAFE"));
    for (const char* damaged : {"not json", "{\"cafe\":1}", "[1, 2]"}) {
        SCOPED_TRACE(damaged);
        prefs.set(ReportedWords::kKey, damaged);
        EXPECT_FALSE(ReportedWords(&prefs).has("CAFE"));
        EXPECT_TRUE(ReportedWords(&prefs).add("Cafe"));
        EXPECT_TRUE(ReportedWords(&prefs).has("CAFE"));
    }
    EXPECT_FALSE(ReportedWords(nullptr).has("CAFE"));
    EXPECT_FALSE(ReportedWords(nullptr).add("CAFE"));
}

}  // namespace
}  // namespace lollan::testing
