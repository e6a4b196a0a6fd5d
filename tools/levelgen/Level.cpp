/*
 * Converts a Level to its JSON text and back. Writing assembles the text by hand, while reading
 * parses it with nlohmann::json and checks each key's presence and type through need before taking
 * the value. Both sides branch on isGrid: grid levels carry board dimensions, word positions and
 * coin indices, and list levels leave them out. A key added to one side therefore has to be added
 * to the other. Reading checks structure, not whether positions or coin indices fit the board.
 */
#include "Level.h"

#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

// Goes through the JSON library so that quotes, backslashes and control characters come out
// escaped, with the surrounding quotes included.
std::string quoted(const std::string& s) { return nlohmann::json(s).dump(); }

// Leaves error alone on success, and on failure puts where in front so the message names the word
// concerned. Callers run it before get, which throws on a value of an incompatible type.
template <typename Check>
bool need(const nlohmann::json& obj, const char* key, Check check, const std::string& where, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        error = where + "missing key \"" + key + "\"";
        return false;
    }
    if (!check(*it)) {
        error = where + "key \"" + key + "\" has the wrong type";
        return false;
    }
    return true;
}

}  // namespace

// The text is put together by hand because the library's default object type sorts its keys, which
// would lose this order.
std::string toLevelFile(const Level& level) {
    std::string out = "{\n";
    out += "  \"id\": " + quoted(level.id) + ",\n";
    out += "  \"type\": " + std::to_string(level.type) + ",\n";
    out += "  \"letters\": " + quoted(level.letters) + ",\n";
    if (level.isGrid()) {
        out += "  \"rowCount\": " + std::to_string(level.rowCount) + ",\n";
        out += "  \"colCount\": " + std::to_string(level.colCount) + ",\n";
    }
    out += "  \"words\": [\n";
    for (size_t i = 0; i < level.words.size(); ++i) {
        const BoardWord& w = level.words[i];
        out += "    {\"word\": " + quoted(w.word) + ", \"awardCoins\": " + (w.awardCoins ? "true" : "false");
        if (level.isGrid()) {
            out += std::string(", \"vertical\": ") + (w.vertical ? "true" : "false");
            out += ", \"rowIndex\": " + std::to_string(w.row) + ", \"colIndex\": " + std::to_string(w.col);
            out += ", \"coinIndices\": [";
            for (size_t k = 0; k < w.coinIndices.size(); ++k) {
                if (k) out += ", ";
                out += std::to_string(w.coinIndices[k]);
            }
            out += "]";
        }
        // JSON allows no comma after the last element, so the final word closes without one.
        out += i + 1 < level.words.size() ? "},\n" : "}\n";
    }
    out += "  ]\n}\n";
    return out;
}

std::optional<Level> parseLevelFile(const std::string& text, std::string& error) {
    // The false argument turns parse exceptions off; broken text comes back as a discarded value
    // instead.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto isString = [](const nlohmann::json& v) { return v.is_string(); };
    // Accepts signed and unsigned integers, but not a number written as 3.0.
    auto isInt = [](const nlohmann::json& v) { return v.is_number_integer(); };
    auto isBool = [](const nlohmann::json& v) { return v.is_boolean(); };
    auto isArray = [](const nlohmann::json& v) { return v.is_array(); };

    Level level;
    // The chain stops at the first failure, so error describes the earliest bad key in this order.
    if (!need(json, "id", isString, "", error) || !need(json, "type", isInt, "", error) ||
        !need(json, "letters", isString, "", error) || !need(json, "words", isArray, "", error)) {
        return std::nullopt;
    }
    level.id = json["id"].get<std::string>();
    level.type = json["type"].get<int>();
    level.letters = json["letters"].get<std::string>();
    // Has to come before the isGrid branches, which would treat any value but 0 as a list level.
    if (level.type != 0 && level.type != 1) {
        error = "\"type\" must be 0 or 1";
        return std::nullopt;
    }
    if (level.isGrid()) {
        if (!need(json, "rowCount", isInt, "", error) || !need(json, "colCount", isInt, "", error)) {
            return std::nullopt;
        }
        level.rowCount = json["rowCount"].get<int>();
        level.colCount = json["colCount"].get<int>();
    }
    int index = 0;
    for (const auto& wj : json["words"]) {
        // Words are numbered from zero, so a problem in the second one is reported as "word 1: ".
        const std::string where = "word " + std::to_string(index++) + ": ";
        if (!wj.is_object()) {
            error = where + "not an object";
            return std::nullopt;
        }
        BoardWord w;
        if (!need(wj, "word", isString, where, error) || !need(wj, "awardCoins", isBool, where, error)) {
            return std::nullopt;
        }
        w.word = wj["word"].get<std::string>();
        w.awardCoins = wj["awardCoins"].get<bool>();
        if (level.isGrid()) {
            if (!need(wj, "vertical", isBool, where, error) || !need(wj, "rowIndex", isInt, where, error) ||
                !need(wj, "colIndex", isInt, where, error) || !need(wj, "coinIndices", isArray, where, error)) {
                return std::nullopt;
            }
            w.vertical = wj["vertical"].get<bool>();
            w.row = wj["rowIndex"].get<int>();
            w.col = wj["colIndex"].get<int>();
            for (const auto& c : wj["coinIndices"]) {
                // The earlier check proves only that coinIndices is an array, so each element
                // needs its own test before get.
                if (!c.is_number_integer()) {
                    error = where + "coin index is not an integer";
                    return std::nullopt;
                }
                w.coinIndices.push_back(c.get<int>());
            }
        }
        level.words.push_back(std::move(w));
    }
    return level;
}

}  // namespace levelgen
