#pragma once
// The progress of one level: words found (board and extra), hint flags per board word,
// the character grid of known letters (grid levels) and the extra-word count. Its save
// form is a part of the puzzle controller's save document.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lollan {

class LevelData;
class SaveDocReader;

class LevelSaveData {
public:
    static constexpr char16_t kNoCell = 0;
    static constexpr char16_t kUnknown = u' ';

    // A fresh record: nothing found, all flags false, every word cell unknown.
    explicit LevelSaveData(const LevelData& levelData);
    // From its save form.
    explicit LevelSaveData(const nlohmann::json& savedData);
    // The same, noting in `reader` what had to be repaired.
    LevelSaveData(const nlohmann::json& savedData, SaveDocReader& reader, const std::string& path);

    std::vector<std::string> foundWords;
    // One entry per board word in the level's sorted order (the save form keeps it).
    std::vector<std::pair<std::string, std::vector<bool>>> hintIndicesUsed;
    std::vector<std::u16string> characterGrid;  // rows; empty for list levels
    int extraWords = 0;

    bool IsFound(const std::string& word) const;
    // The flags of a board word, or null when it has none.
    std::vector<bool>* HintFlags(const std::string& word);
    const std::vector<bool>* HintFlags(const std::string& word) const;

    nlohmann::ordered_json Save() const;
    void LoadSave(const nlohmann::json& json);
    // The same, noting in `reader` what had to be repaired; `path` names the record.
    void LoadSave(const nlohmann::json& json, SaveDocReader& reader, const std::string& path);
    bool HasChanged() const;
};

}  // namespace lollan
