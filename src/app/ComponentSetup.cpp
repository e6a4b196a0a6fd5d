#include "app/ComponentSetup.h"

#include "app/HomeScreen.h"
#include "platform/core/Gradient.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "puzzle/PuzzleComponents.h"
#include "ui/SoundManager.h"

namespace lollan {

void registerGameComponents(ComponentRegistry& registry, AudioBackend& audio, const std::filesystem::path& assetDir) {
    registerCoreComponents(registry);
    registry.add<Gradient>("Gradient");
    registerSoundManager(registry, audio, assetDir);
    // Subsystems: add your registerXxxComponents(registry) here.
    registerPuzzleComponents(registry, assetDir);
    registry.add<HomeScreen>("HomeScreen");
}

}  // namespace lollan
