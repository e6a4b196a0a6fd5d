/*
 * Fills rows that already exist in the scene from two sources: the achievement table of the rules
 * and the play statistics loaded from the session's store. initEnterData does this on entry and
 * keeps no statistics afterwards, while start wires the close button.
 */
#include "rewards/AchievementsPanel.h"

#include <algorithm>

#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "rules/Achievements.h"
#include "state/Develop.h"
#include "state/PlayStats.h"
#include "ui/LabelText.h"

namespace lollan {
namespace {}  // namespace

const ComponentFields<AchievementsPanel>& AchievementsPanel::fields() {
    static const ComponentFields<AchievementsPanel> list([](auto& f) {
        f.node("closeBtn", &AchievementsPanel::closeBtn);
        f.node("list", &AchievementsPanel::list);
        f.component("countTxt", &AchievementsPanel::countTxt);
    });
    return list;
}

void AchievementsPanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    const PlayStats stats = PlayStats::load(sessionOf(*this).store());
    const auto& all = rules::achievements();
    if (countTxt)
        countTxt->setText(std::to_string(stats.earned.size()) + " of " + std::to_string(all.size()) + " earned");
    if (!list) return;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Rows are matched by index, so entry 3 of the table fills node "a3"; an entry with no
        // such node is skipped and the loop goes on.
        Node* row = list->findChild("a" + std::to_string(i));
        if (!row) continue;
        const rules::Achievement& a = all[i];
        const bool earned = stats.hasEarned(a.id);
        // The clamp keeps an unearned count inside the bar: a target of 50 with a count of 73
        // shows 50/50. An earned entry shows the full target whatever the statistics now say.
        const int progress = earned ? a.target : std::clamp(a.progress(stats), 0, a.target);
        setLabelAt(row, "title", a.title);
        setLabelAt(row, "goal", std::string(a.goal) + " · +" + std::to_string(a.diamonds));
        setLabelAt(row, "progress", std::to_string(progress) + "/" + std::to_string(a.target));
        if (Node* icon = row->findChild("icon")) {
            if (auto* image = icon->getComponent<Image>()) {
                image->sprite = a.sprite;
                image->setAlpha(earned ? 1.0f : 0.45f);
            }
        }
        // With 20 of 50 the bar is 300 * 20 / 50 = 120 wide. The target must be above zero, as it
        // is the divisor here.
        if (Node* fill = row->find("bar/fill")) fill->setWidth(kBarWidth * float(progress) / float(a.target));
        if (Node* done = row->findChild("done")) done->setActive(earned);
    }
}

void AchievementsPanel::start() { bindClose(closeBtn); }

}  // namespace lollan
