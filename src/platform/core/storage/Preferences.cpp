/*
 * Keeps each entry in memory as decoded text, as a JSON string literal, or as both, and makes the
 * missing form when something asks for it. The constructor loads the file, the setters mark the
 * storage dirty when they find a difference, and flush() strings the literals together into one
 * JSON object and writes it. A failed write leaves the dirty mark set, so the next flush() or the
 * destructor tries again. A file that cannot be read or parsed is moved aside if possible, and the
 * entries start empty.
 */
#include "platform/core/storage/Preferences.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/JsonDepth.h"
#include "platform/core/storage/JsonText.h"
#include "platform/core/time/Clock.h"

namespace lollan {

namespace fs = std::filesystem;

Preferences::Preferences(fs::path folder, const Clock& clock, Log& log)
    : folder_(std::move(folder)), clock_(clock), log_(log) {
    load();
}

// The result of this last flush is dropped, and it may still log, so the Log passed in must
// outlive this object.
Preferences::~Preferences() {
    if (dirty_) flush();
}

void Preferences::load() {
    const fs::path file = filePath();
    auto text = AtomicFile::read(log_, file);
    if (!text) {
        // There but not readable: moved aside like an unparseable one, so the
        // first flush cannot replace what might still be recovered.
        std::error_code ec;
        if (fs::exists(file, ec)) {
            keptAside_ = AtomicFile::moveAside(log_, file, clock_.now().fileStamp());
            log_.error("Preferences: " + file.string() + " cannot be read; " +
                       (keptAside_ ? "kept as " + keptAside_->string() : std::string("not moved aside")) +
                       ", starting empty");
        }
        return;
    }
    try {
        checkJsonDepth(*text);
        auto parsed = nlohmann::json::parse(*text);
        if (!parsed.is_object()) {
            throw nlohmann::json::type_error::create(302, "not a JSON object", &parsed);
        }
        // A member holding the number 5 becomes the text "5". Loading leaves dirty_ false, so the
        // file keeps its number until some change makes flush() write the entry as a string.
        for (auto& [key, value] : parsed.items()) {
            // Entries are texts; anything else is kept as its JSON so nothing is lost.
            entries_[key].value = value.is_string() ? value.get<std::string>() : value.dump();
            // (the literal is made again on the next flush that needs it)
        }
    } catch (const nlohmann::json::exception& e) {
        entries_.clear();
        auto aside = AtomicFile::moveAside(log_, file, clock_.now().fileStamp());
        if (aside) {
            log_.error("Preferences: " + file.string() + " does not parse (" + e.what() + "); kept as " +
                       aside->string() + ", starting empty");
        } else {
            log_.error("Preferences: " + file.string() + " does not parse (" + e.what() +
                       ") and could not be moved aside; starting empty");
        }
        keptAside_ = aside;
    }
}

// A whole literal wins over pieces. An empty result means that only `value` is set. Joining copies
// everything, which is why flush() walks the pieces itself.
std::string Preferences::Entry::literal() const {
    if (!quoted.empty() || pieces.empty()) return quoted;
    std::string joined;
    for (const auto& piece : pieces) joined += *piece;
    return joined;
}

// Decodes on the first read and keeps the result, so `value` and the literal must describe the
// same text at all times. With `value` unset, the literal has to be a valid JSON string or this
// throws.
const std::string& Preferences::Entry::text() const {
    if (!value) value = nlohmann::json::parse(literal()).get<std::string>();
    return *value;
}

std::optional<fs::path> Preferences::keepEntryAside(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    const fs::path target = AtomicFile::asideName(folder_, key, clock_.now().fileStamp(), ".json");
    std::error_code ec;
    // The folder may not exist before the first flush. An error here is not checked, because the
    // write below reports its own failure.
    fs::create_directories(folder_, ec);
    std::string error;
    // The decoded text is written, not the literal, so JSON stored inside an entry lands in the
    // file without the outer escaping.
    if (!AtomicFile::write(log_, target, it->second.text(), &error)) {
        log_.error("Preferences: the entry " + key + " could not be kept aside: " + error);
        return std::nullopt;
    }
    return target;
}

void Preferences::set(const std::string& key, std::string value) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (it->second.text() == value) return;
        it->second.value = std::move(value);
        // Both literal forms are stale now. Left in place, they would be what flush() writes,
        // since it only escapes `value` when there is no literal.
        it->second.quoted.clear();
        it->second.pieces.clear();
    } else {
        entries_[key].value = std::move(value);
    }
    dirty_ = true;
}

void Preferences::setQuoted(const std::string& key, std::string literal) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& entry = it->second;
        // An entry that only has its text is escaped first, so that literal is compared with
        // literal. Two different spellings of one text, such as an escaped and a plain slash,
        // therefore count as a change.
        if (!entry.hasLiteral() && entry.value) appendJsonString(entry.quoted, *entry.value);
        if (entry.literal() == literal) return;
    }
    Entry& entry = entries_[key];
    entry.quoted = std::move(literal);
    entry.pieces.clear();
    entry.value.reset();
    dirty_ = true;
}

void Preferences::setQuotedPieces(const std::string& key, std::vector<Piece> pieces) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& entry = it->second;
        bool same;
        if (!entry.pieces.empty()) {
            same = entry.pieces.size() == pieces.size();
            for (std::size_t i = 0; same && i < pieces.size(); ++i) {
                // The pointer test comes first, so shared unchanged pieces cost nothing and only
                // replaced ones are compared by content. The same literal cut at other places
                // counts as a change, which costs one extra write.
                same = entry.pieces[i] == pieces[i] || *entry.pieces[i] == *pieces[i];
            }
        } else {
            if (entry.quoted.empty() && entry.value) appendJsonString(entry.quoted, *entry.value);
            std::size_t size = 0;
            for (const auto& piece : pieces) size += piece->size();
            // Equal total size is required first; it keeps every offset below inside `quoted` and
            // rules out a mere prefix match.
            same = size == entry.quoted.size();
            // `at` is the offset of piece i and must grow by that piece's size before i moves on.
            // For a literal of 5 characters in pieces of 3 and 2, the comparisons start at 0 and
            // 3.
            for (std::size_t i = 0, at = 0; same && i < pieces.size(); at += pieces[i]->size(), ++i) {
                same = entry.quoted.compare(at, pieces[i]->size(), *pieces[i]) == 0;
            }
        }
        if (same) {
            // Nothing to write; keep the pieces so the next comparison is cheap.
            entry.pieces = std::move(pieces);
            entry.quoted.clear();
            return;
        }
    }
    Entry& entry = entries_[key];
    entry.pieces = std::move(pieces);
    entry.quoted.clear();
    entry.value.reset();
    dirty_ = true;
}

std::string Preferences::get(const std::string& key, const std::string& fallback) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? fallback : it->second.text();
}

std::optional<std::string> Preferences::find(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second.text();
}

bool Preferences::has(const std::string& key) const { return entries_.count(key) != 0; }

void Preferences::deleteKey(const std::string& key) {
    if (entries_.erase(key) != 0) dirty_ = true;
}

void Preferences::deleteAll() {
    if (!entries_.empty()) dirty_ = true;
    entries_.clear();
    // An existing file must be emptied even when memory already was.
    std::error_code ec;
    if (fs::exists(filePath(), ec)) dirty_ = true;
}

std::vector<std::string> Preferences::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) out.push_back(key);
    return out;
}

bool Preferences::flush() {
    if (!dirty_) return true;
    // Returning here leaves dirty_ set, so the entries are not taken for saved.
    if (!failures_.makeFolder(folder_, filePath())) return false;
    // Written as pieces straight from the entries: the values can be large.
    keyLiterals_.resize(entries_.size());
    std::vector<std::string_view> pieces;
    // Four views per entry (comma, key, colon, literal) plus the two braces; entries made of
    // several pieces let the vector grow further.
    pieces.reserve(entries_.size() * 4 + 2);
    pieces.emplace_back("{");
    std::size_t i = 0;
    for (const auto& [key, entry] : entries_) {
        // The literal made here stays in the entry, so a later flush escapes only entries that
        // were set as text since.
        if (!entry.hasLiteral()) appendJsonString(entry.quoted, entry.text());
        // `pieces` holds views into these strings, so keyLiterals_ gets its full size before the
        // loop and must not grow inside it.
        std::string& keyLiteral = keyLiterals_[i];
        keyLiteral.clear();
        appendJsonString(keyLiteral, key);
        // i is raised here, after it picked the key's slot; the first entry sees 0 and gets no
        // comma.
        if (i++) pieces.emplace_back(",");
        pieces.emplace_back(keyLiteral);
        pieces.emplace_back(":");
        if (!entry.pieces.empty()) {
            for (const auto& piece : entry.pieces) pieces.emplace_back(*piece);
        } else {
            pieces.emplace_back(entry.quoted);
        }
    }
    pieces.emplace_back("}");
    WriteFailure failure;
    // With afterWrites = 2, two flushes succeed and count down to 0, and the third fails. A failed
    // write does not count, so the fault lasts until it is taken away.
    const bool faultNow = fault_ && writesBeforeFault_ <= 0;
    if (!AtomicFile::tryWrite(log_, filePath(), pieces, failure, faultNow ? fault_ : std::nullopt)) {
        failures_.failed(filePath(), failure);
        return false;
    }
    if (fault_) --writesBeforeFault_;
    ++writes_;
    failures_.succeeded(filePath());
    dirty_ = false;
    return true;
}

}  // namespace lollan
