// The comfort choices in their own preference entry: stored and read back, an old
// store without the entry and a damaged entry loading the defaults.
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "state/AccessOptions.h"

namespace lollan {
namespace {

struct AccessStore : testing::StateFixture {};

TEST_F(AccessStore, ChoicesSurviveARestartAndLeaveTheSaveDataAlone) {
    boot();
    const std::string before = storedEntry("SaveData");
    AccessOptions o;
    o.spelling = AccessOptions::Spelling::Tap;
    o.slideBack = true;
    o.time = AccessOptions::TimeMode::Untimed;
    o.textSize = 150;
    o.highContrast = true;
    o.reduceMotion = true;
    o.hand = AccessOptions::Hand::Left;
    o.reach = AccessOptions::Reach::Large;
    o.praiseVoice = false;
    o.readAloud = true;
    int heard = 0;
    session.accessChanged.addListener([&](const AccessOptions& now) {
        EXPECT_EQ(now, o);
        ++heard;
    });
    ASSERT_TRUE(session.setAccess(o));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(storedEntry("SaveData"), before) << "the record and its server payload are untouched";
    boot();
    EXPECT_EQ(session.access(), o);
}

TEST_F(AccessStore, AnOldStoreOrADamagedEntryLoadsTheDefaults) {
    struct Case {
        const char* entry;  // nullptr: no entry at all, as in every store before this one
        AccessOptions expected;
    };
    AccessOptions tapOnly;
    tapOnly.spelling = AccessOptions::Spelling::Tap;
    const std::vector<Case> cases = {
        {nullptr, AccessOptions{}},
        {"not json", AccessOptions{}},
        {"[1,2]", AccessOptions{}},
        // What it can read applies; an unknown member or value is left out.
        {R"({"spelling":"tap","textSize":130,"time":"forever","colour":"red"})", tapOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "(none)");
        if (c.entry) writeEntry("Accessibility", c.entry);
        boot();
        EXPECT_EQ(session.access(), c.expected);
    }
}

TEST(AccessJson, EveryChoiceRoundTripsAndBadValuesAreNamed) {
    AccessOptions o;
    o.time = AccessOptions::TimeMode::Relaxed;
    o.textSize = 125;
    o.reach = AccessOptions::Reach::Large;
    AccessOptions back;
    ASSERT_TRUE(applyJson(toJson(o), back));
    EXPECT_EQ(back, o);
    std::string error;
    EXPECT_FALSE(applyJson({{"hand", "middle"}, {"slideBack", 1}}, back, &error));
    EXPECT_NE(error.find("hand"), std::string::npos);
    EXPECT_NE(error.find("slideBack"), std::string::npos);
    EXPECT_EQ(back, o) << "nothing bad applies";
}

}  // namespace
}  // namespace lollan
