/*
 * Checks how the data folder is chosen from an explicit path, XDG_DATA_HOME and HOME, in that
 * order, and that it is created by ensureExists, not by the constructor. The environment belongs
 * to the whole process, so EnvGuard puts it back for the tests that follow.
 */
#include "platform/core/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    void set(const char* name, const char* value) {
        // Only the first call for a name saves the old value; later calls would otherwise save a
        // value set by the test itself.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // nullopt marks a variable that was not set, which differs from one set to empty. The
            // text is copied because a later setenv may invalidate the pointer from getenv.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolder, ChoosesOverrideThenXdgThenHome) {
    EnvGuard env;
    Log gameLog;
    struct Case {
        const char* xdg;
        const char* home;
        // An empty path counts as no override, just as an empty XDG_DATA_HOME counts as unset. A
        // given path is used as it is, without the "lollan-words" that is added to the other two.
        std::optional<std::filesystem::path> override;
        std::string expected;
    } cases[] = {
        {"/x/data", "/home/p", std::nullopt, "/x/data/lollan-words"},
        {"", "/home/p", std::nullopt, "/home/p/.local/share/lollan-words"},
        {nullptr, "/home/p", std::nullopt, "/home/p/.local/share/lollan-words"},
        {"/x/data", "/home/p", std::filesystem::path("/given"), "/given"},
        {"/x/data", "/home/p", std::filesystem::path(""), "/x/data/lollan-words"},
    };
    for (const auto& c : cases) {
        env.set("XDG_DATA_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(DataFolder(gameLog, c.override).path(), c.expected);
    }
}

TEST(DataFolder, IsCreatedOnDemand) {
    testing::TempDir dir;
    Log gameLog;
    LogCapture log(gameLog);
    DataFolder folder(gameLog, dir / "a" / "b");
    EXPECT_FALSE(std::filesystem::exists(folder.path()));
    EXPECT_TRUE(folder.ensureExists());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
    // Calling it again on an existing folder also succeeds.
    EXPECT_TRUE(folder.ensureExists());
    EXPECT_EQ(folder.file("prefs.json"), dir / "a" / "b" / "prefs.json");
    dir.write("plainfile", "x");
    // Checked before the failing call below, to show that success logs nothing.
    EXPECT_TRUE(log.lines().empty());
    // A regular file holds the name, so no directory can be made there.
    EXPECT_FALSE(DataFolder(gameLog, dir / "plainfile").ensureExists());
    EXPECT_TRUE(log.containsSubstring("DataFolder: cannot create " + (dir / "plainfile").string()));
}

}  // namespace
}  // namespace lollan
