/*
 * Fills the registry by calling each layer's registration function in turn, and hands each layer
 * just the services its components need. The audio backend, for example, goes to both the video
 * player and the sound manager, and the assets to the sound manager and the puzzle layer. Nothing
 * is kept here between calls.
 */
#include "app/ComponentSetup.h"

#include "app/QuitPanel.h"
#include "economy/EconomyComponents.h"
#include "economy/ads/RewardedAds.h"
#include "modes/ModesComponents.h"
#include "platform/core/Gradient.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/services/video/VideoPlayer.h"
#include "play/PlayComponents.h"
#include "puzzle/PuzzleComponents.h"
#include "rewards/RewardsComponents.h"
#include "ui/SoundManager.h"
#include "ui/UiComponents.h"

namespace lollan {

void registerGameComponents(ComponentRegistry& registry, AudioBackend& audio, VideoBackend& video, AdService& ads,
                            PurchaseDesk& purchases, const AssetSource& assets) {
    registerCoreComponents(registry);
    // Added directly, under the name that scene files use for it.
    registry.add<Gradient>("Gradient");
    registerVideoPlayer(registry, video, audio);
    registerSoundManager(registry, audio, assets);
    registerUiComponents(registry);
    registerPuzzleComponents(registry, assets);
    registerAdsComponents(registry, ads);
    registerPlayComponents(registry);
    registerModesComponents(registry);
    registerRewardsComponents(registry);
    registerEconomyComponents(registry, purchases);
    registerQuitPanel(registry);
}

}  // namespace lollan
