// Boot and save costs next to the floor: the same bytes written with plain
// POSIX write + fsync + rename. Run on the data folder's file system (/tmp
// here unless LOLLAN_BENCH_DIR says otherwise).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "state/InitGame.h"
#include "state/Session.h"

namespace fs = std::filesystem;
using namespace lollan;

namespace {

// Makes a fresh, uniquely named folder that the caller must remove. An empty LOLLAN_BENCH_DIR
// counts as unset, so the folder then goes under /tmp.
fs::path makeTempDir() {
    const char* base = std::getenv("LOLLAN_BENCH_DIR");
    // mkdtemp writes the unique name over the six X's in place, so the template has to be a
    // writable string and not a literal.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/lollan-bench-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

// Members are built in this order, and the session takes a reference or copy of the services as it
// is built, so services has to stay above session.
struct Env {
    FakeClock clock{LocalDateTime{2026, 12, 23, 10, 30, 0}};
    FakeDevice device;
    Random random{1};
    GameServices services;
    Session session{services};
};

// Built on first use and shared by all benchmarks here. The one session is attached to a different
// Preferences each time, so whoever attaches it also detaches it before that Preferences and its
// folder go.
Env& env() {
    static Env e;
    return e;
}

void attach(Preferences& prefs) {
    env().session.attach(prefs, env().clock);
    env().session.attachDevice(&env().device);
    env().session.attachRandom(&env().random);
}

// The plain way: temp file, write, fsync, close, rename; with `syncFolder`
// also the folder's fsync that makes the rename itself durable.
void plainWrite(const fs::path& target, const std::string& bytes, bool syncFolder = false) {
    // The temp file sits beside the target, so the rename stays inside one file system and
    // replaces the old file in one step.
    const std::string temp = target.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("open failed");
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked for: with 10000 left and 4096 taken, the next
        // round starts 4096 further on with 5904 left.
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) throw std::runtime_error("write failed");
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The bytes must be on disk before the rename, or a crash could leave the final name pointing
    // at an incomplete file.
    if (::fsync(fd) != 0) throw std::runtime_error("fsync failed");
    ::close(fd);
    if (::rename(temp.c_str(), target.c_str()) != 0) throw std::runtime_error("rename failed");
    if (syncFolder) {
        int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0) throw std::runtime_error("folder fsync failed");
        ::close(dir);
    }
}

// The seven prefs.json texts a first start writes, in order.
const std::vector<std::string>& firstStartTexts() {
    // Replays a first start step by step and reads the file back after each: one text for the base
    // info, five for the story themes and one for the free mode. It runs on the first call only;
    // later calls return the kept texts.
    static const std::vector<std::string> texts = [] {
        fs::path dir = makeTempDir();
        Preferences prefs(dir, env().clock, sharedLog());
        attach(prefs);
        InitGame init(&env().session);
        std::vector<std::string> out;
        auto capture = [&] { out.push_back(*AtomicFile::read(sharedLog(), prefs.filePath())); };
        env().session.store().Load();
        env().session.baseInfo = init.getDefaultInfo();
        capture();
        for (int theme = 0; theme < 5; ++theme) {
            env().session.assignStoryLvList(theme, init.getDefaultStoryLvList());
            capture();
        }
        env().session.freeLvList = init.getDefaultFreeModuleInfo();
        capture();
        env().session.detach();
        fs::remove_all(dir);
        return out;
    }();
    return texts;
}

void BM_FirstStartBoot(benchmark::State& state) {
    sharedLog().setMinLevel(LogLevel::Error);
    std::size_t bytes = 0;
    // This also does the one-time replay before the timing loop, so its cost stays out of the
    // figures.
    for (const auto& t : firstStartTexts()) bytes += t.size();
    for (auto _ : state) {
        state.PauseTiming();
        // Each round needs an empty folder, as a second boot in the same one would find the first
        // boot's record.
        fs::path dir = makeTempDir();
        {
            Preferences prefs(dir, env().clock, sharedLog());
            attach(prefs);
            state.ResumeTiming();
            InitGame init(&env().session);
            init.boot();
            state.PauseTiming();
            // Detached inside the block, while prefs still exists; the folder is deleted only
            // after prefs is gone.
            env().session.detach();
        }
        fs::remove_all(dir);
        // The timer has to be running when an iteration ends, because the library stops it itself
        // after the last one.
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_FirstStartBoot)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_FirstStartFloor(benchmark::State& state) {
    const bool syncFolder = state.range(0) != 0;
    const auto& texts = firstStartTexts();
    std::size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    for (auto _ : state) {
        state.PauseTiming();
        fs::path dir = makeTempDir();
        state.ResumeTiming();
        // The same target is written for each text, so the first write creates prefs.json and the
        // later ones replace it.
        for (const auto& text : texts) plainWrite(dir / "prefs.json", text, syncFolder);
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
// Argument 1: with the folder fsync, as the game's own writes do.
BENCHMARK(BM_FirstStartFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// A booted session for the benchmarks of a single save. dir is declared before prefs because prefs
// is built from it, and the destructor's body detaches the session before either member is
// destroyed.
struct Booted {
    fs::path dir = makeTempDir();
    Preferences prefs{dir, env().clock, sharedLog()};
    Booted() {
        attach(prefs);
        InitGame init(&env().session);
        init.boot();
    }
    ~Booted() {
        env().session.detach();
        fs::remove_all(dir);
    }
};

void BM_BaseInfoAssignment(benchmark::State& state) {
    sharedLog().setMinLevel(LogLevel::Error);
    Booted booted;
    for (auto _ : state) {
        env().session.baseInfo->diamond += 1;  // a real change, so the file is rewritten
        env().session.baseInfo = env().session.baseInfo;
    }
    state.SetBytesProcessed(static_cast<int64_t>(fs::file_size(booted.prefs.filePath())) * state.iterations());
}
BENCHMARK(BM_BaseInfoAssignment)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BaseInfoAssignmentFloor(benchmark::State& state) {
    const bool syncFolder = state.range(0) != 0;
    std::string text;
    {
        // Only the text of a booted game's file is wanted, so the block ends the session's use of
        // that folder before the plain writes start in their own.
        Booted booted;
        text = *AtomicFile::read(sharedLog(), booted.prefs.filePath());
    }
    fs::path dir = makeTempDir();
    for (auto _ : state) plainWrite(dir / "prefs.json", text, syncFolder);
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    fs::remove_all(dir);
}
BENCHMARK(BM_BaseInfoAssignmentFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
