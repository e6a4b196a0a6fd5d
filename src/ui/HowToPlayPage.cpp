/*
 * Writes the rule texts whose amounts come from constants into the page's labels each time it is
 * shown. The text builders are static and need no page; onShow pairs each with a label path, and
 * start wires the close button.
 */
#include "ui/HowToPlayPage.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "rules/LevelBudget.h"
#include "rules/LivesRefill.h"
#include "state/Develop.h"
#include "ui/LabelText.h"

namespace lollan {

const ComponentFields<HowToPlayPage>& HowToPlayPage::fields() {
    static const ComponentFields<HowToPlayPage> list([](auto& f) { f.node("closeBtn", &HowToPlayPage::closeBtn); });
    return list;
}

std::string HowToPlayPage::propsText() {
    return "The hourglass adds " + std::to_string(rules::kTimePropSeconds) +
           " seconds.\nThe bulb reveals a word.\nMore come from the store.";
}

// Only the penalty follows its constant. The star limits are fixed words here and must be edited
// by hand if the star rule changes.
std::string HowToPlayPage::clockText() {
    return "A wrong word costs " + std::to_string(rules::kWrongWordSeconds) +
           " seconds. Finish\nwith half the time left for 3 stars,\na quarter for 2, in time for 1.";
}

// Whole-number division drops a part minute: an interval of 90 seconds would read as 1 minute.
std::string HowToPlayPage::livesText() {
    return "Each level costs one life.\nA life comes back every " + std::to_string(rules::kLifeInterval / 60) +
           " minutes;\ntap the heart for more.";
}

void HowToPlayPage::onShow() {
    PanelBase::onShow();
    const std::pair<const char*, std::string> bodies[] = {{"Sections/Props/Body", propsText()},
                                                          {"Sections/Clock/Body", clockText()},
                                                          {"Sections/Lives/Body", livesText()}};
    for (const auto& [path, text] : bodies) {
        // A section missing from the layout is skipped and the others are still filled.
        setLabelAt(node(), path, text);
    }
}

void HowToPlayPage::start() { bindClose(closeBtn); }

}  // namespace lollan
