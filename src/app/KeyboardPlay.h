#pragma once
// KeyboardPlay: a desktop player types into a running level with nothing over it.
// A letter takes the first free wheel letter that matches (the line and the selection
// display as in a swipe), Backspace gives the last one back, Enter hands the word over
// as a release does, Space shuffles. A letter not on the wheel does nothing at all, and
// a swipe under way ignores every key.
#include <string>

namespace lollan {

class LevelScreen;
class Scene;

class KeyboardPlay {
public:
    // `key` is a key name in lower case ("a", "backspace", "return", "space"); false
    // when the level took nothing from it.
    static bool press(Scene& scene, const std::string& key);

private:
    static LevelScreen* playableLevel(Scene& scene);
};

}  // namespace lollan
