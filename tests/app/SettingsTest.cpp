/*
 * Checks that settings are built in layers, the shipped file first, then the player's file, then
 * the command line, and that publish hands the result to a Session. An unknown name or a value of
 * the wrong type is logged and the load goes on. A file that is missing or does not parse makes
 * mergeFile return false and leaves the defaults, which show ads and name no server.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "platform/core/Log.h"
#include "state/Session.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

TEST(Settings, LayersShippedThenUserThenCommandLine) {
    const testing::TempDir dir{"settings"};
    dir.write("assets/config/settings.json",
              R"({"dataURL": "", "ApplovinUserId": "shipped", "isShowAD": true, "scale": 0.5})");
    // isShowAD is a string here, so it only earns the log line checked below, and the final false
    // comes from noAds. scale is a plain override: 0.5 shipped, 0.75 here, 0.75 loaded.
    dir.write("config/lollan-words/settings.json",
              R"({"ApplovinUserId": "player", "isShowAD": "no", "mystery": 1, "scale": 0.75,
                  "maxDownloadBytes": 1000, "adsFailLoad": true})");
    // Must be set before load, which finds the player's file below this folder, and is removed
    // afterwards so that later tests do not read it.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);

    CommandLine cl;
    cl.serverUrl = "http://127.0.0.1:9";
    cl.noAds = true;
    LogCapture log;
    const Settings s = Settings::load(dir / "assets", cl);
    unsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(s.ApplovinUserId, "player");  // the player's file over the shipped one
    EXPECT_FLOAT_EQ(s.scale, 0.75f);
    EXPECT_EQ(s.maxDownloadBytes, 1000);
    EXPECT_EQ(s.dataURL, "http://127.0.0.1:9");  // the command line over both
    EXPECT_FALSE(s.isShowAD);
    EXPECT_TRUE(s.adsFailLoad);
    EXPECT_FALSE(s.adsFailDisplay);
    EXPECT_TRUE(log.containsSubstring("unknown setting \"mystery\""));
    EXPECT_TRUE(log.containsSubstring("\"isShowAD\" must be true or false"));

    GameServices services;
    Session session{services};
    s.publish(session);
    EXPECT_EQ(session.ApplovinUserId, "player");
    EXPECT_EQ(session.dataURL, "http://127.0.0.1:9");
    EXPECT_FALSE(session.isShowAD);
}

TEST(Settings, UnreadableFilesKeepTheDefaults) {
    const testing::TempDir dir{"settings-bad"};
    dir.write("config/settings.json", "{ not json");
    // The brackets balance, so this is well-formed JSON nested 100000 deep; mergeFile has to
    // return false for it without running out of stack.
    dir.write("config/deep.json", "{\"scale\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    LogCapture log;
    Settings s;
    EXPECT_FALSE(s.mergeFile(dir / "config" / "settings.json"));
    EXPECT_FALSE(s.mergeFile(dir / "config" / "deep.json"));
    EXPECT_FALSE(s.mergeFile(dir / "config" / "missing.json"));
    EXPECT_EQ(s.dataURL, "");  // a fresh install sends nothing
    EXPECT_TRUE(s.isShowAD);
    EXPECT_TRUE(log.containsSubstring("does not parse"));
}

TEST(Settings, ShippedFileIsQuietAndSendsNothing) {
    LogCapture log;
    Settings s;
    ASSERT_TRUE(s.mergeFile(std::filesystem::path(LOLLAN_ASSET_DIR) / "config" / "settings.json"));
    EXPECT_EQ(s.dataURL, "");
    EXPECT_EQ(s.ApplovinSdkKey, "");
    EXPECT_FALSE(log.containsSubstring("ignored"));
}

}  // namespace
}  // namespace lollan
