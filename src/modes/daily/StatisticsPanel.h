#pragma once
// The statistics page ("Ca_Statistics"), opened from the settings and the daily panel:
// levels won per mode, stars, words and bonus words found, hints and time props used,
// the best daily time, the days played and the longest streak, achievements earned.
// Each row of `list` ("r0", "r1", ...) has a text "label" and a text "value".
//
// Script dump section "statistics": the stored counters and the achievements earned.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Automation.h"
#include "ui/PanelBase.h"

namespace lollan {

struct DailyRecord;
struct PlayStats;

class StatisticsPanel : public ComponentBase<StatisticsPanel, PanelBase>, public IAutomationProvider {
public:
    Node* closeBtn = nullptr;
    Node* achievementsBtn = nullptr;
    Node* list = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // It shows its own store entries, read again each time it opens.
    bool showsChange(const SaveChange&) const override { return false; }
    void start() override;

    // The rows shown: label and value.
    static std::vector<std::pair<std::string, std::string>> rows(const PlayStats& stats, const DailyRecord& daily);

    static const ComponentFields<StatisticsPanel>& fields();
    void registerAutomation(AutomationRegistry& registry) override;
};

}  // namespace lollan
