/*
 * Turns a player's records into one JSON text and back. The player record is stored whole without
 * its id, and each level list as its differences from a freshly made list; this body is wrapped
 * with a format name, a version and a checksum. Reading checks the wrapper first, then rebuilds
 * the lists on copies of the fresh ones, so writer and reader must walk chapters, levels and
 * fields in the same order. Damage throws a Refusal, which readBackup turns into its error text
 * without handing out records.
 */
#include "state/BackupForm.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/device/Sha256.h"
#include "state/RecordFields.h"

namespace lollan {

namespace {

using nlohmann::json;

constexpr char kFormat[] = "lollan-backup";

// Refuses the backup being read; the message is shown to the player.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Tells nested lists from plain fields at compile time, so the field walks can leave the lists to
// the list walks.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// The four fields a player's play changes on every level; packed, not diffed.
bool isProgressField(std::string_view name) {
    // These names must match the ones recordFields reports; a renamed field would slip into the
    // diffs and no longer be recognised as packed.
    return name == "isLock" || name == "lvStar" || name == "bestTime" || name == "isGetRewards";
}

// Progress packs when it fits a byte of flags and a whole number of seconds.
// Progress packs as one number, best time above five bits of flags (lock, reward
// taken, three of stars): two bytes for a level played in under 512 s.
constexpr int kMostPackedTime = 0x7ffffff;
// The time may use 27 bits and the flags use 5, which fills 32 exactly. A level outside these
// ranges goes into the "d" part with its fields by name.
bool progressPacks(const BaseLvInfo& lv) {
    return lv.lvStar >= 0 && lv.lvStar <= 7 && lv.bestTime >= 0 && lv.bestTime <= kMostPackedTime;
}

bool sameProgress(const BaseLvInfo& a, const BaseLvInfo& b) {
    return a.isLock == b.isLock && a.lvStar == b.lvStar && a.bestTime == b.bestTime && a.isGetRewards == b.isGetRewards;
}

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02, and
// anything below 128 takes one byte.
void putVarint(std::string& out, std::uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Reads what putVarint wrote. It holds a reference, so the string must outlive the reader.
struct ByteReader {
    const std::string& bytes;
    std::size_t at = 0;
    bool done() const { return at == bytes.size(); }
    std::uint32_t varint() {
        std::uint64_t v = 0;
        // Five bytes carry 35 bits, more than the result holds, so the sum is kept in 64 bits and
        // checked before it is narrowed.
        for (int shift = 0; shift < 35; shift += 7) {
            if (at == bytes.size()) throw Refusal("the backup is damaged (its progress is cut short)");
            const auto b = static_cast<std::uint8_t>(bytes[at++]);
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                if (v > std::numeric_limits<std::uint32_t>::max()) break;
                return static_cast<std::uint32_t>(v);
            }
        }
        throw Refusal("the backup is damaged (a number in its progress is too large)");
    }
};

// ---- one field, strictly: a backup is written by the game, so anything else is damage

void readField(const json& j, int& v) {
    // The empty message is a marker: applyDiff catches it and throws again with the name of the
    // field.
    if (!j.is_number_integer()) throw Refusal("");
    // Read at 64 bits first, so that 2147483648 is refused instead of wrapping to a negative int.
    const auto n = j.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) throw Refusal("");
    v = static_cast<int>(n);
}
void readField(const json& j, bool& v) {
    // A 0 or 1 does not count as a flag here; the writer stores true or false.
    if (!j.is_boolean()) throw Refusal("");
    v = j.get<bool>();
}
void readField(const json& j, std::string& v) {
    if (!j.is_string()) throw Refusal("");
    v = j.get<std::string>();
}
// A nested list is only ever diffed member by member; a field of another type needs
// its own reader above.
template <class T>
void readField(const json&, T&) {
    // The field walk in applyDiff compiles a call for each field type, lists included, so this
    // overload has to exist. For a list it is not reached, as applyDiff refuses it first; for any
    // other new type the build stops.
    static_assert(IsVector<T>::value, "a record field of a type the backup cannot read");
    throw Refusal("");
}

// ---- the differences of one record from its fresh counterpart

// What of a record travels packed instead of in its diff: a level's progress, or the
// flags (the bool fields) of a chapter, module or group.
enum class Packed { Nothing, Progress, Flags };

// The writer and the reader both ask this, so a field left out of a diff is exactly one that is
// refused inside a diff.
bool isPacked(Packed packed, std::string_view name, bool isBool) {
    return (packed == Packed::Progress && isProgressField(name)) || (packed == Packed::Flags && isBool);
}

// Walks both records in step and keeps the fields that differ, with the value from the first. An
// empty object means that nothing is left to write.
template <class T>
json fieldDiff(const T& value, const T& fresh, Packed packed) {
    json out = json::object();
    recordFields(
        [&](const char* name, const auto& a, const auto& b) {
            using F = std::remove_cvref_t<decltype(a)>;
            if constexpr (!IsVector<F>::value) {
                // Leaves only the lambda, so the walk goes on with the next field.
                if (isPacked(packed, name, std::is_same_v<F, bool>)) return;
                if (!(a == b)) out[name] = a;
            }
        },
        value, fresh);
    return out;
}

template <class T>
void applyDiff(const json& diff, T& record, Packed packed, const std::string& where) {
    // A refusal part way leaves the record half changed. That does no harm because readList works
    // on its own copy, which is dropped with the exception.
    if (!diff.is_object()) throw Refusal("the backup is damaged (at " + where + ")");
    for (auto it = diff.begin(); it != diff.end(); ++it) {
        bool found = false;
        recordFields(
            [&](const char* name, auto& field) {
                // recordFields has no early exit, so each key passes all fields and the ones that
                // do not match return at once.
                if (found || it.key() != name) return;
                found = true;
                using F = std::remove_cvref_t<decltype(field)>;
                // The writer puts neither lists nor packed fields into a diff, so finding one
                // means damage.
                if (IsVector<F>::value || isPacked(packed, name, std::is_same_v<F, bool>))
                    throw Refusal("the backup is damaged (" + where + "." + it.key() + " is not a field there)");
                try {
                    readField(it.value(), field);
                } catch (const Refusal&) {
                    throw Refusal("the backup is damaged (" + where + "." + it.key() + " does not read)");
                }
            },
            record);
        if (!found) throw Refusal("the backup is damaged (" + where + " has no field " + it.key() + ")");
    }
}

// Every level of a list, with its place, in one fixed order.
template <class L, class F>
void eachLevel(L& list, const std::remove_const_t<L>& fresh, F&& f) {
    // Indexes `fresh` with the sizes of `list`, so both must have the same shape. The place is
    // [chapter, level] for a story list and [module, group, level] for a free one.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if constexpr (std::is_same_v<std::remove_const_t<L>, std::vector<BaseStoryModuleInfo>>) {
            for (std::size_t k = 0; k < list[i].Group.size(); ++k) f(list[i].Group[k], fresh[i].Group[k], json{i, k});
        } else {
            for (std::size_t g = 0; g < list[i].Group.size(); ++g)
                for (std::size_t k = 0; k < list[i].Group[g].levelList.size(); ++k)
                    f(list[i].Group[g].levelList[k], fresh[i].Group[g].levelList[k], json{i, g, k});
        }
    }
}

// Compares only the counts, which is what the walks rely on; what the levels contain does not
// matter.
bool sameShape(const std::vector<BaseStoryModuleInfo>& a, const std::vector<BaseStoryModuleInfo>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Group.size() != b[i].Group.size()) return false;
    return true;
}
bool sameShape(const std::vector<BaseFreeModuleInfo>& a, const std::vector<BaseFreeModuleInfo>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Group.size() != b[i].Group.size()) return false;
        for (std::size_t g = 0; g < a[i].Group.size(); ++g)
            if (a[i].Group[g].levelList.size() != b[i].Group[g].levelList.size()) return false;
    }
    return true;
}

// The records above the levels (chapters; modules and their groups), with their places.
template <class L, class F>
void eachOuter(L& list, const std::remove_const_t<L>& fresh, F&& f) {
    // A module comes before its own groups. The flag bits have no names, only positions in this
    // order, so changing it would make older backups read wrongly.
    for (std::size_t i = 0; i < list.size(); ++i) {
        f(list[i], fresh[i], json{i});
        if constexpr (std::is_same_v<std::remove_const_t<L>, std::vector<BaseFreeModuleInfo>>) {
            for (std::size_t g = 0; g < list[i].Group.size(); ++g) f(list[i].Group[g], fresh[i].Group[g], json{i, g});
        }
    }
}

// A list: whole when its shape is not the fresh one (it never is in play), else the
// flags of its chapters or groups ("b": a bit each), its packed progress ("p": levels
// skipped, then best time and flags, per changed level) and its other
// differences ("d": [place..., {field: value}]).
template <class List>
json writeList(const List& value, const List& fresh) {
    if (!sameShape(value, fresh)) return json{{"whole", value}};
    json diffs = json::array();
    std::string flags;
    int flagCount = 0;
    bool flagsChanged = false;
    eachOuter(value, fresh, [&](const auto& a, const auto& b, json place) {
        recordFields(
            [&](const char*, const auto& fa, const auto& fb) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(fa)>, bool>) {
                    // Flags fill each byte from the lowest bit: the tenth flag is bit 1 of the
                    // second byte. Unchanged flags are written too, because the reader finds a
                    // flag by its position.
                    if (flagCount % 8 == 0) flags.push_back(0);
                    if (fa) flags.back() = static_cast<char>(flags.back() | (1 << (flagCount % 8)));
                    flagsChanged = flagsChanged || fa != fb;
                    ++flagCount;
                }
            },
            a, b);
        // Numbers and texts of a chapter, module or group still travel by name.
        json d = fieldDiff(a, b, Packed::Flags);
        if (!d.empty()) {
            // The diff goes after the place numbers, so the length of the entry tells the reader
            // how deep the place is.
            place.push_back(std::move(d));
            diffs.push_back(std::move(place));
        }
    });
    std::string packed;
    std::uint32_t skipped = 0;
    eachLevel(value, fresh, [&](const BaseLvInfo& a, const BaseLvInfo& b, json place) {
        const bool packs = progressPacks(a);
        if (packs && !sameProgress(a, b)) {
            // The count covers levels since the last one written: if only the first and fourth
            // levels changed, the counts are 0 and 2.
            putVarint(packed, skipped);
            skipped = 0;
            const std::uint32_t flags =
                (a.isLock ? 1u : 0u) | (a.isGetRewards ? 2u : 0u) | (static_cast<std::uint32_t>(a.lvStar) << 2);
            // A level won in 40 s with 3 stars, not locked and its reward taken, has flags 2 + 12
            // = 14 and packs as 40 * 32 + 14 = 1294.
            putVarint(packed, static_cast<std::uint32_t>(a.bestTime) << 5 | flags);
        } else {
            // A level that does not pack counts as skipped as well, which keeps the reader's count
            // in step. Skips after the last changed level are not written.
            ++skipped;
        }
        // Without packing, the progress fields that differ are written by name with the others.
        json d = fieldDiff(a, b, packs ? Packed::Progress : Packed::Nothing);
        if (!d.empty()) {
            place.push_back(std::move(d));
            diffs.push_back(std::move(place));
        }
    });
    // A part is left out when it has nothing to say, so an untouched list is written as {}.
    json out = json::object();
    if (flagsChanged) out["b"] = base64Encode(flags);
    if (!packed.empty()) out["p"] = base64Encode(packed);
    if (!diffs.empty()) out["d"] = std::move(diffs);
    return out;
}

// The record at a place written in a backup, or a refusal naming it.
BaseStoryModuleInfo& outerAt(std::vector<BaseStoryModuleInfo>& list, const json& place, std::size_t depth) {
    // The empty message is filled in by applyPlaced. An index past the end makes at() throw
    // out_of_range, which applyPlaced reports as levels that do not fit.
    if (depth != 1) throw Refusal("");
    return list.at(place[0].get<std::size_t>());
}
BaseLvInfo& levelAt(std::vector<BaseStoryModuleInfo>& list, const json& place, std::size_t depth) {
    if (depth != 2) throw Refusal("");
    return list.at(place[0].get<std::size_t>()).Group.at(place[1].get<std::size_t>());
}
BaseLvInfo& levelAt(std::vector<BaseFreeModuleInfo>& list, const json& place, std::size_t depth) {
    if (depth != 3) throw Refusal("");
    return list.at(place[0].get<std::size_t>())
        .Group.at(place[1].get<std::size_t>())
        .levelList.at(place[2].get<std::size_t>());
}

template <class List>
void applyPlaced(List& list, const json& entry, const std::string& name) {
    if (!entry.is_array() || entry.size() < 2) throw Refusal("the backup is damaged (in " + name + ")");
    // The last element is the diff and the ones before it are the place, so [2, 4, {...}] has
    // depth 2.
    const std::size_t depth = entry.size() - 1;
    for (std::size_t i = 0; i < depth; ++i)
        if (!entry[i].is_number_unsigned()) throw Refusal("the backup is damaged (a place in " + name + ")");
    const json& diff = entry[depth];
    // Only the start of the entry goes into messages, so a long diff does not flood the player's
    // screen.
    const std::string where = name + entry.dump().substr(0, 24);
    try {
        if constexpr (std::is_same_v<List, std::vector<BaseStoryModuleInfo>>) {
            if (depth == 1) return applyDiff(diff, outerAt(list, entry, depth), Packed::Flags, where);
            // Progress that does not pack comes here, after the packed progress.
            applyDiff(diff, levelAt(list, entry, depth), Packed::Nothing, where);
        } else {
            if (depth == 1) return applyDiff(diff, list.at(entry[0].get<std::size_t>()), Packed::Flags, where);
            // In a free list depth 2 is a group, while in a story list it is a level.
            if (depth == 2)
                return applyDiff(diff, list.at(entry[0].get<std::size_t>()).Group.at(entry[1].get<std::size_t>()),
                                 Packed::Flags, where);
            applyDiff(diff, levelAt(list, entry, depth), Packed::Nothing, where);
        }
    } catch (const std::out_of_range&) {
        throw Refusal("the backup does not fit this game's levels (" + name + ")");
    } catch (const Refusal& r) {
        // Messages with text come from applyDiff and already name the field; only the empty ones
        // from the place lookups are replaced.
        if (*r.what()) throw;
        throw Refusal("the backup is damaged (a place in " + name + ")");
    }
}

template <class List>
List readList(const json& j, const List& fresh, const std::string& name) {
    if (!j.is_object()) throw Refusal("the backup is damaged (" + name + " is not a list)");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "whole" && it.key() != "b" && it.key() != "p" && it.key() != "d")
            throw Refusal("the backup is damaged (" + name + " has no part " + it.key() + ")");
    if (j.contains("whole")) {
        // A whole list leaves nothing to overlay, so another part beside it is a contradiction.
        if (j.size() != 1) throw Refusal("the backup is damaged (" + name + ")");
        List whole;
        std::vector<std::string> issues;
        try {
            // This reader collects problems instead of throwing for them, so the list of issues
            // has to be checked afterwards; a single one refuses the backup.
            readStoredValue(j["whole"], whole, issues, name);
        } catch (const json::exception&) {
            issues.push_back(name);
        }
        if (!issues.empty()) throw Refusal("the backup is damaged (" + issues.front() + " does not read)");
        return whole;
    }
    // What the backup does not mention keeps its fresh value.
    List list = fresh;
    if (j.contains("b")) {
        const auto flags = j["b"].is_string() ? base64Decode(j["b"].get<std::string>()) : std::nullopt;
        if (!flags) throw Refusal("the backup is damaged (" + name + " flags are not readable)");
        std::size_t flagCount = 0;
        eachOuter(list, fresh, [&](auto& a, const auto&, const json&) {
            recordFields(
                [&](const char*, auto& field) {
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, bool>) {
                        // Checked before the byte is read, since a game with more chapters would
                        // run past the end.
                        if (flagCount / 8 >= flags->size())
                            throw Refusal("the backup does not fit this game's levels (" + name + " flags)");
                        field = ((*flags)[flagCount / 8] >> (flagCount % 8)) & 1;
                        ++flagCount;
                    }
                },
                a);
        });
        // The size must match exactly: 10 flags need (10 + 7) / 8 = 2 bytes. Spare bytes mean the
        // backup was made for another layout.
        if (flags->size() != (flagCount + 7) / 8)
            throw Refusal("the backup does not fit this game's levels (" + name + " flags)");
    }
    // Progress first, in the fixed level order; "d" then sets what does not pack, and
    // a level's progress there must be one that could not pack.
    if (j.contains("p")) {
        if (!j["p"].is_string()) throw Refusal("the backup is damaged (" + name + " progress)");
        const auto decoded = base64Decode(j["p"].get<std::string>());
        if (!decoded) throw Refusal("the backup is damaged (its progress is not readable)");
        const std::string& bytes = *decoded;
        ByteReader in{bytes};
        // The largest 64-bit value stands for no further changes. It cannot clash with a real
        // count, because varint returns at most 32 bits.
        std::uint64_t skip = in.done() ? std::numeric_limits<std::uint64_t>::max() : in.varint();
        eachLevel(list, fresh, [&](BaseLvInfo& lv, const BaseLvInfo&, const json&) {
            if (skip == std::numeric_limits<std::uint64_t>::max()) return;
            if (skip > 0) {
                --skip;
                return;
            }
            // Undoes the packing: 1294 gives lock 0, reward taken, (1294 >> 2) & 7 = 3 stars and
            // 1294 >> 5 = 40 seconds.
            const std::uint32_t packed = in.varint();
            lv.isLock = packed & 1;
            lv.isGetRewards = packed & 2;
            lv.lvStar = static_cast<int>((packed >> 2) & 7);
            lv.bestTime = static_cast<int>(packed >> 5);
            // The next count is read at once, so bytes that end after a count are noticed at the
            // level it leads to.
            skip = in.done() ? std::numeric_limits<std::uint64_t>::max() : in.varint();
        });
        // A count is still waiting, so the backup names a changed level beyond the last one here.
        if (skip != std::numeric_limits<std::uint64_t>::max())
            throw Refusal("the backup does not fit this game's levels (" + name + " has more levels)");
    }
    if (j.contains("d")) {
        if (!j["d"].is_array()) throw Refusal("the backup is damaged (" + name + ")");
        for (const json& entry : j["d"]) applyPlaced(list, entry, name);
    }
    return list;
}

std::string checksum(const json& body) {
    // The JSON library keeps object members sorted by key and dumps without spaces, so a body
    // parsed back gives the same text and the same digest.
    const Sha256Digest d = sha256(body.dump());
    return toHex(d.data(), d.size());
}

const char* listName(std::size_t land) {
    // Indexed without a range check: the story array must not hold more lands than there are
    // names. The names are also keys in the backup, so renaming one makes older backups
    // unreadable.
    static constexpr const char* names[] = {"LVLIST", "LVLIST1", "LVLIST2", "LVLIST3", "LVLIST4"};
    return names[land];
}

}  // namespace

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

std::string base64Encode(const std::string& bytes) {
    std::string out;
    // Three bytes become four characters, rounded up to a whole group: 4 bytes take 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<std::uint8_t>(bytes[i + 2]);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        // One byte left over gives two characters and "==", two give three and "=": the single
        // letter a becomes YQ==.
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[n & 63] : '=');
    }
    return out;
}

std::optional<std::string> base64Decode(const std::string& text) {
    // Strict on purpose of the format: no spaces or line ends, and the padding must be present. An
    // empty text decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t n = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr also finds the closing zero of the alphabet, so a zero character has to be
            // ruled out first.
            const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
            // Padding counts only in the last two places of the final group, and the next branch
            // refuses a letter that follows it.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                n <<= 6;
            } else if (at && !pad) {
                n = (n << 6) | static_cast<std::uint32_t>(at - kAlphabet);
            } else {
                return std::nullopt;
            }
        }
        out.push_back(static_cast<char>((n >> 16) & 255));
        // Each "=" stands for a byte that was not there: with one, two bytes are kept, with two,
        // only the first.
        if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 255));
        if (pad < 1) out.push_back(static_cast<char>(n & 255));
    }
    return out;
}

namespace {

// Days won pile up over years: an ascending run of whole numbers is written as its
// [first, count] pairs under "$runs", so a year of daily play stays a few bytes.
json packRuns(const json& value) {
    if (value.is_object()) {
        json out = json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = packRuns(it.value());
        return out;
    }
    // Lists shorter than two are left as they are, and so are lists inside a list, since only
    // objects are searched deeper.
    if (!value.is_array() || value.size() < 2) return value;
    json runs = json::array();
    std::int64_t last = 0;
    for (const json& v : value) {
        if (!v.is_number_integer()) return value;
        const std::int64_t n = v.get<std::int64_t>();
        // Only strictly ascending numbers are packed; a repeat or a step down returns the original
        // list, so order and duplicates survive.
        if (!runs.empty() && n <= last) return value;
        // 5, 6, 7, 10 becomes [5, 3], [10, 1]. The test for empty is needed because `last` starts
        // at 0, and a first value of 1 would look like its successor.
        if (!runs.empty() && n == last + 1) runs.back()[1] = runs.back()[1].get<std::int64_t>() + 1;
        else runs.push_back(json::array({n, 1}));
        last = n;
    }
    return json{{"$runs", std::move(runs)}};
}

json unpackRuns(const json& value) {
    if (!value.is_object()) return value;
    // Only an object with this one member is a packed list; any other object is searched member by
    // member.
    if (value.size() == 1 && value.contains("$runs")) {
        const json& runs = value["$runs"];
        if (!runs.is_array()) throw Refusal("the backup is damaged (a run of days does not read)");
        json out = json::array();
        for (const json& run : runs) {
            // The shape is tested before the numbers are read. The limit of 100000 holds for one
            // run and for the whole list, since a few bytes could otherwise ask for a huge one.
            if (!run.is_array() || run.size() != 2 || !run[0].is_number_integer() || !run[1].is_number_integer() ||
                run[1].get<std::int64_t>() < 1 || run[1].get<std::int64_t>() > 100000 ||
                out.size() + run[1].get<std::size_t>() > 100000)
                throw Refusal("the backup is damaged (a run of days does not read)");
            for (std::int64_t i = 0; i < run[1].get<std::int64_t>(); ++i) out.push_back(run[0].get<std::int64_t>() + i);
        }
        return out;
    }
    json out = json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = unpackRuns(it.value());
    return out;
}

// One list serves both directions: writing passes over an entry not on it, while reading refuses
// the backup.
bool isBackedUpEntry(const std::string& key) {
    for (const char* known : kBackedUpEntries)
        if (key == known) return true;
    return false;
}

}  // namespace

std::string writeBackup(const BackupRecords& records, const BackupRecords& fresh) {
    json player = records.player;
    // The id stays out of the backup, and readBackup refuses a record that holds one.
    player.erase("userID");
    json body = json::object();
    body["player"] = std::move(player);
    for (std::size_t land = 0; land < records.story.size(); ++land)
        body[listName(land)] = writeList(records.story[land], fresh.story[land]);
    body["FREELVLIST"] = writeList(records.free, fresh.free);
    json entries = json::object();
    for (const auto& [key, text] : records.entries) {
        if (!isBackedUpEntry(key)) continue;
        const json value = json::parse(text, nullptr, false);
        // One unreadable entry is dropped with a warning, so it does not cost the player the whole
        // backup.
        if (value.is_discarded()) {
            sharedLog().warning("backup: the store entry " + key + " does not read as JSON; it is left out");
            continue;
        }
        entries[key] = packRuns(value);
    }
    if (!entries.empty()) body["entries"] = std::move(entries);
    json doc = json::object();
    doc["format"] = kFormat;
    doc["version"] = kBackupVersion;
    // The sum must be taken before the next line moves the body away.
    doc["sum"] = checksum(body);
    doc["body"] = std::move(body);
    return doc.dump();
}

BackupReading readBackup(const std::string& text, const BackupRecords& fresh) {
    BackupReading out;
    try {
        const json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || doc.value("format", json()) != kFormat)
            throw Refusal("this is not a backup of this game");
        // value() returns a copy, which the const reference keeps alive to the end of the block.
        const json& version = doc.value("version", json());
        if (!version.is_number_integer() || version.get<std::int64_t>() < 1)
            throw Refusal("the backup is damaged (it has no version)");
        // Tested before the parts and the checksum, so a newer layout asks for an update instead
        // of being called damaged.
        if (version.get<std::int64_t>() > kBackupVersion)
            throw Refusal("the backup was made by a newer version of the game (backup version " +
                          std::to_string(version.get<std::int64_t>()) + "); update the game first");
        if (!doc.contains("body") || !doc["body"].is_object() || !doc.contains("sum") || !doc["sum"].is_string())
            throw Refusal("the backup is damaged (a part is missing)");
        const json& body = doc["body"];
        // From here on the body is known to be unaltered since its sum was made; the checks below
        // still catch a body that does not suit this game.
        if (checksum(body) != doc["sum"].get<std::string>())
            throw Refusal("the backup is damaged (its checksum does not match)");
        // Which list names are accepted depends on the number of lands in `fresh`.
        for (auto it = body.begin(); it != body.end(); ++it) {
            bool known = it.key() == "player" || it.key() == "FREELVLIST" || it.key() == "entries";
            for (std::size_t land = 0; land < fresh.story.size(); ++land) known = known || it.key() == listName(land);
            if (!known) throw Refusal("the backup is damaged (it has an unknown part " + it.key() + ")");
        }
        if (!body.contains("player") || !body["player"].is_object())
            throw Refusal("the backup is damaged (it has no player record)");
        if (body["player"].contains("userID")) throw Refusal("the backup is damaged (its player record holds an id)");
        BackupRecords records;
        std::vector<std::string> issues;
        readStoredValue(body["player"], records.player, issues, "player");
        if (!issues.empty()) throw Refusal("the backup is damaged (" + issues.front() + ")");
        // Every field written must be there: a missing one would silently take its default.
        json written = records.player;
        // The record just read is written out again and its members counted. The id is removed
        // first because the backup has none, and would make the counts differ by one.
        written.erase("userID");
        if (written.size() != body["player"].size())
            throw Refusal("the backup is damaged (its player record is short)");
        for (std::size_t land = 0; land < fresh.story.size(); ++land) {
            if (!body.contains(listName(land)))
                throw Refusal(std::string("the backup is damaged (") + listName(land) + " is missing)");
            // The differences only make sense over the fresh list they were taken from, so `fresh`
            // must have the same starting values as at writing.
            records.story[land] = readList(body[listName(land)], fresh.story[land], listName(land));
        }
        if (!body.contains("FREELVLIST")) throw Refusal("the backup is damaged (FREELVLIST is missing)");
        records.free = readList(body["FREELVLIST"], fresh.free, "FREELVLIST");
        if (body.contains("entries")) {
            const json& entries = body["entries"];
            if (!entries.is_object()) throw Refusal("the backup is damaged (its entries do not read)");
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (!isBackedUpEntry(it.key()))
                    throw Refusal("the backup is damaged (it has an unknown entry " + it.key() + ")");
                // Entries return as JSON text, the form writeBackup takes them in; the spacing may
                // differ from the original.
                records.entries[it.key()] = unpackRuns(it.value()).dump();
            }
        }
        // Reached only when every part has read, so the caller sees all of the records or an
        // error.
        out.records = std::move(records);
    } catch (const Refusal& r) {
        out.error = r.what();
    } catch (const json::exception&) {
        out.error = "the backup is damaged (a part does not read)";
    }
    return out;
}

BackupSummary summarizeBackup(const BackupRecords& records) {
    BackupSummary s;
    s.diamonds = records.player.diamond;
    int lands = 0;
    for (const auto& land : records.story) {
        // A level counts as done from one star up, and one such level makes its land count as
        // played.
        bool played = false;
        for (const auto& chapter : land)
            for (const auto& lv : chapter.Group)
                if (lv.lvStar > 0) {
                    ++s.levelsDone;
                    played = true;
                }
        lands += played ? 1 : 0;
    }
    // This is the number of lands played, not the furthest one, and a player without any stars
    // still gets 1.
    s.land = std::max(lands, 1);
    // Free levels add to the levels done but not to the lands.
    for (const auto& module : records.free)
        for (const auto& group : module.Group)
            for (const auto& lv : group.levelList)
                if (lv.lvStar > 0) ++s.levelsDone;
    return s;
}

}  // namespace lollan
