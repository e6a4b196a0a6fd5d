#pragma once
// What the menus of this layer ask of the random reward panel (RandomRewardPanel, in
// src/rewards), held as a scene reference resolved to this interface:
//     s.readComponent<IRandomRewards>("randomRwards", randomRewards);
namespace lollan {

class IRandomRewards {
public:
    virtual ~IRandomRewards() = default;
    // Offers the random reward on a menu button press; true when it took the press.
    virtual bool showRandomRewardPanel() = 0;
};

}  // namespace lollan
