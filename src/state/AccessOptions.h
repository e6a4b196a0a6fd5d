#pragma once
// The player's comfort choices: how words are spelt, how much time a level gives, text
// size, letter contrast, motion, hand, letter reach and the voices. Kept in their own
// preference entry ("Accessibility", a JSON object) so the player record and its
// server payload stay as they are; a store without the entry, or with members it does
// not know or cannot read, loads the defaults for what is missing (logged).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lollan {

class Preferences;

struct AccessOptions {
    enum class Spelling { Swipe, Tap };
    enum class TimeMode { Normal, Relaxed, Untimed };
    enum class Hand { Right, Left };
    enum class Reach { Normal, Large };

    Spelling spelling = Spelling::Swipe;
    bool slideBack = false;
    TimeMode time = TimeMode::Normal;
    int textSize = 100;  // percent: 100, 125 or 150
    bool highContrast = false;
    bool reduceMotion = false;
    Hand hand = Hand::Right;
    Reach reach = Reach::Normal;
    bool praiseVoice = true;
    bool readAloud = false;

    float textScale() const { return float(textSize) / 100.0f; }
    bool tapSpelling() const { return spelling == Spelling::Tap; }
    bool untimed() const { return time == TimeMode::Untimed; }
    bool leftHanded() const { return hand == Hand::Left; }

    friend bool operator==(const AccessOptions&, const AccessOptions&) = default;
};

inline constexpr int kTextSizes[] = {100, 125, 150};

// The JSON object of the stored entry and of the script command "access".
nlohmann::json toJson(const AccessOptions& o);
// Applies the members `j` names over `into`; an unknown member or a value outside its
// choices is left out and named in `error` (the rest still applies). False then.
bool applyJson(const nlohmann::json& j, AccessOptions& into, std::string* error = nullptr);

// The stored entry, or the defaults when there is none (a damaged one is logged).
AccessOptions readAccessOptions(const Preferences& prefs);
// Sets the entry and flushes; false when the file could not be written (logged).
bool storeAccessOptions(Preferences& prefs, const AccessOptions& o);

}  // namespace lollan
