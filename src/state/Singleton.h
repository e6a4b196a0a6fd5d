#pragma once
// The one instance of T, made with T's default constructor on first use. The
// first use is safe from several threads at once (a function-local static).
namespace lollan {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

}  // namespace lollan
