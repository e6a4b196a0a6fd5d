/*
 * Reads content by path from either a folder or a zip archive, behind one interface. Each request
 * first goes through resolved(), which makes the path absolute and turns away what leaves the
 * root; then the backend chosen at construction does the reading. For an archive the root is the
 * archive file itself, so entries are addressed as if it were a folder. A source without a root
 * passes paths on unchanged.
 */
#include "platform/core/storage/AssetSource.h"

#include <zip.h>

#include <mutex>
#include <system_error>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/storage/AssetFile.h"

namespace lollan {

// Both operations are const and may be called from several threads, so an implementation with
// shared mutable state has to do its own locking.
class AssetSource::Backend {
public:
    virtual ~Backend() = default;
    // `path` is absolute and already checked to lie below the root (or the source has none).
    virtual std::optional<std::string> read(const std::filesystem::path& path, std::size_t maxBytes) const = 0;
    virtual bool contains(const std::filesystem::path& path) const = 0;
    virtual bool isArchive() const { return false; }
};

namespace {

class FolderBackend final : public AssetSource::Backend {
public:
    std::optional<std::string> read(const std::filesystem::path& path, std::size_t maxBytes) const override {
        return readAssetFile(path, maxBytes);
    }
    bool contains(const std::filesystem::path& path) const override {
        // The error_code form does not throw; a missing or unreachable path just gives false.
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }
};

// libzip's archive handle is not safe across threads (the word list loads on a worker),
// so reads take turns; they are few and each is one entry.
class ArchiveBackend final : public AssetSource::Backend {
public:
    // Takes over the open handle and lists its entries once. The map is not changed afterwards,
    // which lets contains() and the lookup in read() go without the lock.
    ArchiveBackend(std::filesystem::path file, zip_t* archive) : file_(std::move(file)), archive_(archive) {
        const zip_int64_t n = zip_get_num_entries(archive_, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* name = zip_get_name(archive_, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            // Names ending in a slash are folder entries with nothing to read. For duplicate
            // names, emplace keeps the first index.
            if (!name || !*name || name[std::char_traits<char>::length(name) - 1] == '/') continue;
            entries_.emplace(name, zip_uint64_t(i));
        }
    }
    // Closes the handle without writing anything back to the archive.
    ~ArchiveBackend() override { zip_discard(archive_); }
    ArchiveBackend(const ArchiveBackend&) = delete;
    ArchiveBackend& operator=(const ArchiveBackend&) = delete;

    bool isArchive() const override { return true; }

    bool contains(const std::filesystem::path& path) const override { return entries_.count(entryName(path)) > 0; }

    std::optional<std::string> read(const std::filesystem::path& path, std::size_t maxBytes) const override {
        const std::string name = entryName(path);
        const auto it = entries_.find(name);
        if (it == entries_.end()) {
            sharedLog().error("Cannot open content file " + path.string() + ": no entry \"" + name + "\" in " +
                              file_.string());
            return std::nullopt;
        }
        // Held until return, so that the error texts are covered too: zip_strerror reads state
        // kept in the shared handle.
        std::lock_guard lock(mutex_);
        zip_stat_t info;
        zip_stat_init(&info);
        // libzip marks which fields it filled in, so the size may be used only when its bit is
        // set.
        if (zip_stat_index(archive_, it->second, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)) {
            sharedLog().error("Cannot read content file " + path.string() + " from " + file_.string() + ": " +
                              zip_strerror(archive_));
            return std::nullopt;
        }
        if (info.size > maxBytes) {
            sharedLog().error("File too large to be content: " + path.string() + " (" + std::to_string(info.size) +
                              " bytes)");
            return std::nullopt;
        }
        zip_file_t* entry = zip_fopen_index(archive_, it->second, 0);
        if (!entry) {
            sharedLog().error("Cannot open content file " + path.string() + " in " + file_.string() + ": " +
                              zip_strerror(archive_));
            return std::nullopt;
        }
        // The stated size is the archive's word; the cap holds for what is actually inflated.
        std::string bytes(std::size_t(info.size) + 1, '\0');
        std::size_t got = 0;
        bool failed = false;
        for (;;) {
            const zip_int64_t n = zip_fread(entry, bytes.data() + got, bytes.size() - got);
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0) break;
            got += std::size_t(n);
            if (got > maxBytes) break;
            // A full buffer must grow before the next read, because a read of zero bytes would
            // look like the end of the entry. Getting here means got is within the limit, so there
            // is at least one byte to grow by.
            if (got == bytes.size()) bytes.resize(std::min(bytes.size() + 4096, maxBytes + 1));
        }
        // The error text belongs to the entry, so it has to be fetched before zip_fclose.
        if (failed) sharedLog().error("Cannot read content file " + path.string() + ": " + zip_file_strerror(entry));
        zip_fclose(entry);
        if (failed) return std::nullopt;
        if (got > maxBytes) {
            sharedLog().error("File too large to be content: " + path.string() + " (more than " +
                              std::to_string(maxBytes) + " bytes)");
            return std::nullopt;
        }
        bytes.resize(got);
        return bytes;
    }

private:
    // Strips the archive's own path: with the archive at /data/game.zip, the path
    // /data/game.zip/levels/1.json gives "levels/1.json". The generic form has forward slashes, as
    // zip names do.
    std::string entryName(const std::filesystem::path& path) const {
        return path.lexically_relative(file_).generic_string();
    }

    std::filesystem::path file_;
    zip_t* archive_;
    std::unordered_map<std::string, zip_uint64_t> entries_;
    // Mutable because read() is const but still has to lock.
    mutable std::mutex mutex_;
};

// Works on the text of the path, so the file need not exist. If no absolute form can be had, the
// given path is normalised as it stands.
std::filesystem::path normalAbsolute(const std::filesystem::path& p) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(p, ec);
    return (ec ? p : abs).lexically_normal();
}

}  // namespace

AssetSource::AssetSource() : backend_(std::make_shared<FolderBackend>()) {}

// An empty folder stays empty instead of becoming the current directory, which keeps the source
// without a root.
AssetSource::AssetSource(std::filesystem::path folder)
    : root_(folder.empty() ? folder : normalAbsolute(folder)), backend_(std::make_shared<FolderBackend>()) {}

AssetSource::AssetSource(std::filesystem::path root, std::shared_ptr<const Backend> backend)
    : root_(std::move(root)), backend_(std::move(backend)) {}

std::optional<AssetSource> AssetSource::openArchive(const std::filesystem::path& file, std::string& error) {
    int code = 0;
    const auto abs = normalAbsolute(file);
    zip_t* archive = zip_open(abs.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        // libzip reports a failed open as a bare code, since there is no handle to ask; the
        // temporary error object turns it into text and must be released again.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = "cannot open asset archive " + abs.string() + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        return std::nullopt;
    }
    // The backend now owns the handle and closes it when the last shared pointer to it goes.
    return AssetSource(abs, std::make_shared<ArchiveBackend>(abs, archive));
}

std::optional<AssetSource> AssetSource::open(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return openArchive(path, error);
    if (std::filesystem::is_directory(path, ec)) return AssetSource(path);
    error = "no asset folder or archive at " + path.string();
    return std::nullopt;
}

bool AssetSource::isArchive() const { return backend_->isArchive(); }

// Empty when `path` leaves the root: a scene or a pack list naming "../x" reads nothing.
std::filesystem::path AssetSource::resolved(const std::filesystem::path& path) const {
    if (root_.empty()) return path;
    const auto full = (path.is_absolute() ? path : root_ / path).lexically_normal();
    // With root /data/assets, "levels/../../x" normalises to /data/x, whose relative form "../x"
    // starts with ".." and is refused. An absolute path below the root passes, while the root
    // itself gives "." and does not.
    const auto rel = full.lexically_relative(root_);
    if (rel.empty() || *rel.begin() == ".." || rel == ".") return {};
    return full;
}

std::optional<std::string> AssetSource::read(const std::filesystem::path& path, std::size_t maxBytes) const {
    const auto full = resolved(path);
    if (full.empty()) {
        sharedLog().error("Content file outside the assets, refused: " + path.string() + " (assets: " + root_.string() +
                          ")");
        return std::nullopt;
    }
    return backend_->read(full, maxBytes);
}

bool AssetSource::contains(const std::filesystem::path& path) const {
    const auto full = resolved(path);
    // Unlike read(), a path outside the root is answered with false and no log line, so callers
    // can probe for optional files.
    return !full.empty() && backend_->contains(full);
}

}  // namespace lollan
