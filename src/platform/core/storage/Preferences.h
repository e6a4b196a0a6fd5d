#pragma once
// The key/value preference storage: one file, prefs.json, in the data folder,
// holding a JSON object whose members are the entries and their text values.
// Changes live in memory until flush(), which replaces the file atomically.
// A prefs.json that does not parse is renamed to
// prefs.unreadable-<yyyyMMdd-HHmmss>.json (logged) and the storage starts empty.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/storage/AtomicFile.h"

namespace lollan {

class Clock;

class Preferences {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Reads folder/prefs.json if it exists. The folder is created on the first flush.
    Preferences(std::filesystem::path folder, const Clock& clock, Log& log);
    // Writes what was set and not yet flushed.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path filePath() const { return folder_ / kFileName; }
    const Clock& clock() const { return clock_; }

    void set(const std::string& key, std::string value);
    // Sets an entry from its JSON string literal (what appendJsonString makes of
    // the value), for large values built piecewise: neither escaped again on
    // flush nor unescaped until someone reads it.
    void setQuoted(const std::string& key, std::string literal);
    // The same with the literal given as consecutive shared pieces, so a large
    // entry rebuilt from mostly unchanged parts is never copied whole.
    using Piece = std::shared_ptr<const std::string>;
    void setQuotedPieces(const std::string& key, std::vector<Piece> pieces);
    std::string get(const std::string& key, const std::string& fallback = std::string()) const;
    std::optional<std::string> find(const std::string& key) const;
    bool has(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    std::vector<std::string> keys() const;

    // Writes the entries if anything changed since the last good flush.
    // Returns false (logged) when the file could not be written; the entries stay
    // in memory and the next flush tries again.
    bool flush();
    bool isDirty() const { return dirty_; }

    // The failure seam: while set, every flush fails as `fault` says; with
    // `afterWrites`, only once that many more files were written (a crash at the
    // n-th write of a flow).
    void injectWriteFault(std::optional<WriteFault> fault, int afterWrites = 0) {
        fault_ = fault;
        writesBeforeFault_ = afterWrites;
    }
    // Files written since the storage was made.
    int writes() const { return writes_; }

    // Where the unreadable file found at start was moved, if it was.
    const std::optional<std::filesystem::path>& keptAside() const { return keptAside_; }

    // Copies an entry whose text its reader could not fully read to
    // "<key>.unreadable-<stamp>.json" in the folder, before a repaired value
    // replaces it. Returns where; nullopt (logged) when there is no such entry or
    // the copy could not be written.
    std::optional<std::filesystem::path> keepEntryAside(const std::string& key) const;

private:
    // Either form is made from the other when first needed.
    struct Entry {
        mutable std::optional<std::string> value;
        mutable std::string quoted;  // the value as a JSON string literal...
        std::vector<Piece> pieces;   // ...or as these pieces joined
        const std::string& text() const;
        bool hasLiteral() const { return !quoted.empty() || !pieces.empty(); }
        std::string literal() const;
    };

    void load();

    std::filesystem::path folder_;
    const Clock& clock_;
    Log& log_;
    std::map<std::string, Entry> entries_;
    bool dirty_ = false;
    std::optional<std::filesystem::path> keptAside_;
    std::vector<std::string> keyLiterals_;  // reused by flush
    std::optional<WriteFault> fault_;
    int writesBeforeFault_ = 0;
    int writes_ = 0;
    WriteFailureLog failures_{log_, "Preferences"};
};

}  // namespace lollan
