#pragma once
// The read-aloud mode's phrases, said through the run's voice when the player has
// turned it on (and not at all otherwise): the letter under the finger, the word made
// and what became of it, the level and its clock, and what the board still hides.
#include <string>
#include <vector>

namespace lollan {

class Component;

// Says `text` after what is being said, or at once (cutting it short) when `now`.
void readAloud(const Component& from, const std::string& text, bool now = false);

// "4 words left: 3, 4, 4 and 6 letters" for words of those lengths ("1 word left: 5
// letters"; "No words left" for none).
std::string wordsLeftPhrase(std::vector<int> lengths);
// "1 minute 30 seconds", "45 seconds", "2 minutes".
std::string clockPhrase(int seconds);

}  // namespace lollan
