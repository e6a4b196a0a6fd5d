// Which shown panels of the shipped scene refresh after a save: those that show what it
// changed, and those that draw from memory a save may not name (the level screen, the
// result and the free modules), which refresh after every record save.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/ShippedSceneFixture.h"
#include "platform/core/Log.h"
#include "ui/PanelBase.h"

namespace lollan {
namespace {

const std::set<std::string> kEveryRecordSave = {"Ca_Gaming", "Ca_Rewards", "Ca_Free1Panel"};

std::set<std::string> with(std::set<std::string> panels) {
    panels.insert(kEveryRecordSave.begin(), kEveryRecordSave.end());
    return panels;
}

struct PanelRefresh : ShippedScene {
    // Saves the record once `change` is made to a copy of it.
    static std::function<void(Session&)> record(std::function<void(BaseInfo&)> change) {
        return [change](Session& s) {
            BaseInfo info = s.baseInfo.get();
            change(info);
            s.saveRecord(info);
        };
    }
};

TEST_F(PanelRefresh, ASaveRefreshesExactlyTheShownPanelsThatShowWhatItChanged) {
    struct Case {
        const char* what;
        std::function<void(Session&)> save;
        std::vector<std::string> fields;  // the record's members the save changes
        std::set<std::string> refreshed;
    };
    const Case cases[] = {
        {"lives",
         record([](BaseInfo& i) { i.hp += 1; }),
         {"hp"},
         with({"Ca_CommonMenu", "Ca_RecoverLife", "Ca_Store"})},
        {"diamonds", record([](BaseInfo& i) { i.diamond += 1; }), {"diamond"}, with({"Ca_CommonMenu", "Ca_Store"})},
        {"cash", record([](BaseInfo& i) { i.coin += 1; }), {"coin"}, with({"Ca_CommonMenu"})},
        {"days signed",
         record([](BaseInfo& i) { i.dailyDays += 1; }),
         {"diarlyDays"},
         with({"Ca_CommonMenu", "Ca_Daily"})},
        {"vip days",
         record([](BaseInfo& i) { i.vipLeftTime += 1; }),
         {"vipLeftTime"},
         with({"Ca_CommonMenu", "Ca_VIP"})},
        {"name", record([](BaseInfo& i) { i.userName += "x"; }), {"userName"}, with({"Ca_CommonMenu"})},
        {"wheel countdown",
         record([](BaseInfo& i) { i.wheelLeftTime += 1; }),
         {"wheelLeftTime"},
         with({"Ca_CommonMenu"})},
        {"land",
         record([](BaseInfo& i) { i.theme = i.theme == 0 ? 1 : 0; }),
         {"theme"},
         with({"Ca_CommonMenu", "Ca_Story1Panel", "Ca_GameStartMovie", "Ca_UnlockLandMovie"})},
        {"pause", record([](BaseInfo& i) { i.isPausing = !i.isPausing; }), {"isPausing"}, with({})},
        {"music", record([](BaseInfo& i) { i.MusicOpen = !i.MusicOpen; }), {"MusicOpen"}, with({})},
        {"unchanged record", record([](BaseInfo&) {}), {}, with({})},
        {"free modules", [](Session& s) { s.saveFreeLvList(s.freeLvList.get()); }, {}, {}},
        {"chapter list", [](Session& s) { s.saveStoryLvList(0, *s.storyLvList(0)); }, {}, {}},
    };

    std::vector<std::string> stored;
    session.saved.addListener([&](const SaveChange& c) { stored = c.recordFields; });
    for (PanelBase* panel : session.list) panel->node()->setActive(false);
    engine.step(Engine::kFixedStep);

    // One panel shown at a time, so each refresh line is that panel's own.
    for (PanelBase* panel : std::vector<PanelBase*>(session.list)) {
        Node* n = panel->node();
        n->setActive(true);
        engine.step(Engine::kFixedStep);
        // The countdowns ticked in memory meanwhile: stored now, each save below changes
        // only its own member.
        session.saveRecord(session.baseInfo.get());
        for (const Case& c : cases) {
            LogCapture log;
            c.save(session);
            EXPECT_EQ(stored, c.fields) << c.what << " with " << n->name() << " shown";
            const bool refreshed = log.contains("初始化UI界面基础数据:>>>>>" + n->name());
            EXPECT_EQ(refreshed, c.refreshed.count(n->name()) == 1) << n->name() << " after a save of " << c.what;
            stored.clear();
        }
        n->setActive(false);
        engine.step(Engine::kFixedStep);
    }
}

}  // namespace
}  // namespace lollan
