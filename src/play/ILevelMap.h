#pragma once
// What the level screens (and the rewards after a level) ask of a map panel: the story
// map and the free-mode list, which live higher up, in src/modes. Held as a scene
// reference resolved to this interface:
//     s.readComponent<ILevelMap>("ca_StoryPanel", storyLevelMap);
namespace lollan {

class Node;
struct BaseLvInfo;

class ILevelMap {
public:
    virtual ~ILevelMap() = default;
    // The map panel's node under "Canvas".
    virtual Node* mapNode() const = 0;
    // Enters the level: checks the lives (refusing with a toast at none), then opens the
    // level screen and starts the level. Null: there is no level to go to, and the map
    // stays as it is.
    virtual void gotoLevel(BaseLvInfo* info) = 0;
};

}  // namespace lollan
