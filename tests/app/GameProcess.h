#pragma once
// Runs build/lollan as a child process for the app tests: arguments, extra
// environment, captured stdout and stderr, exit code. Bounded by a timeout so a
// hung game fails the test instead of the run.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace lollan::test {

struct GameRun {
    // Stays -1 when the program could not be started, timed out or was ended by a signal.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as empty text. Binary mode keeps the bytes as they are, so
// tests can compare them.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::filesystem::path gameBinary() { return std::filesystem::path(LOLLAN_BIN_DIR) / "lollan"; }

// `program` empty runs the game itself; otherwise e.g. "xvfb-run" with the game as first argument.
inline GameRun runProgram(const std::string& program, std::vector<std::string> args,
                          const std::map<std::string, std::string>& env, const std::filesystem::path& workDir,
                          int timeoutSeconds = 90) {
    GameRun run;
    const auto outFile = workDir / "stdout.txt";
    const auto errFile = workDir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files instead of pipes: nobody has to drain them while the child runs, so long output cannot
    // block it. O_TRUNC removes what an earlier run left.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers lead into the strings of argv, which must not change or grow until the spawn
    // is done. The list ends with a null, as exec requires.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        std::string kv(*e);
        // Split at the first "=" only, so "A=b=c" gives the name A and the value "b=c".
        auto eq = kv.find('=');
        if (eq != std::string::npos) merged[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    // Applied after the inherited variables, so the caller's value wins and each name occurs once.
    for (const auto& [k, v] : env) merged[k] = v;
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : merged) envStrings.push_back(k + "=" + v);
    std::vector<char*> cenv;
    for (auto& s : envStrings) cenv.push_back(s.data());
    cenv.push_back(nullptr);

    pid_t pid = 0;
    // Looks a name without a slash up in PATH, which is how "sh" and "xvfb-run" are found. Errors
    // come back as the return value, not in errno.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        run.err = "spawn failed";
        return run;
    }
    // A waiter thread reaps the child; the test waits on it with a bounded timeout.
    int status = 0;
    std::mutex mutex;
    std::condition_variable done;
    bool exited = false;
    // waitpid has no time limit of its own, so it blocks on this thread while the caller waits on
    // the condition variable.
    std::thread waiter([&] {
        int st = 0;
        waitpid(pid, &st, 0);
        std::lock_guard lock(mutex);
        status = st;
        exited = true;
        done.notify_all();
    });
    bool timedOut = false;
    {
        std::unique_lock lock(mutex);
        // The predicate covers a child that ended before this wait began, as well as spurious
        // wake-ups.
        if (!done.wait_for(lock, std::chrono::seconds(timeoutSeconds), [&] { return exited; })) {
            timedOut = true;
            kill(pid, SIGKILL);
        }
    }
    // Must come after the block above has released the mutex: the waiter needs it to store the
    // status, and joining while holding it would deadlock. After a timeout, SIGKILL is what lets
    // waitpid return.
    waiter.join();
    if (timedOut) {
        run.err = "timed out";
        return run;
    }
    // exit(2) gives 2; a crash or abort is not a normal exit and gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

// A cross build's game runs under the same emulator as its tests (no binfmt needed):
// the emulator's command and options, empty for a native build.
inline std::vector<std::string> emulatorPrefix() {
    std::istringstream emulator(LOLLAN_TEST_EMULATOR);
    return {std::istream_iterator<std::string>(emulator), {}};
}

inline GameRun runGame(std::vector<std::string> args, const std::filesystem::path& workDir,
                       const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> prefix = emulatorPrefix();
    if (!prefix.empty()) {
        const std::string program = prefix.front();
        prefix.erase(prefix.begin());
        prefix.push_back(gameBinary().string());
        args.insert(args.begin(), prefix.begin(), prefix.end());
        return runProgram(program, std::move(args), env, workDir, 600);
    }
    return runProgram(gameBinary().string(), std::move(args), env, workDir);
}

inline bool haveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream ss(path);
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        // Empty PATH entries are skipped rather than taken as the current folder.
        if (!dir.empty() && access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace lollan::test
