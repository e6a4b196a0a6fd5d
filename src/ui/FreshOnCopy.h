#pragma once
// A member that a copy of its component does not take: the copy starts from T's
// default. For what belongs to whoever set it (a callback, a question waiting for its
// answer), so that a component's copy is configuration only and its copy constructor
// stays the defaulted one.
#include <type_traits>
#include <utility>

namespace lollan {

template <class T>
class FreshOnCopy {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }

    template <class U>
    requires std::is_assignable_v<T&, U&&> FreshOnCopy& operator=(U&& value) {
        value_ = std::forward<U>(value);
        return *this;
    }

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace lollan
