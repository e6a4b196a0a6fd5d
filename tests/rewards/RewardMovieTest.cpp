// The staged reveal of a reward display: its timeline, the progress bar's fill, the gift
// objects at the end, and a restart that cancels what ran before.
#include <gtest/gtest.h>

#include "rewards/RewardMovie.h"
#include "ui/ShellFixture.h"

namespace lollan {
namespace {

struct Movie : testing::ShellFixture {
    // A display as the layouts build one: title, stars, three star counts, a bar with its
    // filling rectangle, a glow, two buttons and one gift object.
    Movie() {
        display = canvas->createChild("Rewards0");
        for (const char* n : {"title", "stars", "s1", "s2", "s3", "bar", "glow", "ok", "ad", "box"}) {
            parts[n] = display->createChild(n);
        }
        parts["bar"]->createChild("progress")->setSize({0, 30});
        movie = display->addComponent<RewardMovie>();
        movie->show0 = parts["title"];
        movie->show1 = parts["stars"];
        movie->show2 = {parts["s1"], parts["s2"], parts["s3"]};
        movie->slider = parts["bar"];
        movie->shine = parts["glow"];
        movie->btn = {parts["ok"], parts["ad"]};
        movie->gift = {parts["box"]};
        step();
    }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const auto& [name, n] : parts) {
            if (n->activeSelf()) out.push_back(name);
        }
        return out;
    }
    Node* progress() { return parts["bar"]->findChild("progress"); }

    Node* display = nullptr;
    RewardMovie* movie = nullptr;
    std::map<std::string, Node*> parts;
};

using Names = std::vector<std::string>;

TEST_F(Movie, RevealsPartByPartThenShowsTheButtonsAndRunsTheActionOnce) {
    int done = 0;
    movie->startPlay(2, 0, true, false, [&] { ++done; });
    EXPECT_EQ(shown(), (Names{"box", "title"})) << "reset, then the first part at once; gift objects untouched";
    seconds(0.98);
    EXPECT_EQ(shown(), (Names{"box", "title"}));
    seconds(0.05);
    EXPECT_EQ(shown(), (Names{"box", "stars", "title"}));
    seconds(0.3);
    EXPECT_EQ(shown(), (Names{"box", "glow", "s2", "stars", "title"})) << "the object of two stars, then the glow";
    seconds(0.9);
    EXPECT_EQ(done, 0);
    seconds(0.1);
    EXPECT_EQ(shown(), (Names{"ad", "bar", "box", "glow", "ok", "s2", "stars", "title"}));
    EXPECT_EQ(done, 1);
    seconds(3);
    EXPECT_EQ(done, 1);

    // No star objects: no star pause, the end one second after the second part.
    movie->show2.clear();
    movie->startPlay(0, 0, false, false, [&] { ++done; });
    EXPECT_EQ(shown(), (Names{"box", "s2", "title"})) << "the buttons, bar and glow hidden again";
    seconds(2.02);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(parts["box"]->activeSelf()) << "no gift flag: the gift object is hidden";
}

TEST_F(Movie, ABarOfThreeLevelsFillsTo252UnitsIn63Frames) {
    movie->startPlay(3, 3, true, false, nullptr);
    EXPECT_EQ(movie->targetProcess, 252);
    int frames = 0;
    for (int i = 0; i < 400 && !movie->isLock; ++i) {
        step();
        if (parts["bar"]->activeSelf()) ++frames;  // from the frame the bar appears in
        EXPECT_LE(progress()->width(), 252.0f);
    }
    EXPECT_EQ(frames, 63);
    EXPECT_FLOAT_EQ(progress()->width(), 252.0f);
    EXPECT_FLOAT_EQ(progress()->height(), 30.0f);
    step(10);
    EXPECT_FLOAT_EQ(progress()->width(), 252.0f) << "locked";
}

TEST_F(Movie, StartingAgainCancelsTheRevealThatRuns) {
    int first = 0, second = 0;
    movie->startPlay(1, 0, true, false, [&] { ++first; });
    seconds(1.5);
    movie->startPlay(1, 0, true, false, [&] { ++second; });
    seconds(1.0);
    EXPECT_FALSE(parts["ok"]->activeSelf()) << "the first reveal's end must not show the buttons early";
    seconds(1.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Hiding the display stops it as well.
    movie->startPlay(1, 0, true, false, [&] { ++second; });
    display->setActive(false);
    display->setActive(true);
    seconds(3);
    EXPECT_EQ(second, 1);
}

TEST_F(Movie, TheChapterEndLayoutShowsTheDiamondGiftForAFreeLevelOnly) {
    display->setName("Rewards1");
    Node* box = parts["box"];
    Node* diamonds = box->createChild("gift0");
    Node* cash = box->createChild("gift1");
    diamonds->setActive(false);
    box->setActive(false);
    movie->startPlay(3, 0, true, false, nullptr);
    seconds(2.5);
    EXPECT_FALSE(box->activeSelf()) << "the gift flag is not used on this layout";
    EXPECT_FALSE(diamonds->activeSelf());
    movie->startPlay(3, 0, false, true, nullptr);
    seconds(2.5);
    EXPECT_TRUE(diamonds->activeSelf());
    EXPECT_FALSE(cash->activeSelf());
}

}  // namespace
}  // namespace lollan
