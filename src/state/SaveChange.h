#pragma once
// What one save wrote to the store: the player record (and which of its stored
// members changed), the chapter list of a land, the free modules. The session
// publishes one after each save, once the store is written.
#include <optional>
#include <string>
#include <vector>

namespace lollan {

struct SaveChange {
    bool record = false;
    // The record's stored members whose value changed, in stored order.
    std::vector<std::string> recordFields;
    // The land whose chapter list was stored.
    std::optional<int> storyLand;
    bool freeList = false;
    // False when the store could not be written (the change stays in memory).
    bool written = true;

    bool recordFieldChanged(const std::string& name) const;
};

// The members of the JSON object `after` that `before` lacks or holds another value
// for, in the order of `after`; every member when `before` is not a JSON object.
std::vector<std::string> changedMembers(const std::string& before, const std::string& after);

}  // namespace lollan
