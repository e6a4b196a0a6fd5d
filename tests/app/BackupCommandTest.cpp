// --export and --import: a player's backup through a readable file to another data
// folder and back, and the files an import must refuse with nothing replaced.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameFixture.h"
#include "e2e/ShippedLevels.h"
#include "state/BackupForm.h"

namespace lollan::test {
namespace {

using nlohmann::json;

// Drives the real game binary through export and import. A test points `data` at another folder to
// act as a second device; the runs and the helpers below use whichever folder it names at that
// moment.
class BackupCommand : public GameFixture {
protected:
    // A first run up to the menus, as `name`, in the current data folder.
    void firstRun(const std::string& name) {
        // The clock is set before anything else, so the first start has a fixed date; the page
        // test later starts one day after it.
        const GameRun r = runScript("{\"set_clock\":\"12/24/2026 09:00:00\"}\n" + firstRunLines(name));
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // Unpacks the nested save: prefs.json holds SaveData as a string of JSON, and each value
    // inside is again a string of JSON. Both layers are parsed, so callers can write
    // saveData()["BASEINFO"]["userID"].
    json saveData() {
        const auto prefs = readJson(data / "prefs.json");
        const json entry = json::parse(prefs["SaveData"].get<std::string>());
        json out = json::object();
        for (auto& [key, value] : entry.items()) out[key] = json::parse(value.get<std::string>());
        return out;
    }
    // Counts files in the current data folder by name prefix; rfind with position 0 matches only
    // at the start of the name. The folder must exist, or the iterator throws.
    int filesStartingWith(const std::string& prefix) {
        int n = 0;
        for (const auto& f : std::filesystem::directory_iterator(data))
            n += f.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(BackupCommand, ExportThenImportOnAnotherFolderBringsThePlayerOver) {
    data = root / "a";
    firstRun("Ann");
    const auto file = root / "ann.json";
    const GameRun exported = run({"--export", file.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Readable JSON: who, which seq, and the versioned, checksummed backup.
    const json doc = readJson(file);
    // Read while `data` is still folder a; after the switch below the same call would return Bob's
    // save.
    const json a = saveData();
    EXPECT_EQ(doc["format"], "lollan-backup-file");
    EXPECT_EQ(doc["userId"], a["BASEINFO"]["userID"]);
    EXPECT_EQ(doc["backup"]["format"], "lollan-backup");
    EXPECT_EQ(doc["backup"]["version"], kBackupVersion);
    EXPECT_EQ(doc["backup"]["sum"].get<std::string>().size(), 64u);

    data = root / "b";
    firstRun("Bob");
    // Taken before the import, as the reference for the copy that must be kept aside.
    const std::string before = readFile(data / "prefs.json");
    const GameRun imported = run({"--import", file.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.out.find("found: Land 1, 0 levels, 360 diamonds"), std::string::npos) << imported.out;
    const json b = saveData();
    // The six level lists must arrive whole, while BASEINFO is checked by player id and name only.
    for (const char* key : {"LVLIST", "LVLIST1", "LVLIST2", "LVLIST3", "LVLIST4", "FREELVLIST"})
        EXPECT_EQ(b[key], a[key]) << key;
    EXPECT_EQ(b["BASEINFO"]["userID"], a["BASEINFO"]["userID"]);
    EXPECT_EQ(b["BASEINFO"]["userName"], "Ann");
    // Bob's progress is kept aside whole.
    ASSERT_EQ(filesStartingWith("prefs.replaced-"), 1);
    for (const auto& f : std::filesystem::directory_iterator(data)) {
        // The rest of the file name is not fixed, so the copy is found by its prefix; the count
        // above already ensures there is exactly one.
        if (f.path().filename().string().rfind("prefs.replaced-", 0) != 0) continue;
        const json aside = readJson(f.path());
        // Both sides are still unparsed strings, so Bob's save must match character for character,
        // not merely in meaning.
        EXPECT_EQ(aside["SaveData"], json::parse(before)["SaveData"]);
    }
    // And back: the folder exports what it now holds.
    const GameRun again = run({"--export", (root / "again.json").string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // Only the body is compared, so fields around it may differ between the two exports.
    EXPECT_EQ(readJson(root / "again.json")["backup"]["body"], doc["backup"]["body"]);
}

TEST_F(BackupCommand, AFileThatIsNotAWholeBackupReplacesNothing) {
    data = root / "a";
    firstRun("Ann");
    ASSERT_EQ(run({"--export", (root / "good.json").string()}).exitCode, 0);
    const std::string good = readFile(root / "good.json");
    // Parses the good export afresh for each case, so one edit does not carry into the next. The
    // sum is not recomputed: raising the diamonds to 99999 leaves a body that no longer matches
    // it.
    auto edited = [&](const std::function<void(json&)>& edit) {
        json doc = json::parse(good);
        edit(doc);
        return doc.dump();
    };
    // Each case expects its own wording, so a file refused for the wrong reason fails too. Cutting
    // the export in half leaves its outer brace open, which is no JSON at all, while the levels
    // file is valid JSON of another kind.
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"tampered", edited([](json& d) { d["backup"]["body"]["player"]["diamond"] = 99999; }), "checksum"},
        {"newer", edited([](json& d) { d["backup"]["version"] = kBackupVersion + 1; }), "newer version"},
        {"no id", edited([](json& d) { d["userId"] = ""; }), "player id"},
        {"not JSON", good.substr(0, good.size() / 2), "not a backup"},
        {"another file", "{\"levels\":[]}", "not a backup"},
    };
    // The refusals run against a folder with a player of its own, so there is progress that a
    // wrong import could overwrite.
    data = root / "b";
    firstRun("Bob");
    const std::string before = readFile(data / "prefs.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(root / "bad.json", c.text);
        const GameRun r = run({"--import", (root / "bad.json").string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing was replaced"), std::string::npos) << r.err;
        // Checked after every case rather than once at the end, so the trace names the file that
        // changed something.
        EXPECT_EQ(readFile(data / "prefs.json"), before);
    }
    EXPECT_EQ(filesStartingWith("prefs.replaced-"), 0);
    // An unreadable path ends with 1 like a refused file; giving both flags at once is a usage
    // error and ends with 2, as unknown flags do.
    EXPECT_EQ(run({"--import", (root / "missing.json").string()}).exitCode, 1);
    EXPECT_EQ(run({"--export", "x.json", "--import", "y.json"}).exitCode, 2);
}

// Two visits to the backup page in one run. The phrase has eight words and its fourth, "abovv", is
// not in the list, so the status must name both position and word. The import then shows its
// summary and waits at the confirm box, where cancelling must leave the progress alone.
TEST_F(BackupCommand, ThePageNamesAWrongWordAndAsksNothingAndAnImportShowsWhatItFound) {
    data = root / "a";
    firstRun("Ann");
    ASSERT_EQ(run({"--export", (root / "ann.json").string()}).exitCode, 0);
    const std::string before = readFile(data / "prefs.json");
    // No server is set up: a restore that got past the phrase would say so instead.
    std::string script =
        command("click", "Canvas/Ca_Mode1Menu/Main/Set") + command("click", "Canvas/Ca_Setting//Backup") +
        command("click", "Canvas/Ca_Backup//restoreInput") +
        command("type", "able aboard about abovv absurd abuse accept acid") +
        command("click", "Canvas/Ca_Backup/restoreBtn") +
        command("expect_text", {"Canvas/Ca_Backup/statusTxt",
                                "That phrase does not work: word 4, \"abovv\", is not a word of "
                                "restore phrases."}) +
        command("click", "Canvas/Ca_Backup//importPath") + command("type", (root / "ann.json").string()) +
        command("click", "Canvas/Ca_Backup/importBtn") + command("expect_visible", "Canvas/Ca_Backup/confirmObj") +
        command("expect_text", {"Canvas/Ca_Backup/statusTxt", "Found: Land 1, 0 levels, 360 diamonds."}) +
        command("click", "Canvas/Ca_Backup/confirmObj/cancelBtn") +
        command("expect_hidden", "Canvas/Ca_Backup/confirmObj") +
        command("expect_text", {"Canvas/Ca_Backup/statusTxt", "Nothing was replaced."});
    // The folder already holds Ann's first run, and the clock is a day later, 12/25 after 12/24.
    // This start therefore skips the opening movie and closes the daily panel before the menu can
    // be clicked.
    std::string start = command("set_clock", "12/25/2026 09:00:00") + command("click", "Canvas/Ca_StartMovie/skipBtn") +
                        command("click", "Canvas/Ca_Daily//closeBtn");
    // Seven taps take the dialog out of the way; they must come before the script's first click on
    // Set.
    for (int tap = 0; tap < 7; ++tap) start += command("click", "Canvas/Ca_CommonMenu/Dialog");
    const GameRun r = runScript(start + script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A replace always keeps the progress aside first: nothing was.
    EXPECT_EQ(filesStartingWith("prefs.replaced-"), 0);
    // Only the backup sequence is compared here, not the whole file as in the refusal test, since
    // this run is an ordinary start on a new day.
    EXPECT_EQ(readJson(data / "prefs.json")["BackupSeq"], json::parse(before)["BackupSeq"]);
}

}  // namespace
}  // namespace lollan::test
