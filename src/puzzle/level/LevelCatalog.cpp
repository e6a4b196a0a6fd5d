/*
 * Builds the list of packs, categories and levels from JSON configuration and gives the levels
 * their running numbers. Loading comes first and only collects the text of each level file,
 * through a replaceable reader function; numberLevels then turns those texts into level objects.
 * Counting and lookup work on these objects, so before numbering the count is 0 and no level is
 * found. Lookup hands out pointers into the pack vectors, which hold only while those vectors are
 * left alone and the levels are not numbered again.
 */
#include "puzzle/level/LevelCatalog.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/storage/JsonDepth.h"
#include "puzzle/level/LenientJson.h"

namespace lollan {

LevelFileReader levelFileReaderForDir(std::filesystem::path dir, AssetSource assets) {
    // The folder and the asset source are moved into the returned function, so it can be kept
    // after this call ends.
    return [dir = std::move(dir),
            assets = std::move(assets)](const std::string& levelId) -> std::optional<std::string> {
        // Ids come from our own configuration, but a stray separator must not leave the folder.
        if (levelId.empty() || levelId.find_first_of("/\\") != std::string::npos || levelId == "." || levelId == "..") {
            sharedLog().error("Level id is not a plain file name: " + levelId);
            return std::nullopt;
        }
        auto path = dir / (levelId + ".json");
        auto text = assets.read(path, kMaxLevelFileBytes);
        if (!text) sharedLog().error("Cannot read level file: " + path.string());
        return text;
    };
}

std::vector<PackInfo> loadPackInfos(const std::string& packsJsonText, const LevelFileReader& reader) {
    nlohmann::json json = parseBoundedJson(packsJsonText);
    // Unreadable configuration is logged and gives an empty list, the same result as one that
    // names no packs.
    if (json.is_discarded() || !json.is_object()) {
        sharedLog().error("Pack configuration is not a JSON object");
        return {};
    }
    std::vector<PackInfo> packs;
    for (const auto& packJson : lenient::getArray(json, "packs")) {
        PackInfo pack;
        pack.packName = lenient::getString(packJson, "packName");
        const std::string colorText = lenient::getString(packJson, "color");
        // No colour text is normal and keeps the pack's default silently; text that cannot be
        // parsed keeps it too, but with a warning.
        if (!colorText.empty()) {
            if (auto color = Color::parseHtml(colorText)) {
                pack.color = *color;
            } else {
                sharedLog().warning("Pack " + pack.packName + " has an unreadable colour: " + colorText);
            }
        }
        pack.background = lenient::getString(packJson, "background");
        for (const auto& categoryJson : lenient::getArray(packJson, "categories")) {
            CategoryInfo category;
            category.displayName = lenient::getString(categoryJson, "displayName");
            category.coinsAwarded = lenient::getInt(categoryJson, "coinsAwarded");
            for (const auto& levelId : lenient::getArray(categoryJson, "levels")) {
                std::string name = levelId.is_string() ? levelId.get<std::string>() : std::string();
                // Each listed level gets an entry even when its id is not text, the file cannot be
                // read or no reader was given. The gap is dealt with in numberLevels.
                category.levelFiles.push_back(reader ? reader(name) : std::nullopt);
            }
            pack.categoryInfos.push_back(std::move(category));
        }
        packs.push_back(std::move(pack));
    }
    return packs;
}

std::vector<PackInfo> loadPackInfosFromAssets(const AssetSource& assets) {
    auto text = assets.read(assets.root() / "packs.json", kMaxPacksFileBytes);
    if (!text) {
        sharedLog().error("Cannot read pack configuration: " + (assets.root() / "packs.json").string());
        return {};
    }
    return loadPackInfos(*text, levelFileReaderForDir(assets.root() / "levels", assets));
}

// The game counter runs on through all packs, the pack counter restarts at 1 in each pack, and the
// category number restarts in each category. If the first category lists three files and the
// second of them is missing, its levels are 1 and 2 and the next category starts at 3. A file that
// turns up later therefore shifts every number after it.
void numberLevels(std::vector<PackInfo>& packInfos) {
    int gameCounter = 1;
    for (size_t p = 0; p < packInfos.size(); ++p) {
        int packCounter = 1;
        auto& categories = packInfos[p].categoryInfos;
        for (size_t c = 0; c < categories.size(); ++c) {
            CategoryInfo& category = categories[c];
            // Clearing first makes a repeated call rebuild the levels instead of appending to
            // them, but it destroys the old ones, so pointers to them become invalid.
            category.LevelDatas.clear();
            category.LevelDatas.reserve(category.levelFiles.size());
            int placed = 0;
            for (const auto& file : category.levelFiles) {
                if (!file) {
                    sharedLog().error("Null level file in category: " + category.displayName);
                    continue;
                }
                LevelData level(*file);
                level.PackIndex = static_cast<int>(p);
                level.CategoryIndex = static_cast<int>(c);
                // The index counts the levels placed so far, not the listed files, so it matches
                // the position in LevelDatas.
                level.LevelIndex = placed;
                level.GameLevelNumber = gameCounter + placed;
                level.PackLevelNumber = packCounter + placed;
                level.CategoryLevelNumber = placed + 1;
                category.LevelDatas.push_back(std::move(level));
                ++placed;
            }
            gameCounter += placed;
            packCounter += placed;
        }
    }
}

// Missing files are not counted, so after numbering the total equals the highest game level
// number.
int totalLevelCount(const std::vector<PackInfo>& packInfos) {
    int total = 0;
    for (const auto& pack : packInfos) {
        for (const auto& category : pack.categoryInfos) total += static_cast<int>(category.LevelDatas.size());
    }
    return total;
}

// Relies on numbers that rise without gaps from category to category. With categories holding 1 to
// 2 and 3 to 7, number 5 skips the first, as 2 < 5, and gives index 5 - 3 = 2 in the second.
std::optional<LevelLocation> findLevelByNumber(std::vector<PackInfo>& packInfos, int gameLevelNumber) {
    for (auto& pack : packInfos) {
        for (auto& category : pack.categoryInfos) {
            // An empty category has no first or last element to read.
            if (category.LevelDatas.empty()) continue;
            if (category.LevelDatas.back().GameLevelNumber < gameLevelNumber) continue;
            const int index = gameLevelNumber - category.LevelDatas.front().GameLevelNumber;
            // Zero or a negative number stops at the first category that has levels, with an index
            // below 0. A number past the last level skips all categories and reaches the final
            // return.
            if (index < 0 || index >= static_cast<int>(category.LevelDatas.size())) return std::nullopt;
            return LevelLocation{&pack, &category, index, &category.LevelDatas[static_cast<size_t>(index)]};
        }
    }
    return std::nullopt;
}

}  // namespace lollan
