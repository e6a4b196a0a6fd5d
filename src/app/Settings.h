#pragma once
// The game's settings, in layers: the shipped assets/config/settings.json, then the
// player's $XDG_CONFIG_HOME/lollan-words/settings.json (else ~/.config/...), then the
// command line. They fill the session's configuration rows. Nothing secret lives in
// code: the ad keys are empty unless a settings file gives them, and with an empty
// dataURL (the default) the game sends nothing anywhere.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "platform/core/scene/ScreenShape.h"
#include "platform/core/storage/AssetSource.h"

namespace lollan {

class Session;

struct Settings {
    std::string dataURL;
    std::string ApplovinSdkKey;
    std::string ApplovinUserId;
    std::string ApplovinRewardUnitId;
    std::string ApplovinBannerUnitId;
    bool isShowAD = true;
    // The largest file the download facility takes; it must fit the free space too.
    std::int64_t maxDownloadBytes = 256LL * 1024 * 1024;
    // The desktop ad simulation's failure switches.
    bool adsFailLoad = false;
    bool adsFailDisplay = false;
    // The desktop purchase simulation's failure switch.
    bool purchasesFail = false;
    // The store's product id of each pack ("buy1000" ... "vip4"); a pack not named here
    // is sold under its own name.
    std::map<std::string, std::string> purchaseProducts;

    bool fullscreen = false;
    float scale = 0.0f;          // 0: fit the display
    std::optional<Vec2> window;  // the window's pixels ("540x1170"), over the scale
    SafeInsets safeArea;         // the notch's and the gesture bar's bands
    std::string dataDir;         // "" = the default data folder
    // The asset folder or archive; "" = the one the game was built with. Only the
    // player's file and the command line can set it: the shipped file is inside it.
    std::string assets;

    // Applies one settings object; members it does not know, or of the wrong type,
    // are logged with `source` and skipped.
    void merge(const nlohmann::json& object, const std::string& source);
    // Reads and merges a file if it exists; a file that does not parse is logged and skipped.
    bool mergeFile(const std::filesystem::path& file, const AssetSource& from = {});
    void applyCommandLine(const CommandLine& cl);
    // Fills the session's configuration rows.
    void publish(Session& session) const;

    // The player's settings file from the environment, nullopt without HOME or XDG_CONFIG_HOME.
    static std::optional<std::filesystem::path> userFile();
    // All three layers, the first from `assets`.
    static Settings load(const AssetSource& assets, const CommandLine& cl);
    // Where the assets are: --assets, else the player's "assets" setting, else `builtIn`.
    static std::filesystem::path assetLocation(const CommandLine& cl, const std::filesystem::path& builtIn);
};

}  // namespace lollan
