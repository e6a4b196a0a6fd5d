/*
 * Shows the player's totals as label and value pairs built from two store entries, the play
 * counters and the daily record. Each call of initEnterData loads both afresh, has rows() turn
 * them into text, and writes them by position into the nodes of the list. Nothing is kept between
 * openings and nothing is written to the store.
 */
#include "modes/daily/StatisticsPanel.h"

#include <algorithm>

#include "modes/daily/DailyRecord.h"
#include "modes/daily/DailyResultPanel.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/widgets/Text.h"
#include "rules/Achievements.h"
#include "state/Develop.h"
#include "state/PlayStats.h"
#include "ui/LabelText.h"

namespace lollan {

const ComponentFields<StatisticsPanel>& StatisticsPanel::fields() {
    static const ComponentFields<StatisticsPanel> list([](auto& f) {
        f.node("closeBtn", &StatisticsPanel::closeBtn);
        f.node("achievementsBtn", &StatisticsPanel::achievementsBtn);
        f.node("list", &StatisticsPanel::list);
    });
    return list;
}

std::vector<std::pair<std::string, std::string>> StatisticsPanel::rows(const PlayStats& s, const DailyRecord& d) {
    // Both sources use 0 for no time yet. If both have a time the smaller wins, so 95 and 102 give
    // 95; if one is 0 the larger is taken, so 0 and 102 give 102 rather than 0. With neither, the
    // row shows "-".
    const int best = std::max(s.bestDailySeconds, 0) > 0 && d.bestSeconds > 0
                         ? std::min(s.bestDailySeconds, d.bestSeconds)
                         : std::max(s.bestDailySeconds, d.bestSeconds);
    const auto n = [](long long v) { return std::to_string(v); };
    return {
        {"Story levels won", n(s.levelsWon[0])},
        {"Free levels won", n(s.levelsWon[1])},
        {"Daily puzzles won", n(s.levelsWon[2])},
        {"Stars", n(s.stars)},
        {"Words found", n(s.words)},
        {"Bonus words", n(s.bonusWords)},
        {"Hints used", n(s.hints)},
        {"Time props used", n(s.timeProps)},
        {"Best daily time", best > 0 ? DailyResultPanel::clockText(best) : "-"},
        {"Days played", n((long long)d.won.size())},
        {"Longest streak", n(std::max(d.bestStreak, s.bestStreak))},
        {"Achievements", n((long long)s.earned.size()) + " of " + n((long long)rules::achievements().size())},
    };
}

void StatisticsPanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    if (!list) return;
    const auto& store = sessionOf(*this).store();
    const auto shown = rows(PlayStats::load(store), DailyRecord::load(store));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The position in rows() picks the node: the first pair goes to "r0", the twelfth to
        // "r11". A pair added there needs a further node in the layout, or the last one is
        // silently not shown.
        Node* row = list->findChild("r" + std::to_string(i));
        if (!row) continue;
        setLabelAt(row, "label", shown[i].first);
        setLabelAt(row, "value", shown[i].second);
    }
}

void StatisticsPanel::start() {
    bindClose(closeBtn);
    bindClick(achievementsBtn, [this] { showPanel(nodes::achievements); });
}

void StatisticsPanel::registerAutomation(AutomationRegistry& registry) {
    // Loads the store at the time of the dump, so it can be newer than the rows on screen.
    registry.addDumpSection("statistics", [this] {
        return nlohmann::ordered_json::parse(PlayStats::load(sessionOf(*this).store()).text());
    });
}

}  // namespace lollan
