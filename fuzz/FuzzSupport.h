#pragma once
// Shared by the fuzz harnesses: a scratch folder on a memory file system, the
// input as text, and a check that stops the run like a crash does.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace lollan::fuzz {

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A property every input must keep; a broken one is a finding.
#define LOLLAN_FUZZ_CHECK(condition, what)                                                     \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// The folder scripts/fuzz gives the run (and removes after it: libFuzzer ends a
// run without the process's exit handlers), else a fresh one in /dev/shm.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        if (const char* given = std::getenv("LOLLAN_FUZZ_SCRATCH"); given && *given) {
            std::filesystem::create_directories(given);
            return std::filesystem::path(given);
        }
        const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string tmpl = std::string(base) + "/lollan-fuzz-XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// An empty folder `name` in the scratch folder holding only `file` with `bytes`.
inline std::filesystem::path folderWith(const std::string& name, const char* file, std::string_view bytes) {
    const auto folder = scratch() / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    writeFile(folder / file, bytes);
    return folder;
}

}  // namespace lollan::fuzz
