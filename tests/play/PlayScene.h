#pragma once
// The level screen's scene for the play tests: the shipped prefabs, with the maps and
// overlays of higher layers as fakes that note what is asked of them.
#include <vector>

#include <gtest/gtest.h>

#include "play/ILevelMap.h"
#include "play/LevelEntry.h"
#include "play/LevelFixture.h"

namespace lollan::testing {

// The maps live higher up; here they only note the levels asked of them.
class FakeMap : public ComponentBase<FakeMap, PanelBase>, public ILevelMap {
public:
    std::vector<BaseLvInfo*> asked;
    Node* mapNode() const override { return node(); }
    void gotoLevel(BaseLvInfo* info) override { asked.push_back(info); }
};

// An overlay that counts its showings (the store, the lives panel).
class FakeOverlay : public ComponentBase<FakeOverlay, PanelBase> {
public:
    int shows = 0;
    void onShow() override {
        PanelBase::onShow();
        ++shows;
    }
};

class Level : public LevelFixture {
protected:
    Level() {
        build({panelOf("Ca_Story1Panel", "Ca_StoryPanel"), panelOf("Ca_Free1Panel", "Ca_Free1Panel"),
               panelOf("Ca_RecoverLife", "Ca_RecoverLife"), panelOf("Ca_Store", "Ca_Store")},
              [](ComponentRegistry& r) {
                  r.add<FakeMap>("Ca_StoryPanel");
                  r.add<FakeMap>("Ca_Free1Panel");
                  r.add<FakeOverlay>("Ca_RecoverLife");
                  r.add<FakeOverlay>("Ca_Store");
                  registerStandInPanel(r, "Ca_Rewards");
              });
        // A player past the first-level coach (CoachTest.cpp has it), whose clock runs at once.
        info().coachShown = true;
    }

    BaseInfo& info() { return session.baseInfo.get(); }
    StoryLvList& story() { return session.lvList4.get(); }  // land 4, the first start's
    FreeLvList& freeList() { return session.freeLvList.get(); }
    FakeMap& storyMap() { return panel<FakeMap>("Ca_Story1Panel"); }

    // Enters `level` from its map, playing `puzzle`, past the start overlay.
    void enter(BaseLvInfo& level, int puzzle) {
        PanelBase& map = level.mode == 1 ? static_cast<PanelBase&>(panel<FakeMap>("Ca_Free1Panel")) : storyMap();
        map.node()->setActive(true);
        ASSERT_TRUE(enterLevel(map, level, puzzle));
        gc().waitForDictionary(5000);
        step();
    }
    // Wins the running level at once: the completion comes half a second later.
    void win() {
        solve();
        seconds(0.6);
    }
    bool timerRunning() { return engine.timers().isRunning(LevelScreen::kCountdownTimer); }
};

}  // namespace lollan::testing
