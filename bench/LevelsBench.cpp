// Goals: all levels generated on one core in 10 s or less; every shipped level parsed in
// 30 ms or less; the dictionary loaded into its set in 25 ms or less.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Generator.h"
#include "WordLists.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LoadExtraWordsWorker.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_GenerateAllLevels(benchmark::State& state) {
    const fs::path scowl = "/usr/share/dict/scowl";
    if (!fs::exists(scowl / "english-words.10")) {
        state.SkipWithError("SCOWL word lists not installed");
        return;
    }
    const auto blocklist = levelgen::readBlocklist(fs::path(LOLLAN_ASSET_DIR) / "words" / "blocklist.txt");
    levelgen::GenOptions options;
    options.seed = 20261223;
    size_t levels = 0;
    for (auto _ : state) {
        // Reading the lists is part of a run of the tool.
        const auto lists = levelgen::readScowl(scowl, blocklist);
        auto content = levelgen::generate(lists, options);
        levels = content.levels.size();
        benchmark::DoNotOptimize(content);
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_GenerateAllLevels)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ParseAllShippedLevels(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const auto& e : fs::directory_iterator(fs::path(LOLLAN_ASSET_DIR) / "levels")) {
        if (e.path().extension() == ".json") texts.push_back(readFile(e.path()));
    }
    size_t words = 0;
    for (auto _ : state) {
        words = 0;
        for (const auto& text : texts) {
            lollan::LevelData level(text);
            words += level.Words().size();
        }
        benchmark::DoNotOptimize(words);
    }
    state.counters["levels"] = static_cast<double>(texts.size());
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_ParseAllShippedLevels)->Unit(benchmark::kMillisecond);

void BM_LoadDictionary(benchmark::State& state) {
    const std::string text = readFile(fs::path(LOLLAN_ASSET_DIR) / "words" / "dictionary.txt");
    size_t words = 0;
    for (auto _ : state) {
        lollan::LoadExtraWordsWorker loader(text);
        loader.Run();
        words = loader.allWords.size();
        benchmark::DoNotOptimize(loader.allWords);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
