/*
 * Builds one Settings value by laying JSON files and then the command line over the built-in
 * defaults, each layer changing only the members it names. load() runs the layers in order,
 * mergeFile() turns a file into JSON, and merge() checks it key by key, so one bad entry costs a
 * warning and leaves the earlier layer's value standing. publish() then hands the server and ad
 * values to the session. assetLocation() stands apart from load(), which needs an asset source
 * that is already chosen.
 */
#include "app/Settings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/storage/JsonDepth.h"
#include "state/Session.h"

namespace lollan {

void Settings::merge(const nlohmann::json& object, const std::string& source) {
    // items() walks arrays too, with the index as key: without this check [1, 2] would be reported
    // as the unknown settings "0" and "1".
    if (!object.is_object()) {
        sharedLog().warning("settings: " + source + " is not a JSON object; ignored");
        return;
    }
    for (const auto& item : object.items()) {
        // Plain references: clang 14 cannot capture structured bindings in a lambda.
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        // Shared by the text settings; a value of another type leaves `out` as the earlier layer
        // set it.
        auto text = [&](std::string& out) {
            if (value.is_string()) out = value.get<std::string>();
            else sharedLog().warning("settings: " + source + ": \"" + key + "\" must be text; ignored");
        };
        if (key == "dataURL") text(dataURL);
        else if (key == "ApplovinSdkKey") text(ApplovinSdkKey);
        else if (key == "ApplovinUserId") text(ApplovinUserId);
        else if (key == "ApplovinRewardUnitId") text(ApplovinRewardUnitId);
        else if (key == "ApplovinBannerUnitId") text(ApplovinBannerUnitId);
        else if (key == "dataDir") text(dataDir);
        else if (key == "assets") text(assets);
        else if (key == "isShowAD" || key == "fullscreen" || key == "adsFailLoad" || key == "adsFailDisplay" ||
                 key == "purchasesFail") {
            if (!value.is_boolean()) {
                sharedLog().warning("settings: " + source + ": \"" + key + "\" must be true or false; ignored");
                continue;
            }
            // The last branch has no test of its own: a key added to the condition above but not
            // to this chain would switch purchasesFail instead.
            bool& flag = key == "isShowAD"         ? isShowAD
                         : key == "fullscreen"     ? fullscreen
                         : key == "adsFailLoad"    ? adsFailLoad
                         : key == "adsFailDisplay" ? adsFailDisplay
                                                   : purchasesFail;
            flag = value.get<bool>();
        } else if (key == "purchaseProducts") {
            if (!value.is_object()) {
                sharedLog().warning("settings: " + source +
                                    ": \"purchaseProducts\" must be an object of pack names; ignored");
                continue;
            }
            // Products merge pack by pack, not as a whole map: if one layer names "buy1000" and
            // "vip4" and the next only "vip4", "buy1000" keeps its product. Since empty text is
            // refused, a later layer can replace a product but not remove it.
            for (const auto& product : value.items()) {
                if (product.value().is_string() && !product.value().get<std::string>().empty()) {
                    purchaseProducts[product.key()] = product.value().get<std::string>();
                } else {
                    sharedLog().warning("settings: " + source + ": the product of \"" + product.key() +
                                        "\" must be non-empty text; ignored");
                }
            }
        } else if (key == "scale") {
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 8) {
                sharedLog().warning("settings: " + source + ": \"scale\" must be a number from 0 to 8; ignored");
                continue;
            }
            scale = value.get<float>();
        } else if (key == "window") {
            const auto size = value.is_string() ? parseWindowSize(value.get<std::string>()) : std::nullopt;
            if (!size) {
                sharedLog().warning("settings: " + source +
                                    ": \"window\" must be WIDTHxHEIGHT in pixels (\"540x1170\"); ignored");
                continue;
            }
            window = size;
        } else if (key == "safeArea") {
            // Stays empty when the value is not text, because the parser is then not called; the
            // warning falls back to the general hint.
            std::string error;
            const auto insets = value.is_string() ? SafeInsets::parse(value.get<std::string>(), error) : std::nullopt;
            if (!insets) {
                sharedLog().warning("settings: " + source + ": \"safeArea\": " +
                                    (error.empty() ? "must be text such as \"96,48\" or \"132px,63px\"" : error) +
                                    "; ignored");
                continue;
            }
            safeArea = *insets;
        } else if (key == "maxDownloadBytes") {
            // A number written as 1e6 is a float to the JSON parser and is refused; 1000000
            // passes, and so does 0. A value from 2^63 up to 2^64 - 1 turns negative as int64, so
            // the same test refuses it.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0) {
                sharedLog().warning("settings: " + source +
                                    ": \"maxDownloadBytes\" must be a whole number of bytes; ignored");
                continue;
            }
            maxDownloadBytes = value.get<std::int64_t>();
        } else if (key.rfind("//", 0) == 0 || key == "comment") {
            // Room for notes in the file.
        } else {
            sharedLog().warning("settings: " + source + ": unknown setting \"" + key + "\" ignored");
        }
    }
}

// True means that the file was read and parsed, not that a setting was taken from it: a file
// holding only [] gives a warning from merge() and still returns true.
bool Settings::mergeFile(const std::filesystem::path& file, const AssetSource& from) {
    // No file is the usual case for the player's settings: nothing to say.
    if (!from.contains(file)) return false;
    const auto read = from.read(file, kMaxPacksFileBytes);
    if (!read) return false;
    try {
        const std::string& text = *read;
        // The depth is checked on the raw text, before the parser builds anything from it. Parsing
        // finishes before merge() starts, so a syntax error on the last line leaves all settings
        // as they were, not half applied.
        checkJsonDepth(text);
        merge(nlohmann::json::parse(text), file.string());
        return true;
    } catch (const nlohmann::json::exception& e) {
        sharedLog().error("settings: " + file.string() + " does not parse (" + e.what() + "); ignored");
        return false;
    }
}

void Settings::applyCommandLine(const CommandLine& cl) {
    if (cl.serverUrl) dataURL = *cl.serverUrl;
    if (cl.noAds) isShowAD = false;
    if (cl.dataDir) dataDir = *cl.dataDir;
    if (cl.assets) assets = *cl.assets;
    // Each switch can override a settings file in its own direction; if both are given, the later
    // test makes windowed win.
    if (cl.fullscreen) fullscreen = true;
    if (cl.windowed) fullscreen = false;
    if (cl.scale) scale = *cl.scale;
    // The command line's values were checked when it was read.
    if (cl.window) window = parseWindowSize(*cl.window);
    if (cl.safeArea) {
        std::string error;
        if (auto insets = SafeInsets::parse(*cl.safeArea, error)) safeArea = *insets;
    }
}

void Settings::publish(Session& session) const {
    session.dataURL = dataURL;
    session.ApplovinSdkKey = ApplovinSdkKey;
    session.ApplovinUserId = ApplovinUserId;
    session.ApplovinRewardUnitId = ApplovinRewardUnitId;
    session.ApplovinBannerUnitId = ApplovinBannerUnitId;
    session.isShowAD = isShowAD;
}

// A variable that is set but empty counts as unset. With only HOME=/home/player the result is
// /home/player/.config/lollan-words/settings.json; whether that file exists is left to
// mergeFile().
std::optional<std::filesystem::path> Settings::userFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "lollan-words" / "settings.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "lollan-words" / "settings.json";
    return std::nullopt;
}

// The order of the calls is the precedence: with scale 1 in the shipped file, 2 in the player's
// and 3 on the command line, the result is 3. A missing shipped file is worth a warning but does
// not stop the load.
Settings Settings::load(const AssetSource& assets, const CommandLine& cl) {
    Settings s;
    const auto shipped = assets.root() / "config" / "settings.json";
    if (!s.mergeFile(shipped, assets)) {
        sharedLog().warning("settings: no readable " + shipped.string() + ", using defaults");
    }
    if (auto user = userFile()) s.mergeFile(*user);
    s.applyCommandLine(cl);
    return s;
}

std::filesystem::path Settings::assetLocation(const CommandLine& cl, const std::filesystem::path& builtIn) {
    if (cl.assets) return *cl.assets;
    // A throwaway value: only its asset path is used, and the player's other settings take effect
    // through load().
    Settings player;
    if (auto user = userFile()) player.mergeFile(*user);
    return player.assets.empty() ? builtIn : std::filesystem::path(player.assets);
}

}  // namespace lollan
