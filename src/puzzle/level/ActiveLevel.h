#pragma once
#include <memory>

namespace lollan {

struct PackInfo;
struct CategoryInfo;
class LevelData;
class LevelSaveData;  // the level's progress record, owned by the puzzle controller

// The level being played. The pack, category and level belong to the controller's pack
// configuration, which never changes while the game runs, so plain pointers stay valid.
struct ActiveLevel {
    PackInfo* packInfo = nullptr;
    CategoryInfo* categoryInfo = nullptr;
    LevelData* levelData = nullptr;
    std::shared_ptr<LevelSaveData> levelSaveData;
};

}  // namespace lollan
