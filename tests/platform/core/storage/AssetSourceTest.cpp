/*
 * Holds a folder and an archive with the same assets to the same reading rules. Shipped writes
 * both into a temporary folder, the BothSources fixture opens the one its bool parameter picks,
 * and each parameterized test then runs once per kind. The plain tests cover what cannot be opened
 * and a source that has no root.
 */
#include "platform/core/storage/AssetSource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>

#include "platform/core/Log.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"

namespace lollan {
namespace {

using testing::TempDir;
using testing::ZipEntry;

const std::string kLevel = R"({"letters":"tea"})";
// Compresses to a few bytes and inflates past the caps below.
const std::string kLong(100000, 'a');

// The same small asset tree as a folder and as an archive beside it.
struct Shipped {
    // Declared first because the two paths below are built from it, and members are initialized in
    // declaration order.
    TempDir dir{"assets"};
    std::filesystem::path folder = dir / "assets";
    std::filesystem::path archive = dir / "assets.zip";
    Shipped() {
        dir.write("assets/levels/1.json", kLevel);
        dir.write("assets/packs.json", "{}");
        dir.write("assets/long.txt", kLong);
        // A real file beside the assets folder, so refusing "../secret.txt" cannot be put down to
        // the file being absent.
        dir.write("secret.txt", "outside");
        testing::writeZip(
            archive, {{"levels/1.json", kLevel}, {"packs.json", "{}", true}, {"long.txt", kLong}, {"images/", ""}});
    }
    AssetSource open(bool fromArchive) const {
        std::string error;
        auto s = AssetSource::open(fromArchive ? archive : folder, error);
        EXPECT_TRUE(s) << error;
        // After a failed open the expectation above has already recorded the error; an empty
        // source is returned so that the missing result is not dereferenced.
        return s ? *s : AssetSource();
    }
};

class BothSources : public ::testing::TestWithParam<bool> {
protected:
    Shipped shipped;
    // Must stay below shipped, whose files have to exist before they can be opened.
    AssetSource assets = shipped.open(GetParam());
};

TEST_P(BothSources, ReadsByPathBelowTheRootOrRelativeToIt) {
    EXPECT_EQ(assets.isArchive(), GetParam());
    // For the archive, root() is the zip file itself, so this path names nothing on disk and has
    // to be resolved to an entry inside it.
    EXPECT_EQ(assets.read(assets.root() / "levels" / "1.json", 1024), kLevel);
    EXPECT_EQ(assets.read("levels/1.json", 1024), kLevel);
    // Dot-dot is accepted as long as the path stays below the root.
    EXPECT_EQ(assets.read(assets.root() / "levels" / ".." / "packs.json", 1024), "{}");
    EXPECT_TRUE(assets.contains(assets.root() / "levels/1.json"));
    EXPECT_TRUE(assets.contains("packs.json"));
}

TEST_P(BothSources, RefusesWhatIsMissingTooLargeOrOutside) {
    LogCapture log;
    struct Case {
        std::filesystem::path path;
        std::size_t cap;
        const char* logged;
        // What contains() should answer. It takes no cap, so long.txt exists even though reading
        // it with a cap of 99999 bytes, one below its size, is refused.
        bool exists = false;
    };
    const Case cases[] = {
        {"levels/2.json", 1024, "Cannot open content file"},
        {"long.txt", kLong.size() - 1, "File too large to be content", true},
        {"../secret.txt", 1024, "outside the assets"},
        {shipped.dir / "secret.txt", 1024, "outside the assets"},
        {"/etc/passwd", 1024, "outside the assets"},
        {"", 1024, "outside the assets"},
    };
    for (const auto& c : cases) {
        // Several cases expect the same message, so one left from the case before would hide a
        // missing one.
        log.clear();
        EXPECT_FALSE(assets.read(c.path, c.cap)) << c.path;
        EXPECT_TRUE(log.containsSubstring(c.logged)) << c.path << " should log \"" << c.logged << "\"";
        EXPECT_EQ(assets.contains(c.path), c.exists) << c.path;
    }
    EXPECT_EQ(assets.read("long.txt", kLong.size()), kLong) << "exactly at the cap is fine";
    EXPECT_FALSE(assets.contains("levels")) << "a folder is not an asset";
    EXPECT_FALSE(assets.contains("images")) << "nor an archive's folder entry";
}

TEST_P(BothSources, CopiesShareOneSourceAcrossThreads) {
    // The word list loads on a worker while the main thread reads levels.
    std::vector<std::thread> readers;
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t) {
        // Each thread reads through its own copy of the source; only the counter is captured by
        // reference, hence the atomic.
        readers.emplace_back([copy = assets, &good] {
            for (int i = 0; i < 50; ++i) {
                if (copy.read("long.txt", kLong.size()) == kLong && copy.read("levels/1.json", 1024) == kLevel) ++good;
            }
        });
    }
    for (auto& r : readers) r.join();
    // Four threads with 50 rounds each; a single failed or garbled read leaves the total below
    // 200.
    EXPECT_EQ(good.load(), 200);
}

// Bool() yields false and true, which name the two runs Folder and Archive.
INSTANTIATE_TEST_SUITE_P(AssetSource, BothSources, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Archive" : "Folder"; });

TEST(AssetSource, OpensAFolderOrAnArchiveAndSaysWhyNot) {
    Shipped shipped;
    shipped.dir.write("junk.zip", "not an archive");
    std::string error;
    EXPECT_FALSE(AssetSource::open(shipped.dir / "junk.zip", error));
    EXPECT_NE(error.find("junk.zip"), std::string::npos) << error;
    // Cleared so that the next check cannot pass on the text of the first failure.
    error.clear();
    EXPECT_FALSE(AssetSource::open(shipped.dir / "nothing", error));
    EXPECT_NE(error.find("nothing"), std::string::npos) << error;
    auto archive = AssetSource::open(shipped.archive, error);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->root(), shipped.archive);
}

TEST(AssetSource, WithoutARootReadsAnyFileButNeverAFifo) {
    TempDir dir{"assets"};
    dir.write("a.txt", "x");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Default-constructed, so there is no root to confine the paths and absolute ones are read as
    // given.
    const AssetSource anywhere;
    EXPECT_TRUE(anywhere.empty());
    EXPECT_EQ(anywhere.read(dir / "a.txt", 16), "x");
    LogCapture log;
    // Opening a FIFO for reading normally blocks until a writer appears, and this test has none,
    // so a plain open would hang here.
    EXPECT_FALSE(anywhere.read(dir / "fifo", 16)) << "a FIFO must not stall the read";
    EXPECT_FALSE(anywhere.contains(dir / "fifo"));
}

}  // namespace
}  // namespace lollan
