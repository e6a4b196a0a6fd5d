#pragma once
// Ties callbacks to the life of their owner: timers, the dispatcher and services may
// keep a callback longer than the component that gave it. A guarded callback does
// nothing once the token (a member of the owner) is gone. A copied owner gets a token
// of its own.
#include <memory>
#include <utility>

namespace lollan {

class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    template <class F>
    auto guard(F fn) const {
        return [alive = std::weak_ptr<const bool>(alive_), fn = std::move(fn)](auto&&... args) mutable {
            if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    // For callbacks that must answer: expired once the owner is gone.
    std::weak_ptr<const bool> watch() const { return alive_; }

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace lollan
