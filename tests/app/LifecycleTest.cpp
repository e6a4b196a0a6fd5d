// A phone's lifecycle through the real game: the events come in as the system sends
// them (SDL's queue), and what must be on disk is read from the data folder after the
// game is killed, as a phone kills an app in the background without another word.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"

namespace lollan::test {
namespace {

struct Lifecycle : GameFixture {
    // Starts the game on `script`, waits (real time) for `line` on its stderr, then kills
    // it with SIGKILL: no exit write runs. True when the line came.
    bool killAfterLog(const std::string& script, const std::string& line) {
        writeFile(root / "script.jsonl", script);
        std::vector<std::string> args{gameBinary().string(), "--headless", "--data-dir",
                                      data.string(),         "--script",   (root / "script.jsonl").string()};
        std::istringstream emulator(LOLLAN_TEST_EMULATOR);
        std::vector<std::string> prefix{std::istream_iterator<std::string>(emulator), {}};
        args.insert(args.begin(), prefix.begin(), prefix.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envs;
        for (char** e = environ; *e; ++e) envs.push_back(*e);
        for (const auto& [k, v] : env) envs.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& e : envs) envp.push_back(e.data());
        envp.push_back(nullptr);
        const auto errFile = root / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return false;
        bool seen = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(prefix.empty() ? 60 : 600);
        while (!seen && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            err = readFile(errFile);
            seen = err.find(line) != std::string::npos;
            int status = 0;
            if (!seen && waitpid(pid, &status, WNOHANG) == pid) return false;  // ended on its own
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return seen;
    }
    // The script's last line waits long past the kill.
    static std::string thenHold() { return command("wait_log", {"never logged", 600}); }
    nlohmann::json storedRecord() {
        const auto prefs = readJson(data / "prefs.json");
        return nlohmann::json::parse(
            nlohmann::json::parse(prefs["SaveData"].get<std::string>())["BASEINFO"].get<std::string>());
    }
    std::string err;

    // A first run, then free level 1 with its first word found.
    static std::string toAWordFound() {
        std::string script = firstRunLines("Ann");
        for (int tap = 0; tap < 7; ++tap) script += command("click", "Canvas/Ca_CommonMenu/Dialog");
        return script + command("click", "Canvas/Ca_Mode1Menu/Main/Free") +
               command("click", "Canvas/Ca_Free1Panel//item1/Container/ib1") + command("wait", 2.2) +
               command("drag_letters", shippedLevel(1).words.front());
    }
};

TEST_F(Lifecycle, GoingToTheBackgroundStoresTheRecordAndThePuzzleAtOnce) {
    const std::string word = shippedLevel(1).words.front();
    ASSERT_TRUE(killAfterLog(toAWordFound() + command("os_event", "will_enter_background") + thenHold(),
                             "lifecycle: entering the background: record and puzzle written"))
        << err;
    EXPECT_EQ(storedRecord()["userName"], "Ann");
    ASSERT_TRUE(std::filesystem::exists(data / "save.json"));
    EXPECT_NE(readFile(data / "save.json").find(word), std::string::npos) << "the word found is in the puzzle's save";
}

TEST_F(Lifecycle, WithoutTheBackgroundEventAKilledGameLosesThePuzzle) {
    // The control: low memory stores nothing, so the kill takes the word with it.
    ASSERT_TRUE(
        killAfterLog(toAWordFound() + command("os_event", "low_memory") + thenHold(), "lifecycle: low memory: dropped"))
        << err;
    EXPECT_EQ(readFile(data / "save.json").find(shippedLevel(1).words.front()), std::string::npos);
}

TEST_F(Lifecycle, BeingEndedStoresEverythingAndQuits) {
    const GameRun run = runScript(toAWordFound() + command("os_event", "terminating"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto stored = run.err.find("lifecycle: ended by the system: record and puzzle written");
    ASSERT_NE(stored, std::string::npos) << run.err;
    EXPECT_LT(stored, run.err.find("quit after")) << "stored when the event came, before the exit";
    EXPECT_NE(readFile(data / "save.json").find(shippedLevel(1).words.front()), std::string::npos);
}

TEST_F(Lifecycle, LowMemoryDropsTheTextAndShapeCachesAndTheScreenDrawsTheSame) {
    const GameRun run =
        runScript(firstRunLines("Ann") + command("screenshot", (root / "before.png").string()) +
                  command("os_event", "low_memory") + command("expect_log", "lifecycle: low memory: dropped ") +
                  command("screenshot", (root / "after.png").string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto at = run.err.find("low memory: dropped ");
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_GT(std::stoi(run.err.substr(at + 20)), 10) << "the menu's texts were cached: " << run.err.substr(at, 60);
    EXPECT_NE(run.err.find(" shapes", at), std::string::npos);
    EXPECT_EQ(readFile(root / "before.png"), readFile(root / "after.png")) << "the caches are remade as they were";
}

TEST_F(Lifecycle, AnUnknownOsEventStopsTheScript) {
    const GameRun run = runScript(command("os_event", "reboot"));
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("unknown OS event \"reboot\""), std::string::npos) << run.err;
}

}  // namespace
}  // namespace lollan::test
