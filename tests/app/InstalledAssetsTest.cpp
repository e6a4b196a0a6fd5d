// An installed binary finds the assets its package put beside it, and only those.
#include "app/InstalledAssets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace lollan {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
}

TEST(InstalledAssetsTest, FoundUnderThePrefixOfTheBinaryOnlyWhenTheSettingsAreThere) {
    lollan::testing::TempDir root{"installed-assets"};
    const fs::path prefix = root / "usr";
    touch(prefix / "share/games/lollan-words/config/settings.json");
    touch(root / "half/share/games/lollan-words/scenes/Main_Grid.json");
    fs::create_directories(root / "build");

    EXPECT_EQ(installedAssetDir(prefix / "games/lollan-words"), prefix / "share/games/lollan-words");
    // A build tree, a package missing its settings, and no binary at all are no install.
    EXPECT_EQ(installedAssetDir(root / "build/lollan"), std::nullopt);
    EXPECT_EQ(installedAssetDir(root / "half/games/lollan-words"), std::nullopt);
    EXPECT_EQ(installedAssetDir({}), std::nullopt);
}

TEST(InstalledAssetsTest, TheRunningBinaryIsKnown) {
    const fs::path self = runningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::exists(self));
    EXPECT_EQ(self.filename(), "app_tests");
}

}  // namespace
}  // namespace lollan
