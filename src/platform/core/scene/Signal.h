#pragma once
// Listener list of a widget event (Button.onClick, Toggle.onValueChanged, ...).
// Listeners may add or remove listeners while it fires; a copy (a cloned widget)
// starts without listeners, since they belong to whoever wired the original.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lollan {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    // Returns an id for removeListener.
    int addListener(Listener fn) {
        entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(fn), true}));
        return lastId_;
    }
    void removeListener(int id) {
        std::erase_if(entries_, [id](const auto& e) {
            if (e->id != id) return false;
            e->live = false;
            return true;
        });
    }
    void removeAllListeners() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    std::size_t listenerCount() const { return entries_.size(); }

    // Calls listeners in the order they were added; one removed meanwhile is skipped,
    // one added meanwhile waits for the next invoke.
    void invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->live && e->fn) e->fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
};

}  // namespace lollan
