/*
 * Plays lists of steps and waits against a time budget. run() stores a sequence and advances it
 * with no time, which fires its leading steps; update() then gives every running sequence the full
 * frame time. Steps may start or cancel sequences, so the map is looked up again after they ran.
 */
#include "platform/core/time/Sequencer.h"

#include <algorithm>

namespace lollan {

namespace {

constexpr double kTolerance = 1e-9;

}  // namespace

Sequence& Sequence::call(Step step) {
    // An item without a callable counts as a wait, so an empty step acts as a wait of zero.
    items_.push_back(Item{std::move(step), 0.0});
    return *this;
}

Sequence& Sequence::wait(double seconds) {
    items_.push_back(Item{nullptr, std::max(seconds, 0.0)});
    return *this;
}

double Sequence::duration() const {
    double total = 0.0;
    for (const auto& item : items_) total += item.wait;
    return total;
}

Sequencer::Id Sequencer::run(Sequence sequence) {
    const Id id = nextId_++;
    auto running = std::make_shared<Running>();
    running->sequence = std::move(sequence);
    running_[id] = running;
    double budget = 0.0;
    if (!advance(id, budget)) {
        auto it = running_.find(id);
        if (it != running_.end() && it->second == running) running_.erase(it);
    }
    return id;
}

bool Sequencer::cancel(Id id) { return running_.erase(id) != 0; }

void Sequencer::cancelAll() { running_.clear(); }

bool Sequencer::isRunning(Id id) const { return running_.count(id) != 0; }

bool Sequencer::advance(Id id, double& budget) {
    // This shared pointer keeps the sequence and its current step alive if the step cancels it.
    std::shared_ptr<Running> r = running_.at(id);
    const auto& items = r->sequence.items_;
    for (;;) {
        if (r->waitLeft > 0.0) {
            if (budget + kTolerance < r->waitLeft) {
                r->waitLeft -= budget;
                budget = 0.0;
                return true;
            }
            // What the wait did not use goes on to the next: a 0.8 s frame over a 0.5 s wait
            // leaves 0.3 s.
            budget = std::max(budget - r->waitLeft, 0.0);
            r->waitLeft = 0.0;
        }
        if (r->next >= items.size()) return false;
        // The position moves on before the step runs, so a nested update() from within it does not
        // repeat it.
        const auto& item = items[r->next++];
        if (item.step) {
            item.step();
            auto it = running_.find(id);
            if (it == running_.end() || it->second != r) return false;  // cancelled by the step
        } else {
            r->waitLeft = item.wait;
        }
    }
}

void Sequencer::update(double dt) {
    // Sequences run from inside a step start now and wait for the next frame.
    std::vector<std::pair<Id, std::shared_ptr<Running>>> snapshot(running_.begin(), running_.end());
    for (auto& [id, r] : snapshot) {
        auto it = running_.find(id);
        // Cancelled by an earlier sequence's step in this same frame.
        if (it == running_.end() || it->second != r) continue;
        double budget = std::max(dt, 0.0);
        if (!advance(id, budget)) {
            it = running_.find(id);
            if (it != running_.end() && it->second == r) running_.erase(it);
        }
    }
}

}  // namespace lollan
