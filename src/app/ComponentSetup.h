#pragma once
#include <filesystem>

namespace lollan {

class AdService;
class AudioBackend;
class ComponentRegistry;
class VideoBackend;

// Every component class a scene file may name. Each layer registers its own in one
// call (registerXxxComponents) in ComponentSetup.cpp; the app's own come last. The
// backends and the ad service must outlive every scene built from the registry.
void registerGameComponents(ComponentRegistry& registry, AudioBackend& audio, VideoBackend& video, AdService& ads,
                            const std::filesystem::path& assetDir);

}  // namespace lollan
