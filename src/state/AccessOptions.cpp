/*
 * Converts the comfort choices to and from a JSON object and keeps that object as text in one
 * preference entry. Enum choices travel as words through small tables that both directions share,
 * so a name written is a name that reads back. Reading starts from the defaults and overlays each
 * member that is valid, so one bad member costs only itself.
 */
#include "state/AccessOptions.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/storage/Preferences.h"
#include "state/StoredKeys.h"

namespace lollan {
namespace {

template <class E, std::size_t N>
using Names = std::array<std::pair<E, const char*>, N>;

constexpr Names<AccessOptions::Spelling, 2> kSpelling{
    {{AccessOptions::Spelling::Swipe, "swipe"}, {AccessOptions::Spelling::Tap, "tap"}}};
constexpr Names<AccessOptions::TimeMode, 3> kTime{{{AccessOptions::TimeMode::Normal, "normal"},
                                                   {AccessOptions::TimeMode::Relaxed, "relaxed"},
                                                   {AccessOptions::TimeMode::Untimed, "untimed"}}};
constexpr Names<AccessOptions::Hand, 2> kHand{
    {{AccessOptions::Hand::Right, "right"}, {AccessOptions::Hand::Left, "left"}}};
constexpr Names<AccessOptions::Reach, 2> kReach{
    {{AccessOptions::Reach::Normal, "normal"}, {AccessOptions::Reach::Large, "large"}}};

// A value missing from the table is written as the first name, so each table starts with the
// choice that is also the default.
template <class E, std::size_t N>
const char* nameOf(const Names<E, N>& names, E value) {
    for (const auto& [v, n] : names) {
        if (v == value) return n;
    }
    return names[0].second;
}

// Writes `out` only on a match; after a failed read the option keeps the value it had.
template <class E, std::size_t N>
bool readChoice(const nlohmann::json& v, const Names<E, N>& names, E& out) {
    if (!v.is_string()) return false;
    for (const auto& [value, name] : names) {
        if (v.get<std::string>() == name) {
            out = value;
            return true;
        }
    }
    return false;
}

bool readFlag(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool readTextSize(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const int size = v.get<int>();
    // Only the listed sizes pass: 110 is refused, not rounded to a neighbour.
    if (std::find(std::begin(kTextSizes), std::end(kTextSizes), size) == std::end(kTextSizes)) return false;
    out = size;
    return true;
}

}  // namespace

nlohmann::json toJson(const AccessOptions& o) {
    return {{"spelling", nameOf(kSpelling, o.spelling)},
            {"slideBack", o.slideBack},
            {"time", nameOf(kTime, o.time)},
            {"textSize", o.textSize},
            {"highContrast", o.highContrast},
            {"reduceMotion", o.reduceMotion},
            {"hand", nameOf(kHand, o.hand)},
            {"reach", nameOf(kReach, o.reach)},
            {"praiseVoice", o.praiseVoice},
            {"readAloud", o.readAloud}};
}

bool applyJson(const nlohmann::json& j, AccessOptions& into, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "not an object";
        return false;
    }
    std::string bad;
    // Members absent from `j` are not visited, so a partial object changes just what it names.
    for (const auto& [key, v] : j.items()) {
        // Stays false when no key matches, so an unknown member is reported the same way as a bad
        // value.
        bool ok = false;
        if (key == "spelling") ok = readChoice(v, kSpelling, into.spelling);
        else if (key == "slideBack") ok = readFlag(v, into.slideBack);
        else if (key == "time") ok = readChoice(v, kTime, into.time);
        else if (key == "textSize") ok = readTextSize(v, into.textSize);
        else if (key == "highContrast") ok = readFlag(v, into.highContrast);
        else if (key == "reduceMotion") ok = readFlag(v, into.reduceMotion);
        else if (key == "hand") ok = readChoice(v, kHand, into.hand);
        else if (key == "reach") ok = readChoice(v, kReach, into.reach);
        else if (key == "praiseVoice") ok = readFlag(v, into.praiseVoice);
        else if (key == "readAloud") ok = readFlag(v, into.readAloud);
        // Two bad members read as: hand="up", textSize=110.
        if (!ok) bad += (bad.empty() ? "" : ", ") + key + "=" + v.dump();
    }
    // On success `error` is left untouched, so a caller should test the result and not the text.
    if (!bad.empty() && error) *error = bad;
    return bad.empty();
}

AccessOptions readAccessOptions(const Preferences& prefs) {
    AccessOptions o;
    const auto text = prefs.find(stored::accessibility);
    // A missing entry is the normal case for a new player and is not logged.
    if (!text) return o;
    // The false turns parse exceptions off; broken text gives a discarded value instead, tested
    // below.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    std::string error;
    if (j.is_discarded()) {
        sharedLog().error("Accessibility: the stored entry does not parse; the defaults apply");
    } else if (!applyJson(j, o, &error)) {
        // The members that did read are already in `o` and are kept.
        sharedLog().error("Accessibility: left out of the stored entry: " + error);
    }
    return o;
}

// The new value is set in `prefs` before the flush, so it is there even when this returns false.
bool storeAccessOptions(Preferences& prefs, const AccessOptions& o) {
    prefs.set(stored::accessibility, toJson(o).dump());
    return prefs.flush();
}

}  // namespace lollan
