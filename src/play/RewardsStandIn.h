#pragma once
// A stand-in for the level rewards panel ("Ca_Rewards") until the rewards are built:
// placed in that panel's prefab, it shows the level just won and its stars (already
// stored by the level rules) and its back button closes the level screen and returns
// to the level's map (the menus for a level of neither map), clearing the pause flag.
// No rewards are granted and no chapter is unlocked here; the real panel does that.
#include <vector>

#include "platform/core/scene/Component.h"

namespace lollan {

class Text;

class RewardsStandIn : public ComponentBase<RewardsStandIn> {
public:
    Node* backBtn = nullptr;
    std::vector<Node*> stars;  // shown for the stars earned, in order
    Text* levelText = nullptr;

    void onShow() override;
    void start() override;
    void back();

    void configure(ComponentSettings& s) override;
    void remapReferences(const CloneMap& map) override;
};

}  // namespace lollan
