// The praise labels that follow a run of words, and the role figure's frame timing.
#include <gtest/gtest.h>

#include "platform/core/widgets/Image.h"
#include "play/PlayScene.h"
#include "play/effects/ComboPraise.h"
#include "play/effects/FrameAnimation.h"

namespace lollan::testing {
namespace {

using Effects = Level;

// Joins the names of the active labels with "+", so two labels left showing together would read
// "good+great" and fail a comparison with a single name.
std::string shownLabel(ComboPraise& movie) {
    std::string out;
    for (Node* label : {movie.good, movie.great, movie.Perfect, movie.Unbelievable, movie.inconceivable}) {
        if (label->activeSelf()) out += (out.empty() ? "" : "+") + label->name();
    }
    return out;
}

// Seven accepted words run through five labels, and the last label then repeats while comboNum
// stays at 5. The eighth word is saved for after the wrong word, because a word already found
// would not count as a new one.
TEST_F(Effects, PraiseFollowsTheRunOfAcceptedWordsAndAWrongWordStartsItOver) {
    enter(story()[0].Group[2], 5);  // "listen": eight words
    ComboPraise& movie = *gaming().gameMovie;
    const auto& words = gc().CurrentActiveLevel->levelData->Words();
    // Takes the sounds started by entering the level out of the way, so the list read after the
    // loop holds only those of the words.
    soundsStarted();
    std::vector<std::string> labels, voices;
    for (int i = 0; i < 7; ++i) {
        gc().OnWordSelected(words[std::size_t(i)].Word);
        labels.push_back(shownLabel(movie));
    }
    for (const auto& id : soundsStarted()) {
        // Each accepted word also rings linkSucess; leaving it out keeps just the praise voices.
        // Their ids are all lower case, unlike some of the label names.
        if (id != "linkSucess") voices.push_back(id);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"good", "great", "Perfect", "Unbelievable", "inconceivable",
                                                "inconceivable", "inconceivable"}));
    EXPECT_EQ(voices, (std::vector<std::string>{"good", "great", "perfect", "unbelievable", "inconceivable",
                                                "inconceivable", "inconceivable"}));
    EXPECT_EQ(movie.comboNum, 5);
    step(6);
    EXPECT_TRUE(find("Canvas/Ca_Gaming/role/frame")->activeSelf()) << "a long run brings the role figure in";

    wrongWord();
    gc().OnWordSelected(words[7].Word);
    EXPECT_EQ(shownLabel(movie), "good");
    EXPECT_EQ(movie.comboNum, 1);
}

TEST_F(Effects, TheRoleFigureHoldsItsFirstFrameHalfASecondThenTheFramesAndRestsHidden) {
    Node* owner = panelNode("Ca_Gaming")->createChild("role");
    panelNode("Ca_Gaming")->setActive(true);
    auto* parent = owner->addComponent<FrameParentAnimation>();
    for (int k = 0; k < 10; ++k) parent->animationSprites.push_back("f" + std::to_string(k));
    Node* child = owner->createChild("frame");
    auto* image = child->addComponent<Image>();
    auto* anim = child->addComponent<FrameAnimation>();
    anim->killSprites = parent;
    anim->firstFrameImage = "first";
    anim->commonFrameImage = "rest";
    child->setActive(false);

    // Steps of 5 ms; each picture noted with the time it appeared.
    auto run = [&](double limit) {
        std::vector<std::pair<double, std::string>> seen;
        for (double t = 0; t < limit && child->activeSelf(); t += 0.005) {
            if (seen.empty() || seen.back().second != image->sprite) seen.push_back({t, image->sprite});
            engine.step(0.005);
        }
        // The last picture is set in the same step that hides the child, so the loop ends before
        // noting it. It is added here with -1 because its time is unknown. PlayAnimation must have
        // run first: with the child hidden from the start, seen would be empty and have no back().
        if (seen.back().second != image->sprite) seen.push_back({-1, image->sprite});
        return seen;
    };
    anim->PlayAnimation();
    const auto seen = run(2.0);
    std::vector<std::string> pictures;
    for (const auto& [t, sprite] : seen) pictures.push_back(sprite);
    EXPECT_EQ(pictures,
              (std::vector<std::string>{"first", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "rest"}));
    ASSERT_EQ(seen.size(), 11u);
    // Times are read once per 5 ms step, so the tolerance is just over one step.
    EXPECT_NEAR(seen[1].first, 0.5, 0.006);
    EXPECT_NEAR(seen[2].first - seen[1].first, 0.03, 0.006);
    EXPECT_FALSE(child->activeSelf());

    // Played again half-way, it starts over rather than running twice.
    anim->PlayAnimation();
    // 0.6 s is past the hold and into the frames. After the restart, 0.45 s is still short of the
    // 0.5 s hold, so any other picture would come from the first run carrying on.
    engine.step(0.6);
    anim->PlayAnimation();
    EXPECT_EQ(image->sprite, "first");
    engine.step(0.45);
    EXPECT_EQ(image->sprite, "first");

    // Without an owner there are no frames: straight to rest, hidden.
    anim->killSprites = nullptr;
    // No step follows: the rest picture and the hiding happen inside PlayAnimation itself.
    anim->PlayAnimation();
    EXPECT_EQ(image->sprite, "rest");
    EXPECT_FALSE(child->activeSelf());

    // Both entries are the same animation, so the child shows the outcome whichever entry is
    // picked. A count of 0 leaves the figure hidden, and 5, the top of the praise run, brings it
    // in.
    parent->frameAnimations = {anim, anim};
    parent->initRole(0);
    EXPECT_FALSE(child->activeSelf());
    parent->initRole(5);
    EXPECT_TRUE(child->activeSelf());
}

}  // namespace
}  // namespace lollan::testing
