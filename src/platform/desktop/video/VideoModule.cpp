/*
 * Finds the video module's shared library, loads it and hands out its function table.
 * VideoModule::api searches once for each object, walking the candidate paths until one opens and
 * passes the table check, and keeps either the table or an error text for later calls.
 * loadedInProcess walks the same paths but only asks the dynamic loader whether one is already
 * mapped.
 */
#include "platform/desktop/video/VideoModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/core/Log.h"

namespace lollan {
namespace {

constexpr const char* kFileName = "lollan-video.so";

std::vector<std::filesystem::path> candidates() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        out.push_back(exe.parent_path() / kFileName);
        // An installed game: /usr/games/lollan-words finds /usr/lib/games/lollan-words/.
        out.push_back(exe.parent_path().parent_path() / "lib" / "games" / "lollan-words" / kFileName);
    }
#ifdef LOLLAN_VIDEO_MODULE
    out.push_back(LOLLAN_VIDEO_MODULE);
#endif
    return out;
}

}  // namespace

// call_once makes other first callers wait until api_ or error_ is set, so the reads after it need
// no lock. A failed search is not repeated: later calls get the same error text.
const VideoModuleApi* VideoModule::api(std::string& error) {
    std::call_once(once_, [this] {
        std::string tried;
        for (const auto& path : candidates()) {
            if (!std::filesystem::exists(path)) continue;
            // Never closed: streams made by the module live on in the game's hands.
            void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (!handle) {
                tried += std::string(tried.empty() ? "" : "; ") + dlerror();
                continue;
            }
            using Entry = const VideoModuleApi* (*)();
            auto entry = reinterpret_cast<Entry>(dlsym(handle, "lollan_video_module"));
            const VideoModuleApi* table = entry ? entry() : nullptr;
            // The abi number is tested before the function pointers, so those of a table with
            // another layout are not read.
            if (!table || table->abi != VideoModuleApi::kAbi || !table->open || !table->quiet || !table->probe) {
                tried += std::string(tried.empty() ? "" : "; ") + path.string() + " is not this game's video module";
                continue;
            }
            // Still inside call_once, so it runs before a caller can get the table and open a
            // clip.
            table->quiet();
            api_ = table;
            sharedLog().info("video: module " + path.string());
            return;
        }
        error_ = "the video module " + std::string(kFileName) + " cannot be loaded" +
                 (tried.empty() ? " (not found)" : ": " + tried);
        sharedLog().error("video: " + error_);
    });
    if (!api_) error = error_;
    return api_;
}

bool VideoModule::loadedInProcess() {
    for (const auto& path : candidates()) {
        if (void* h = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
            dlclose(h);  // only drops the count RTLD_NOLOAD just took
            return true;
        }
    }
    return false;
}

}  // namespace lollan
