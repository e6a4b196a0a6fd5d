#pragma once
// Timed sequences on game time: a list of steps (callbacks) and waits. Running a
// sequence does its leading steps at once; each wait then hands over to the
// frame loop. Time left over by a frame flows on into the next waits, so a long
// frame runs everything that fell due within it, in order.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace lollan {

class Sequence {
public:
    using Step = std::function<void()>;

    Sequence& call(Step step);
    Sequence& wait(double seconds);

    bool empty() const { return items_.empty(); }
    // Sum of the waits.
    double duration() const;

private:
    friend class Sequencer;
    struct Item {
        Step step;  // empty for a wait
        double wait = 0.0;
    };
    std::vector<Item> items_;
};

class Sequencer {
public:
    using Id = std::uint64_t;  // 0 is never a valid id

    Id run(Sequence sequence);
    bool cancel(Id id);
    void cancelAll();
    bool isRunning(Id id) const;
    std::size_t runningCount() const { return running_.size(); }

    void update(double dt);

private:
    struct Running {
        Sequence sequence;
        std::size_t next = 0;   // index of the next item
        double waitLeft = 0.0;  // of the wait at next-1 still to pass
    };

    // Runs items from the current position while time allows; false when done.
    bool advance(Id id, double& budget);

    std::map<Id, std::shared_ptr<Running>> running_;
    Id nextId_ = 1;
};

}  // namespace lollan
