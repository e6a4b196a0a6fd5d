#include "platform/core/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

using testing::TempDir;

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTempFile) {
    TempDir dir;
    const auto target = dir / "prefs.json";
    ASSERT_TRUE(AtomicFile::write(target, "first version, rather long"));
    ASSERT_TRUE(AtomicFile::write(target, "second"));
    EXPECT_EQ(dir.read("prefs.json"), "second");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::tempPathFor(target)));
    EXPECT_EQ(dir.filesStartingWith("prefs"), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(AtomicFile::read(target), "second");
    EXPECT_FALSE(AtomicFile::read(dir / "absent.json").has_value());
}

TEST(AtomicFile, AFailedWriteKeepsTheOldContentAndSaysWhy) {
    TempDir dir;
    const auto target = dir / "save.json";
    ASSERT_TRUE(AtomicFile::write(target, "{\"old\":1}"));

    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> repair;
    } cases[] = {
        // The temp file cannot be created: a folder sits at its name.
        {"temp path taken",
         [&] { std::filesystem::create_directory(AtomicFile::tempPathFor(target)); },
         [&] { std::filesystem::remove(AtomicFile::tempPathFor(target)); }},
        // The folder itself is gone.
        {"missing folder", [] {}, [] {}},
    };
    for (const auto& c : cases) {
        c.breakIt();
        LogCapture log;
        std::string error;
        auto where = std::string(c.what) == "missing folder" ? dir / "gone" / "save.json" : target;
        EXPECT_FALSE(AtomicFile::write(where, "{\"new\":2}", &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(log.containsSubstring("is unchanged")) << c.what;
        EXPECT_EQ(dir.read("save.json"), "{\"old\":1}") << c.what;
        c.repair();
    }
    EXPECT_TRUE(AtomicFile::write(target, "{\"new\":2}"));
    EXPECT_EQ(dir.read("save.json"), "{\"new\":2}");
}

TEST(AtomicFile, MoveAsideNeverOverwritesAnEarlierOne) {
    TempDir dir;
    dir.write("prefs.json", "bad 1");
    auto first = AtomicFile::moveAside(dir / "prefs.json", "20261223-020509");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), "prefs.unreadable-20261223-020509.json");
    dir.write("prefs.json", "bad 2");
    auto second = AtomicFile::moveAside(dir / "prefs.json", "20261223-020509");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->filename(), "prefs.unreadable-20261223-020509-2.json");
    EXPECT_EQ(dir.read(first->filename().string()), "bad 1");
    EXPECT_EQ(dir.read(second->filename().string()), "bad 2");
    EXPECT_FALSE(dir.exists("prefs.json"));
}

}  // namespace
}  // namespace lollan

namespace lollan {
namespace {

TEST(AtomicFile, WritesManyPiecesInOrder) {
    testing::TempDir dir;
    std::vector<std::string> owned;
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        owned.push_back(i % 7 == 0 ? std::string() : std::string(static_cast<std::size_t>(i % 13 + 1), static_cast<char>('a' + i % 26)));
        expected += owned.back();
    }
    std::vector<std::string_view> pieces(owned.begin(), owned.end());
    ASSERT_TRUE(AtomicFile::write(dir / "p.json", pieces));
    EXPECT_EQ(dir.read("p.json"), expected);
}

}  // namespace
}  // namespace lollan
