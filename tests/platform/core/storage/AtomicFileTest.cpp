/*
 * Checks that a write either replaces the whole file or leaves the old content, says why it
 * failed, and cleans up its temporary. Failures come from real obstacles on disk or from a
 * WriteFault injected at a chosen step, each time against a target that already holds known
 * content. The remaining tests cover renaming a bad file out of the way, sweeping up leftover
 * temporaries and joining many pieces into one file.
 */
#include "platform/core/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

using testing::TempDir;

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTempFile) {
    Log gameLog;
    TempDir dir;
    const auto target = dir / "prefs.json";
    // Longer than the second text, so overwriting in place without truncating would leave a
    // visible tail.
    ASSERT_TRUE(AtomicFile::write(gameLog, target, "first version, rather long"));
    ASSERT_TRUE(AtomicFile::write(gameLog, target, "second"));
    EXPECT_EQ(dir.read("prefs.json"), "second");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::tempPathFor(target)));
    // Lists by prefix as well, to catch a leftover under a name other than the one tempPathFor
    // gives.
    EXPECT_EQ(dir.filesStartingWith("prefs"), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(AtomicFile::read(gameLog, target), "second");
    EXPECT_FALSE(AtomicFile::read(gameLog, dir / "absent.json").has_value());
}

TEST(AtomicFile, AFailedWriteKeepsTheOldContentAndSaysWhy) {
    Log gameLog;
    TempDir dir;
    const auto target = dir / "save.json";
    ASSERT_TRUE(AtomicFile::write(gameLog, target, "{\"old\":1}"));

    // Each case sets up its obstacle, attempts a write that must fail, then clears the obstacle
    // for the next one.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> repair;
    } cases[] = {
        // The temp file cannot be created: a folder sits at its name.
        {"temp path taken", [&] { std::filesystem::create_directory(AtomicFile::tempPathFor(target)); },
         [&] { std::filesystem::remove(AtomicFile::tempPathFor(target)); }},
        // The folder itself is gone.
        {"missing folder", [] {}, [] {}},
    };
    for (const auto& c : cases) {
        c.breakIt();
        // Created anew in each round, so a message from the previous case cannot satisfy this one.
        LogCapture log(gameLog);
        std::string error;
        // The missing folder case has nothing to break or repair: it differs only in writing below
        // "gone", which was never created.
        auto where = std::string(c.what) == "missing folder" ? dir / "gone" / "save.json" : target;
        EXPECT_FALSE(AtomicFile::write(gameLog, where, "{\"new\":2}", &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(log.containsSubstring("is unchanged")) << c.what;
        EXPECT_EQ(dir.read("save.json"), "{\"old\":1}") << c.what;
        c.repair();
    }
    // With the obstacle removed the same write succeeds, so the failures left nothing behind that
    // blocks a retry.
    EXPECT_TRUE(AtomicFile::write(gameLog, target, "{\"new\":2}"));
    EXPECT_EQ(dir.read("save.json"), "{\"new\":2}");
}

TEST(AtomicFile, MoveAsideNeverOverwritesAnEarlierOne) {
    Log gameLog;
    TempDir dir;
    dir.write("prefs.json", "bad 1");
    auto first = AtomicFile::moveAside(gameLog, dir / "prefs.json", "20261223-020509");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->filename(), "prefs.unreadable-20261223-020509.json");
    dir.write("prefs.json", "bad 2");
    // The same stamp is passed again, as for two bad files within one second. The first name is
    // taken, so "-2" goes between the stamp and the extension, and both contents survive.
    auto second = AtomicFile::moveAside(gameLog, dir / "prefs.json", "20261223-020509");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->filename(), "prefs.unreadable-20261223-020509-2.json");
    EXPECT_EQ(dir.read(first->filename().string()), "bad 1");
    EXPECT_EQ(dir.read(second->filename().string()), "bad 2");
    EXPECT_FALSE(dir.exists("prefs.json"));
}

TEST(AtomicFile, AFaultAtAnyStepLeavesTheOldFileAndNoTemporary) {
    Log gameLog;
    using Step = WriteFailure::Step;
    TempDir dir;
    const auto target = dir / "prefs.json";
    ASSERT_TRUE(AtomicFile::write(gameLog, target, "{\"old\":1}"));
    // Five steps with three error codes make 15 failing writes, all against the same old file.
    // Even a fault at Rename, when the new content is already written, must leave the target as it
    // was.
    for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        for (int error : {ENOSPC, EROFS, EIO}) {
            WriteFailure failure;
            // The content is passed as two pieces that are written back to back, as the successful
            // write at the end shows.
            EXPECT_FALSE(AtomicFile::tryWrite(gameLog, target, {"{\"new\":", "2}"}, failure, WriteFault{step, error}));
            EXPECT_EQ(failure.step, step);
            EXPECT_EQ(failure.error, error);
            EXPECT_NE(failure.reason.find(std::strerror(error)), std::string::npos) << failure.reason;
            EXPECT_EQ(dir.read("prefs.json"), "{\"old\":1}");
            EXPECT_FALSE(dir.exists("prefs.json.tmp"));
        }
    }
    // Without a fault argument the same call goes through, so the failures above came from the
    // injected faults alone.
    WriteFailure none;
    EXPECT_TRUE(AtomicFile::tryWrite(gameLog, target, {"{\"new\":", "2}"}, none));
    EXPECT_EQ(dir.read("prefs.json"), "{\"new\":2}");
}

TEST(AtomicFile, StaleTemporariesAreRemovedAndNothingElse) {
    Log gameLog;
    TempDir dir;
    dir.write("prefs.json.tmp", "{\"half");
    dir.write("save.json.tmp", "");
    dir.write("prefs.json", "{}");
    dir.write("notes.tmpl", "x");
    std::filesystem::create_directory(dir / "folder.tmp");
    // Two regular files end in ".tmp", one of them empty. The name notes.tmpl merely contains
    // those letters, and folder.tmp is a directory, so both stay.
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(gameLog, dir.path()), 2);
    EXPECT_FALSE(dir.exists("prefs.json.tmp"));
    EXPECT_FALSE(dir.exists("save.json.tmp"));
    EXPECT_TRUE(dir.exists("prefs.json"));
    EXPECT_TRUE(dir.exists("notes.tmpl"));
    EXPECT_TRUE(dir.exists("folder.tmp"));
    // A folder that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(gameLog, dir / "missing"), 0);
}

}  // namespace
}  // namespace lollan

namespace lollan {
namespace {

TEST(AtomicFile, WritesManyPiecesInOrder) {
    Log gameLog;
    testing::TempDir dir;
    std::vector<std::string> owned;
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        // Every seventh piece is empty, to show that empty pieces do not disturb their neighbours.
        // The others vary in length and letter, so a swapped or dropped piece changes the result:
        // i = 1 gives "bb", i = 13 gives "n".
        owned.push_back(i % 7 == 0
                            ? std::string()
                            : std::string(static_cast<std::size_t>(i % 13 + 1), static_cast<char>('a' + i % 26)));
        expected += owned.back();
    }
    // Built only after the loop: the views point into the strings of owned, and a push_back that
    // reallocates would leave earlier views dangling.
    std::vector<std::string_view> pieces(owned.begin(), owned.end());
    ASSERT_TRUE(AtomicFile::write(gameLog, dir / "p.json", pieces));
    EXPECT_EQ(dir.read("p.json"), expected);
}

}  // namespace
}  // namespace lollan
