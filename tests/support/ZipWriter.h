/*
 * Both writers take the same course with libzip: open the target, replacing what was there, add a
 * source for each entry, and let zip_close write it all. An error on the way discards the archive
 * and throws, so a test doesn't go on with half of one.
 */
#pragma once
// Builds zip archives for tests: a few named entries, or a whole folder packed the way
// the build packs assets.zip.
#include <zip.h>

#include <filesystem>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lollan::testing {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool stored = false;  // true: no compression
};

inline void writeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) throw std::runtime_error("cannot create " + file.string());
    for (const auto& e : entries) {
        // The final 0 leaves the bytes with the caller, and libzip reads them only in zip_close,
        // so `entries` must live unchanged until then.
        zip_source_t* src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t at = src ? zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (at < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it still
            // has to be freed here.
            if (src) zip_source_free(src);
            zip_discard(z);
            throw std::runtime_error("cannot add " + e.name + " to " + file.string());
        }
        zip_set_file_compression(z, zip_uint64_t(at), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(z) != 0) {
        // A failed zip_close leaves the archive open, so it has to be released separately.
        zip_discard(z);
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Every regular file below `folder`, named by its path relative to it.
inline void zipFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
    int code = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) throw std::runtime_error("cannot create " + file.string());
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        // Gives names such as levels/a.json, with the forward slashes zip uses; folders get no
        // entry of their own.
        const auto name = e.path().lexically_relative(folder).generic_string();
        zip_source_t* src = zip_source_file(z, e.path().c_str(), 0, -1);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            throw std::runtime_error("cannot add " + name + " to " + file.string());
        }
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace lollan::testing
