#include "rewards/RewardsComponents.h"

#include "platform/core/loader/ComponentRegistry.h"
#include "ui/StandInPanel.h"

namespace lollan {

void registerRewardsComponents(ComponentRegistry& registry) {
    // Stand-ins until the reward panels land.
    for (const char* panel : {"Ca_Rewards", "Ca_PublicRewards", "Ca_RandomRewards", "Ca_Daily", "Ca_SpinWheel"}) {
        registerStandInPanel(registry, panel);
    }
}

}  // namespace lollan
