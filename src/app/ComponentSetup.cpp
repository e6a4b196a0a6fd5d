#include "app/ComponentSetup.h"

#include "app/HomeScreen.h"
#include "platform/core/Gradient.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/services/video/VideoPlayer.h"
#include "puzzle/PuzzleComponents.h"
#include "ui/SoundManager.h"

namespace lollan {

void registerGameComponents(ComponentRegistry& registry, AudioBackend& audio, VideoBackend& video,
                            const std::filesystem::path& assetDir) {
    registerCoreComponents(registry);
    registry.add<Gradient>("Gradient");
    registerVideoPlayer(registry, video, audio);
    registerSoundManager(registry, audio, assetDir);
    // Subsystems: add your registerXxxComponents(registry) here.
    registerPuzzleComponents(registry, assetDir);
    registry.add<HomeScreen>("HomeScreen");
}

}  // namespace lollan
