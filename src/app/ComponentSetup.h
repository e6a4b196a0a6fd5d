#pragma once
#include <filesystem>

namespace lollan {

class AudioBackend;
class ComponentRegistry;
class VideoBackend;

// Every component class a scene file may name. Subsystems add their register call in
// ComponentSetup.cpp (one line each); the app's own come last.
void registerGameComponents(ComponentRegistry& registry, AudioBackend& audio, VideoBackend& video,
                            const std::filesystem::path& assetDir);

}  // namespace lollan
