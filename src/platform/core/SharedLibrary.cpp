/*
 * Opens a library at run time and looks up its functions by name.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace lollan {

SharedLibrary::SharedLibrary(const char* soname, std::string name)
    : handle_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)), name_(std::move(name)) {
    // Read at once, because a later call to the loader may replace the message.
    if (!handle_) openError_ = dlerror();
}

void* SharedLibrary::find(const char* symbol) const { return handle_ ? dlsym(handle_, symbol) : nullptr; }

std::string SharedLibrary::error() const {
    if (!handle_) return name_ + " cannot be loaded: " + openError_;
    if (missing_) return name_ + " lacks a function the game calls";
    return {};
}

}  // namespace lollan
