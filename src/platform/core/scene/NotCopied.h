#pragma once
// A member a copied component starts without: the copy gets a fresh T, so a pool, a
// voice or a running sequence stays with the original, and the component's own copy
// can be the default one (the scene fields copy, this does not).
#include <type_traits>

namespace lollan {

template <class T>
requires std::is_class_v<T>
class NotCopied : public T {
public:
    using T::T;
    using T::operator=;
    NotCopied() = default;
    NotCopied(const NotCopied&) : T() {}
    NotCopied& operator=(const NotCopied&) { return *this; }
};

}  // namespace lollan
