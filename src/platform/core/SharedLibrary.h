#pragma once
// A shared library opened at its first use instead of at start, its functions bound by
// name. Never closed: what it made (handles, surfaces, global set-up) may live until the
// process ends.
#include <string>

namespace lollan {

class SharedLibrary {
public:
    // `soname` as the dynamic loader finds it; `name` is how log lines call it.
    SharedLibrary(const char* soname, std::string name);

    template <class Function>
    void bind(Function& fn, const char* symbol) {
        fn = reinterpret_cast<Function>(find(symbol));
        missing_ = missing_ || !fn;
    }

    bool opened() const { return handle_ != nullptr; }
    // Empty when it opened and every bound function was found; otherwise why not.
    std::string error() const;

private:
    void* find(const char* symbol) const;

    void* handle_ = nullptr;
    std::string name_;
    std::string openError_;
    bool missing_ = false;
};

}  // namespace lollan
