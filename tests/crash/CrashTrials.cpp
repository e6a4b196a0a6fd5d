// Crash trials: the real game, headless, killed with SIGKILL at random moments while
// it saves, and its data folder checked after every kill.
//
//   crash_trials --game build/lollan --assets assets --script tests/crash/saving.jsonl
//                [--store-script tests/crash/purchases.jsonl] [--store-every 4]
//                [--kills 200] [--lanes 8] [--seed N] [--max-delay-ms 500] [--fresh-every 4]
//
// Each lane is one data folder played by one game at a time. After each kill:
// prefs.json and save.json parse; every stored value reads clean; the stored
// entries are those of a finished write (the boot writes add one key at a time,
// in order); the puzzle progress is no older than the last level completed
// before the last save.json write the game reported, and no newer than any level
// it completed; nothing was kept aside as unreadable. Every few kills, and at the
// end, a start that is left alone must reach the main scene and leave no
// temporary file.
//
// One lane in `--store-every` is a store lane: its first start is played through
// the intro to the menus, and its later ones buy through the store panel. There the
// diamonds on disk are those of the first start plus one pack per granted id (never a
// grant without its id or the reverse), the granted ids are whole and each once, every
// purchase the game reported is granted or still pending at the store, and one the game
// went on from (a later sheet was opened) is granted and acknowledged.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/LevelCatalog.h"
#include "state/Session.h"

extern char** environ;

namespace lollan::crash {
namespace {

namespace fs = std::filesystem;

struct Options {
    fs::path game, assets, script, storeScript;
    int storeEvery = 4;
    int kills = 200;
    int lanes = 8;
    unsigned seed = std::random_device{}();
    int maxDelayMs = 500;
    int freshEvery = 4;
    int checkEvery = 10;
    int bootMs = 0;  // measured: how long a start takes to its main scene
};

struct Figures {
    std::atomic<int> kills{0}, midPrefsWrite{0}, midSaveWrite{0}, beforeMainScene{0}, freshStarts{0}, cleanStarts{0},
        levelsCompleted{0}, saveWrites{0}, livesSaved{0}, storeKills{0}, midPurchaseWrite{0}, purchasesReported{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    void fail(const std::string& lane, const std::string& what) {
        std::lock_guard lock(mutex);
        failures.push_back(lane + ": " + what);
    }
};

// A file that can't be opened gives an empty string. The checks then parse that without exceptions
// and get a value that is not an object, so a missing file and a broken one look alike to them.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The words of every level, by game level number (from 1).
std::vector<std::vector<std::string>> levelWords(const fs::path& assets) {
    // The levels are numbered before they are looked up by number. The words of level n end up at
    // index n - 1, which is how expandScript reads them.
    auto packs = loadPackInfosFromAssets(assets);
    numberLevels(packs);
    std::vector<std::vector<std::string>> out;
    for (int n = 1; n <= totalLevelCount(packs); ++n) {
        std::vector<std::string> words;
        for (const auto& w : findLevelByNumber(packs, n)->levelData->Words()) words.push_back(w.Word);
        out.push_back(std::move(words));
    }
    return out;
}

// The fixture, repeated until no kill can come after its end, with each
// win_next_level spelled out from level `next` on.
std::string expandScript(const std::vector<std::string>& fixture, const std::vector<std::vector<std::string>>& levels,
                         int next, int repeats) {
    // next is counted on across the repeats, so every win_next_level in the whole script gets its
    // own level and the progress keeps rising until the levels run out.
    std::string out;
    for (int r = 0; r < repeats; ++r) {
        for (const auto& line : fixture) {
            if (line.find("\"win_next_level\"") == std::string::npos) {
                out += line + "\n";
                continue;
            }
            // Wraps round after the last level: with 100 levels, next = 100 gives 100 and next =
            // 101 gives 1. levels must not be empty, or this divides by zero; main makes sure of
            // that.
            const int n = (next - 1) % int(levels.size()) + 1;
            ++next;
            // One fixture line becomes a jump to the level, one drag_letters line per word, and a
            // pause before the next command.
            out += nlohmann::json{{"level", n}}.dump() + "\n";
            for (const auto& w : levels[std::size_t(n - 1)]) out += nlohmann::json{{"drag_letters", w}}.dump() + "\n";
            out += "{\"wait\":0.6}\n";
        }
    }
    return out;
}

struct Run {
    pid_t pid = -1;
};

// Starts one game on the lane's data folder and returns at once. The caller owns the child and has
// to waitpid for it; a pid of -1 means it never started.
Run spawnGame(const Options& o, const fs::path& lane, const std::vector<std::string>& extra) {
    std::vector<std::string> args{o.game.string(), "--headless", "--data-dir", (lane / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so it is filled when args is complete: adding to args
    // later could move them.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The player's real folders are never touched.
    std::map<std::string, std::string> env;
    // The environment goes through a map so that the settings below replace inherited values.
    // Appending them to the list could leave two entries for one name.
    for (char** e = environ; *e; ++e) {
        const std::string kv(*e);
        const auto eq = kv.find('=');
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    env["HOME"] = lane.string();
    env["XDG_CONFIG_HOME"] = (lane / "config").string();
    env["XDG_DATA_HOME"] = (lane / "share").string();
    env["XDG_PICTURES_DIR"] = (lane / "pictures").string();
    env["SDL_AUDIODRIVER"] = "dummy";
    env["LOLLAN_ASSET_DIR"] = o.assets.string();
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // As with argv, these are borrowed pointers, and envStrings must stay untouched until the game
    // is spawned.
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (lane / "stdout.txt").string(), err = (lane / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Truncated at every start, so readLog sees the words of the latest run alone. A caller that
    // wants an earlier run's log has to read it before it spawns again.
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    // The pid is unspecified when the spawn fails, so it is set back to -1 for the callers to
    // test.
    if (posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) run.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The order matters: checkFolder takes the first n names as the only set that n stored keys may
// form. Three keys have to be BASEINFO, LVLIST and LVLIST1.
const std::vector<std::string> kBootOrder = {"BASEINFO", "LVLIST",  "LVLIST1",   "LVLIST2",
                                             "LVLIST3",  "LVLIST4", "FREELVLIST"};

// What the game said before it died: the highest level completed, and the
// highest completed before a save.json write it reported finished; the lives the
// recovery timer added, each saved at once (a save is known finished once any
// later line was written).
struct Told {
    int completed = 0;
    int savedFloor = 0;
    int saves = 0;
    bool mainScene = false;
    int lives = 0;
    int livesSaved = 0;
    std::vector<std::string> bought;  // transactions, as reported
    std::size_t boughtDone = 0;       // how many of them the game went on from
};

Told readLog(const fs::path& stderrFile) {
    Told told;
    std::istringstream in(readFile(stderrFile));
    const std::string complete = "[GameController] Level ";
    const std::string boughtAs = " bought as ";
    bool lifePending = false;
    for (std::string line; std::getline(in, line);) {
        if (lifePending) {
            ++told.livesSaved;
            lifePending = false;
        }
        if (line.find("] 恢复血量+1") != std::string::npos) {
            ++told.lives;
            lifePending = true;
        } else if (const auto at = line.find(complete); at != std::string::npos) {
            told.completed = std::max(told.completed, std::atoi(line.c_str() + at + complete.size()));
        } else if (line.find("background: save.json written") != std::string::npos) {
            told.savedFloor = told.completed;
            ++told.saves;
        } else if (line.find("main scene shown") != std::string::npos) {
            told.mainScene = true;
        } else if (line.find("test purchases: the payment sheet for") != std::string::npos) {
            told.boughtDone = told.bought.size();
        } else if (const auto b = line.find(boughtAs);
                   b != std::string::npos && line.find("test purchases: ") != std::string::npos) {
            told.bought.push_back(line.substr(b + boughtAs.size()));
        }
    }
    return told;
}

// What a finished save may hold: the puzzle progress in save.json, the lives in
// prefs.json (-1: not known).
struct Bounds {
    // Both ends are allowed values. A negative hpFloor switches the check of the lives off.
    int levelFloor = 0, levelCeiling = 0;
    int hpFloor = -1, hpCeiling = -1;
};

// The checks after a kill or a clean start.
void checkFolder(const fs::path& data, const std::string& lane, const Bounds& b, Figures& figures) {
    const int floor = b.levelFloor, ceiling = b.levelCeiling;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data, ec)) {
        const std::string name = e.path().filename().string();
        if (name.find(".unreadable-") != std::string::npos)
            figures.fail(lane, "the game found something unreadable: " + name);
    }
    if (fs::exists(data / "prefs.json")) {
        const auto prefs = nlohmann::json::parse(readFile(data / "prefs.json"), nullptr, false);
        if (!prefs.is_object()) return figures.fail(lane, "prefs.json does not parse");
        if (prefs.contains("SaveData")) {
            if (!prefs["SaveData"].is_string()) return figures.fail(lane, "SaveData is not text");
            const auto saveData = nlohmann::json::parse(prefs["SaveData"].get<std::string>(), nullptr, false);
            if (!saveData.is_object()) return figures.fail(lane, "SaveData does not parse");
            std::vector<std::string> keys;
            for (const auto& [k, v] : saveData.items()) keys.push_back(k);
            std::vector<std::string> expected(kBootOrder.begin(),
                                              kBootOrder.begin() + std::min(keys.size(), kBootOrder.size()));
            std::sort(keys.begin(), keys.end());
            std::sort(expected.begin(), expected.end());
            if (keys != expected)
                figures.fail(lane, "SaveData holds keys no finished write leaves: " + saveData.dump().substr(0, 80));
            SaveDataManager store;
            for (const auto& [k, v] : saveData.items())
                store.SetText(k, v.is_string() ? v.get<std::string>() : v.dump());
            BaseInfo info;
            StoryLvList story;
            FreeLvList free;
            auto clean = [](SaveDataManager::ReadResult r) { return r == SaveDataManager::ReadResult::Read; };
            if (saveData.contains("BASEINFO")) {
                if (!clean(store.TryGet("BASEINFO", info))) figures.fail(lane, "BASEINFO does not read clean");
                if (b.hpFloor >= 0 && (info.hp < b.hpFloor || info.hp > b.hpCeiling)) {
                    figures.fail(lane, "BASEINFO holds " + std::to_string(info.hp) + " lives, not the " +
                                           std::to_string(b.hpFloor) + " to " + std::to_string(b.hpCeiling) +
                                           " of a finished save");
                }
            }
            for (const char* key : {"LVLIST", "LVLIST1", "LVLIST2", "LVLIST3", "LVLIST4"}) {
                if (saveData.contains(key) && !clean(store.TryGet(key, story)))
                    figures.fail(lane, std::string(key) + " does not read clean");
            }
            if (saveData.contains("FREELVLIST") && !clean(store.TryGet("FREELVLIST", free)))
                figures.fail(lane, "FREELVLIST does not read clean");
        }
    }
    int stored = 0;
    if (fs::exists(data / "save.json")) {
        const auto saves = nlohmann::json::parse(readFile(data / "save.json"), nullptr, false);
        if (!saves.is_object()) return figures.fail(lane, "save.json does not parse");
        if (saves.contains("save")) {
            PuzzleController gc;
            gc.ParseSaveData(saves["save"]);
            if (!gc.SaveRepairs().empty())
                figures.fail(lane, "the puzzle progress needs repairs: " + gc.SaveRepairs()[0]);
            stored = gc.LastCompletedLevelNumber();
        }
    }
    if (stored < floor) {
        figures.fail(lane, "save.json holds level " + std::to_string(stored) + ", older than level " +
                               std::to_string(floor) + " saved before the kill");
    }
    if (stored > ceiling) {
        figures.fail(lane, "save.json holds level " + std::to_string(stored) + ", never completed (at most " +
                               std::to_string(ceiling) + ")");
    }
}

// A store lane's purchases, since its first start.
struct Ledger {
    int firstDiamonds = 0;            // as the first start left them
    std::vector<std::string> bought;  // every transaction the game reported bought
    std::set<std::string> done;       // those it went on from: granted and acknowledged
};

constexpr int kPackDiamonds = 1000;  // the store script's pack

// The player record as stored, and how it read (Absent when there is none).
SaveDataManager::ReadResult storedRecord(const fs::path& data, BaseInfo& info) {
    const auto prefs = nlohmann::json::parse(readFile(data / "prefs.json"), nullptr, false);
    if (!prefs.is_object() || !prefs.contains("SaveData") || !prefs["SaveData"].is_string())
        return SaveDataManager::ReadResult::Absent;
    const auto saveData = nlohmann::json::parse(prefs["SaveData"].get<std::string>(), nullptr, false);
    if (!saveData.is_object() || !saveData.contains("BASEINFO") || !saveData["BASEINFO"].is_string())
        return SaveDataManager::ReadResult::Absent;
    SaveDataManager store;
    store.SetText("BASEINFO", saveData["BASEINFO"].get<std::string>());
    return store.TryGet("BASEINFO", info);
}

int storedDiamonds(const fs::path& data) {
    BaseInfo info;
    return storedRecord(data, info) == SaveDataManager::ReadResult::Read ? info.diamond : -1;
}

// `settled`: after a start left alone, which delivers and acknowledges whatever was pending.
// A purchase the store kept before the game could report it is known from then on.
void checkPurchases(const fs::path& data, const std::string& lane, Ledger& ledger, bool settled, Figures& figures) {
    const auto prefs = nlohmann::json::parse(readFile(data / "prefs.json"), nullptr, false);
    if (!prefs.is_object()) return;  // said by checkFolder
    if (prefs.contains("PurchaseHeld")) figures.fail(lane, "a purchase is held: " + prefs["PurchaseHeld"].dump());
    std::set<std::string> granted;
    if (prefs.contains("PurchaseGrants")) {
        const auto ids = prefs["PurchaseGrants"].is_string()
                             ? nlohmann::json::parse(prefs["PurchaseGrants"].get<std::string>(), nullptr, false)
                             : nlohmann::json();
        if (!ids.is_array()) return figures.fail(lane, "PurchaseGrants is no list: " + prefs["PurchaseGrants"].dump());
        for (const auto& id : ids) {
            if (!id.is_string() || !granted.insert(id.get<std::string>()).second)
                figures.fail(lane, "PurchaseGrants holds " + id.dump() + " that is no id or twice");
        }
    }
    std::set<std::string> pending;
    if (fs::exists(data / "test-purchases.json")) {
        const auto doc = nlohmann::json::parse(readFile(data / "test-purchases.json"), nullptr, false);
        if (!doc.is_object() || !doc.contains("pending") || !doc["pending"].is_array())
            return figures.fail(lane, "test-purchases.json does not read");
        for (const auto& p : doc["pending"]) pending.insert(p.value("transactionId", ""));
    }
    const int diamonds = storedDiamonds(data);
    const int expected = ledger.firstDiamonds + kPackDiamonds * int(granted.size());
    if (diamonds != expected) {
        figures.fail(lane, "the record holds " + std::to_string(diamonds) + " diamonds, but its " +
                               std::to_string(granted.size()) + " granted ids make " + std::to_string(expected));
    }
    for (const auto& t : ledger.bought) {
        if (!granted.count(t) && !pending.count(t))
            figures.fail(lane, t + " was bought, and is neither granted nor pending");
    }
    for (const auto& t : ledger.done) {
        if (!granted.count(t)) figures.fail(lane, t + " was granted before the game went on, and is not on disk");
        if (pending.count(t)) figures.fail(lane, t + " was acknowledged before the game went on, and is still pending");
    }
    for (const auto& t : granted) {
        if (std::find(ledger.bought.begin(), ledger.bought.end(), t) == ledger.bought.end())
            figures.fail(lane, "PurchaseGrants holds " + t + ", which was never bought");
    }
    if (settled && !pending.empty()) figures.fail(lane, "a start left alone left purchases pending");
    for (const auto& t : pending) {
        if (std::find(ledger.bought.begin(), ledger.bought.end(), t) == ledger.bought.end()) ledger.bought.push_back(t);
    }
}

// A store lane's first start: through the intro and the land's dialogue to the menus.
std::string firstRunScript() {
    std::string s =
        "{\"click\":\"Canvas/Ca_StartMovie/skipBtn\"}\n"
        "{\"click\":\"Canvas/Ca_Accept//acceptBtn\"}\n"
        "{\"type\":\"Ann\"}\n"
        "{\"click\":\"Canvas/Ca_SetName//btnStart\"}\n"
        "{\"click\":\"Canvas/Ca_Daily//closeBtn\"}\n";
    for (int tap = 0; tap < 7; ++tap) s += "{\"click\":\"Canvas/Ca_CommonMenu/Dialog\"}\n";
    return s + "{\"expect_hidden\":\"Canvas/Ca_CommonMenu/Dialog\"}\n";
}

// A returning player's start, then the store fixture until the kill.
std::string storeScript(const std::vector<std::string>& fixture, int repeats) {
    std::string s = "{\"click\":\"Canvas/Ca_StartMovie/skipBtn\"}\n{\"hide\":\"Canvas/Ca_Daily\"}\n";
    for (int r = 0; r < repeats; ++r) {
        for (const auto& line : fixture) s += line + "\n";
    }
    return s;
}

// The player's lives as stored, or the first start's 15 when nothing is.
int storedLives(const fs::path& data) {
    BaseInfo info;
    return storedRecord(data, info) == SaveDataManager::ReadResult::Absent ? 15 : info.hp;
}

int storedLevel(const fs::path& data) {
    const auto saves = nlohmann::json::parse(readFile(data / "save.json"), nullptr, false);
    if (!saves.is_object() || !saves.contains("save")) return 0;
    PuzzleController gc;
    gc.ParseSaveData(saves["save"]);
    return gc.LastCompletedLevelNumber();
}

bool tempFileIn(const fs::path& data, const std::string& name) { return fs::exists(data / (name + ".tmp")); }

void runLane(const Options& o, int laneIndex, int kills, const fs::path& root, const std::vector<std::string>& fixture,
             const std::vector<std::string>& storeFixture, const std::vector<std::vector<std::string>>& levels,
             Figures& figures) {
    const bool storeLane = !storeFixture.empty() && o.storeEvery > 0 && laneIndex % o.storeEvery == o.storeEvery - 1;
    Ledger ledger;
    auto learn = [&](const Told& told) {
        for (std::size_t i = 0; i < told.bought.size(); ++i) {
            ledger.bought.push_back(told.bought[i]);
            if (i < told.boughtDone) ledger.done.insert(told.bought[i]);
        }
        figures.purchasesReported += int(told.bought.size());
    };
    const std::string name = "lane " + std::to_string(laneIndex);
    const fs::path lane = root / ("lane" + std::to_string(laneIndex));
    const fs::path data = lane / "data";
    fs::create_directories(lane);
    std::mt19937 random(o.seed + unsigned(laneIndex) * 7919u);
    // Kills land in the boot (where prefs.json is written) or anywhere after it.
    std::uniform_int_distribution<int> bootDelay(0, std::max(1, o.bootMs));
    std::uniform_int_distribution<int> delay(0, o.bootMs + o.maxDelayMs);
    int floor = 0, ceiling = 0;
    int hpLast = 15;

    auto cleanStart = [&] {
        Run run = spawnGame(o, lane, {"--frames", "200"});
        int status = 0;
        if (run.pid < 0 || waitpid(run.pid, &status, 0) < 0) return figures.fail(name, "the game does not start");
        const Told told = readLog(lane / "stderr.txt");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            figures.fail(name,
                         "a start left alone did not end normally: " + readFile(lane / "stderr.txt").substr(0, 400));
        }
        if (!told.mainScene) figures.fail(name, "a start left alone did not reach the main scene");
        for (const char* f : {"prefs.json", "save.json"}) {
            if (tempFileIn(data, f)) figures.fail(name, std::string(f) + ".tmp is still there after a normal start");
        }
        const int hp = storedLives(data);
        checkFolder(data, name, Bounds{floor, ceiling, hpLast, hpLast + 1}, figures);
        if (storeLane) checkPurchases(data, name, ledger, true, figures);
        hpLast = hp;
        ++figures.cleanStarts;
    };

    for (int k = 0; k < kills; ++k) {
        const bool fresh = o.freshEvery > 0 && k % o.freshEvery == 0;
        if (fresh) {
            // A first start: the seven boot writes of prefs.json are in the line of fire.
            std::error_code ec;
            fs::remove_all(data, ec);
            floor = ceiling = 0;
            hpLast = 15;
            ++figures.freshStarts;
            if (storeLane) {
                std::ofstream(lane / "script.jsonl", std::ios::trunc) << firstRunScript();
                Run first = spawnGame(o, lane, {"--script", (lane / "script.jsonl").string()});
                int status = 0;
                if (first.pid < 0 || waitpid(first.pid, &status, 0) < 0 || !WIFEXITED(status) ||
                    WEXITSTATUS(status) != 0) {
                    return figures.fail(name, "the first start did not reach the menus: " +
                                                  readFile(lane / "stderr.txt").substr(0, 400));
                }
                ledger = Ledger{storedDiamonds(data), {}, {}};
                hpLast = storedLives(data);
            }
        }
        const int next = fs::exists(data / "save.json") ? storedLevel(data) + 1 : 1;
        const int hpBefore = storedLives(data);
        std::ofstream(lane / "script.jsonl", std::ios::trunc)
            << (storeLane ? storeScript(storeFixture, 2000) : expandScript(fixture, levels, next, 40));
        Run run = spawnGame(o, lane, {"--script", (lane / "script.jsonl").string()});
        if (run.pid < 0) return figures.fail(name, "the game does not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(fresh && !storeLane ? bootDelay(random) : delay(random)));
        kill(run.pid, SIGKILL);
        int status = 0;
        waitpid(run.pid, &status, 0);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
            figures.fail(name, "the game ended before its kill: " + readFile(lane / "stderr.txt").substr(0, 400));
            continue;
        }
        ++figures.kills;
        if (tempFileIn(data, "prefs.json")) ++figures.midPrefsWrite;
        if (tempFileIn(data, "save.json")) ++figures.midSaveWrite;
        if (tempFileIn(data, "test-purchases.json")) ++figures.midPurchaseWrite;
        if (storeLane) ++figures.storeKills;
        const Told told = readLog(lane / "stderr.txt");
        learn(told);
        if (!told.mainScene) ++figures.beforeMainScene;
        figures.saveWrites += told.saves;
        figures.levelsCompleted += std::max(0, told.completed - (next - 1));
        figures.livesSaved += told.livesSaved;
        floor = std::max(floor, told.savedFloor);
        ceiling = std::max(ceiling, told.completed);
        checkFolder(data, name,
                    Bounds{floor, std::max(ceiling, next - 1), hpBefore + told.livesSaved, hpBefore + told.lives},
                    figures);
        if (storeLane) checkPurchases(data, name, ledger, false, figures);
        hpLast = storedLives(data);
        ceiling = std::max(ceiling, next - 1);
        if ((k + 1) % o.checkEvery == 0) cleanStart();
    }
    cleanStart();
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--game") o.game = value();
        else if (a == "--assets") o.assets = value();
        else if (a == "--script") o.script = value();
        else if (a == "--kills") o.kills = std::stoi(value());
        else if (a == "--lanes") o.lanes = std::stoi(value());
        else if (a == "--seed") o.seed = unsigned(std::stoul(value()));
        else if (a == "--max-delay-ms") o.maxDelayMs = std::stoi(value());
        else if (a == "--fresh-every") o.freshEvery = std::stoi(value());
        else if (a == "--store-script") o.storeScript = value();
        else if (a == "--store-every") o.storeEvery = std::stoi(value());
        else throw std::runtime_error("unknown option " + a);
    }
    return !o.game.empty() && !o.assets.empty() && !o.script.empty() && o.kills > 0 && o.lanes > 0;
}

}  // namespace
}  // namespace lollan::crash

int main(int argc, char** argv) {
    using namespace lollan::crash;
    Options o;
    try {
        if (!parse(argc, argv, o)) {
            std::fprintf(
                stderr,
                "usage: crash_trials --game FILE --assets DIR --script FILE [--store-script FILE]"
                " [--store-every N] [--kills N] [--lanes N] [--seed N] [--max-delay-ms N] [--fresh-every N]\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crash_trials: %s\n", e.what());
        return 2;
    }
    o.assets = fs::absolute(o.assets);
    o.game = fs::absolute(o.game);
    auto readFixture = [](const fs::path& file) {
        std::vector<std::string> lines;
        std::istringstream in(readFile(file));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) lines.push_back(line);
        }
        return lines;
    };
    const std::vector<std::string> fixture = readFixture(o.script);
    const std::vector<std::string> storeFixture =
        o.storeScript.empty() ? std::vector<std::string>{} : readFixture(o.storeScript);
    const auto levels = levelWords(o.assets);
    if (levels.empty()) {
        std::fprintf(stderr, "crash_trials: no levels in %s\n", o.assets.c_str());
        return 2;
    }
    std::string tmpl = (fs::temp_directory_path() / "lollan-crash-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 2;
    const fs::path root = tmpl;

    // A slow build (a sanitizer's) boots slower: the kills follow it.
    {
        const fs::path lane = root / "calibration";
        fs::create_directories(lane);
        const auto began = std::chrono::steady_clock::now();
        Run run = spawnGame(o, lane, {"--frames", "100"});
        int status = 0;
        if (run.pid < 0 || waitpid(run.pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "crash_trials: the game does not run: %s\n", readFile(lane / "stderr.txt").c_str());
            return 1;
        }
        o.bootMs = int(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count());
    }

    Figures figures;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> lanes;
    for (int l = 0; l < o.lanes; ++l) {
        const int share = o.kills / o.lanes + (l < o.kills % o.lanes ? 1 : 0);
        lanes.emplace_back([&, l, share] { runLane(o, l, share, root, fixture, storeFixture, levels, figures); });
    }
    for (auto& t : lanes) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("crash trials (seed %u): %d kills in %d lanes in %.1f s (a start takes %d ms)\n", o.seed,
                figures.kills.load(), o.lanes, seconds, o.bootMs);
    std::printf("  killed with prefs.json.tmp half written: %d, with save.json.tmp half written: %d\n",
                figures.midPrefsWrite.load(), figures.midSaveWrite.load());
    std::printf("  killed before the main scene: %d; first starts: %d; starts left alone: %d\n",
                figures.beforeMainScene.load(), figures.freshStarts.load(), figures.cleanStarts.load());
    std::printf("  save.json writes finished before a kill: %d; levels completed: %d; lives saved: %d\n",
                figures.saveWrites.load(), figures.levelsCompleted.load(), figures.livesSaved.load());
    std::printf("  in the store lanes: %d kills, %d purchases reported, test-purchases.json.tmp half written: %d\n",
                figures.storeKills.load(), figures.purchasesReported.load(), figures.midPurchaseWrite.load());
    if (!figures.failures.empty()) {
        std::printf("%zu failed checks (folders kept in %s):\n", figures.failures.size(), root.c_str());
        for (const auto& f : figures.failures) std::printf("  %s\n", f.c_str());
        return 1;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    std::printf("  every check passed\n");
    return 0;
}
