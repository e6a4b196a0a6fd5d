#pragma once
// What the shared-state check must find (lines ending in "// shared") and must let
// pass (every other line). Read by the check only, never compiled into the game.
#include <atomic>
#include <mutex>
#include <string>

namespace fixture {

struct Registry {
    int sinks = 0;
};

inline Registry& registry() {
    static Registry r;  // shared
    return r;
}

inline int nextId() {
    static std::atomic<int> last{0};  // shared
    return ++last;
}

inline void setUpOnce() {
    static std::once_flag once;  // shared
    std::call_once(once, [] {});
}

class Counter {
public:
    static int count;                            // shared
    static Counter& Instance();                  // shared
    static inline std::string name = "counter";  // shared
    static const char* label;                    // shared
    static thread_local int perThread;           // shared

    // Constants, tables and functions are not state.
    static constexpr int kLimit = 3;
    static const int kStart = 1;
    static constexpr const char* kName = "name";
    static const char* const kTitle;
    static int twice(int n) { return n * 2; }
    static std::string describe(const std::string& what);
    static_assert(kLimit > 0);
};

inline const char* digit(int n) {
    static const char* const names[] = {"zero", "one"};
    static constexpr char hex[] = "0123456789abcdef";
    // A comment that says static int x; is not code, nor is "static int y;" in a string.
    const char* text = "static int y;";
    (void)text;
    return n < 2 ? names[n] : &hex[n];
}

inline auto builder() {
    static auto make = [] { return 1; };  // shared
    return make;
}

}  // namespace fixture
