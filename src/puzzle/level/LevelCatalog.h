#pragma once
// The pack configuration: loading packs.json with its level files, numbering every level
// across packs and categories, and finding a level by its game-wide number.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/storage/AssetSource.h"
#include "puzzle/level/PackInfo.h"

namespace lollan {

// Returns the text of the level file with the given id, or nothing if it cannot be read.
using LevelFileReader = std::function<std::optional<std::string>(const std::string& levelId)>;

// Reads "<dir>/<id>.json" from `assets`; logs and returns nothing when the file is missing
// or unreadable.
LevelFileReader levelFileReaderForDir(std::filesystem::path dir, AssetSource assets = {});

// Parses packs.json. Level files are read through `reader`; one that cannot be read stays
// an empty entry (numberLevels logs and skips it). Returns no packs, with a log line, when
// the configuration itself is not valid.
//
// Format: {"packs":[{"packName":"…","color":"#rrggbb","background":"…",
//           "categories":[{"displayName":"…","coinsAwarded":0,"levels":["id",…]}]}]}
std::vector<PackInfo> loadPackInfos(const std::string& packsJsonText, const LevelFileReader& reader);

// Convenience for the game: "packs.json" of the assets with level files in "levels".
std::vector<PackInfo> loadPackInfosFromAssets(const AssetSource& assets);

// Rebuilds every category's LevelDatas from its levelFiles and numbers the levels:
// GameLevelNumber runs from 1 over all packs and categories in order, PackLevelNumber
// restarts with each pack, CategoryLevelNumber with each category. A missing level file
// logs "Null level file in category: <displayName>" and is skipped, so numbers stay
// contiguous.
void numberLevels(std::vector<PackInfo>& packInfos);

// Total number of numbered levels.
int totalLevelCount(const std::vector<PackInfo>& packInfos);

struct LevelLocation {
    PackInfo* packInfo = nullptr;
    CategoryInfo* categoryInfo = nullptr;
    int levelIndex = -1;
    LevelData* levelData = nullptr;
};

// The level with that GameLevelNumber (walks packs and categories in order, skipping empty
// categories); nothing for numbers outside 1 … totalLevelCount.
std::optional<LevelLocation> findLevelByNumber(std::vector<PackInfo>& packInfos, int gameLevelNumber);

}  // namespace lollan
