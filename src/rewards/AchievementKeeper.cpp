/*
 * Counts a game event into the stored statistics and pays out the achievements it completes. The
 * listener added by keepAchievementsOnEvents passes its events to countEvent, which loads the
 * statistics, applies the event, adds diamonds and earned ids, saves, and then announces.
 */
#include "rewards/AchievementKeeper.h"

#include "platform/core/Log.h"
#include "rules/Achievements.h"
#include "rules/Grants.h"
#include "state/PlayStats.h"
#include "state/Session.h"

namespace lollan {

bool countEvent(Session& session, const GameEvent& event, const std::function<void(const std::string&)>& announce) {
    PlayStats stats = PlayStats::load(session.store());
    stats.apply(event);
    const auto reached = rules::newlyReached(stats);
    BaseInfo& info = session.baseInfo.get();
    for (const rules::Achievement* a : reached) {
        stats.earned.push_back(a->id);
        rules::grantDiamonds(info, a->diamonds);
        sharedLog().info(std::string("achievement ") + a->id + " earned: +" + std::to_string(a->diamonds) +
                         " diamonds");
    }
    // Staged after the earned ids are added and before either save below, so the write carries
    // both the counters and the marks.
    stats.stage(session.store());
    if (reached.empty()) {
        session.store().Save();
        return false;
    }
    // The grant and the mark go into one write.
    session.saveRecord(info);
    if (announce) {
        for (const rules::Achievement* a : reached)
            announce(std::string("Achievement: ") + a->title + " +" + std::to_string(a->diamonds));
    }
    return true;
}

// The listener keeps a reference to session, which must stay valid for as long as events reach it.
int keepAchievementsOnEvents(Session& session, std::function<void(const std::string&)> announce) {
    return session.events.addListener(
        [&session, announce = std::move(announce)](const GameEvent& event) { countEvent(session, event, announce); });
}

}  // namespace lollan
