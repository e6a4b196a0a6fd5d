#pragma once
// The player's record goes to the game server after each save of it: a listener on
// Session::saved that sends the user sync through the session's network service
// (nothing when its dataURL is empty; the answer is only logged).
namespace lollan {

class Session;

// Adds the listener; returns its id on session.saved.
int syncUserOnSave(Session& session);

}  // namespace lollan
