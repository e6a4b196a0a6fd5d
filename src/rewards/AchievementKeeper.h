#pragma once
// Counts the game's events into the statistics and grants each achievement once, the
// moment its goal is reached: its diamonds, the mark that it was earned and the counters
// stored in one write, then `announce` tells the player ("Achievement: First Steps +20").
#include <functional>
#include <string>

namespace lollan {

class Session;
struct GameEvent;

// Adds the listener on session.events; returns its id.
int keepAchievementsOnEvents(Session& session, std::function<void(const std::string&)> announce);

// The same work for one event, for the listener and the tests: true when it earned one.
bool countEvent(Session& session, const GameEvent& event, const std::function<void(const std::string&)>& announce);

}  // namespace lollan
