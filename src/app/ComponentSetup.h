#pragma once
#include <filesystem>

namespace lollan {

class AdService;
class AssetSource;
class AudioBackend;
class ComponentRegistry;
class PurchaseDesk;
class VideoBackend;

// Every component class a scene file may name. Each layer registers its own in one
// call (registerXxxComponents) in ComponentSetup.cpp; the app's own come last. The
// backends, the ad service and the purchase desk must outlive every scene built from
// the registry.
void registerGameComponents(ComponentRegistry& registry, AudioBackend& audio, VideoBackend& video, AdService& ads,
                            PurchaseDesk& purchases, const AssetSource& assets);

}  // namespace lollan
