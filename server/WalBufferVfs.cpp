#include "server/WalBufferVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace lollan::server {
namespace {

// The log's layout: a 32-byte header, then frames of a 24-byte header and one
// page. A frame header's second word is nonzero on the frame that ends a commit.
constexpr sqlite3_int64 kLogHeader = 32;
constexpr sqlite3_int64 kFrameHeader = 24;
// SQLite's unix layer writes at most 128 KiB per call, so a flush goes out in
// pieces below that.
constexpr std::size_t kMostPerWrite = 120 * 1024;
// A transaction larger than this is written as it goes.
constexpr std::size_t kMostGathered = 4 << 20;

sqlite3_vfs* realVfs = nullptr;

std::uint32_t bigEndian32(const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// The page size a log header names, or 0 if it is not a log header.
sqlite3_int64 pageSizeOfLogHeader(const void* header) {
    const std::uint32_t magic = bigEndian32(header);
    if (magic != 0x377f0682 && magic != 0x377f0683) return 0;
    const std::uint32_t size = bigEndian32(static_cast<const unsigned char*>(header) + 8);
    if (size == 1) return 65536;
    if (size < 512 || size > 32768 || (size & (size - 1)) != 0) return 0;
    return size;
}

struct LogFile {
    sqlite3_file base;  // first, as SQLite expects
    sqlite3_file* real;
    std::vector<unsigned char>* gathered;
    sqlite3_int64 gatheredAt;
    sqlite3_int64 commitEnd;  // end of a gathered frame that ends a commit; 0 if none
    sqlite3_int64 pageSize;   // 0 until read from the log's header
    bool headerLooked;        // the header of a log that already existed was read
};
// The real file lives right after ours, in the space SQLite gives us.
constexpr std::size_t kLogFileSpace = (sizeof(LogFile) + 15) / 16 * 16;

LogFile* logOf(sqlite3_file* f) { return reinterpret_cast<LogFile*>(f); }
const sqlite3_io_methods& realOf(LogFile* f) { return *f->real->pMethods; }

int flush(LogFile* f) {
    int rc = SQLITE_OK;
    const auto& data = *f->gathered;
    for (std::size_t done = 0; done < data.size() && rc == SQLITE_OK;) {
        const std::size_t n = std::min(kMostPerWrite, data.size() - done);
        rc = realOf(f).xWrite(f->real, data.data() + done, static_cast<int>(n),
                              f->gatheredAt + static_cast<sqlite3_int64>(done));
        done += n;
    }
    f->gathered->clear();
    f->commitEnd = 0;
    return rc;
}

// A log that was there before this connection opened it keeps its header
// until the next restart; read the page size from the file.
void learnPageSize(LogFile* f) {
    if (f->pageSize || f->headerLooked) return;
    f->headerLooked = true;
    unsigned char header[kLogHeader];
    if (realOf(f).xRead(f->real, header, sizeof header, 0) == SQLITE_OK) f->pageSize = pageSizeOfLogHeader(header);
}

int logWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    LogFile* f = logOf(file);
    const auto n = static_cast<sqlite3_int64>(amount);
    bool logHeader = false, frameHeader = false, page = false;
    if (offset == 0 && n == kLogHeader) {
        f->pageSize = pageSizeOfLogHeader(data);
        logHeader = f->pageSize != 0;
    } else if (offset >= kLogHeader) {
        learnPageSize(f);
        if (f->pageSize) {
            const sqlite3_int64 frame = kFrameHeader + f->pageSize;
            const sqlite3_int64 at = (offset - kLogHeader) % frame;
            frameHeader = at == 0 && (n == kFrameHeader || n == frame);
            page = at == kFrameHeader && n == f->pageSize;
        }
    }
    // Anything else, and any write that does not follow the gathered ones,
    // keeps the order it would have had unbuffered.
    const bool follows =
        f->gathered->empty() || offset == f->gatheredAt + static_cast<sqlite3_int64>(f->gathered->size());
    if (!follows || !(logHeader || frameHeader || page)) {
        if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    }
    if (!(logHeader || frameHeader || page)) return realOf(f).xWrite(f->real, data, amount, offset);

    try {
        if (f->gathered->empty()) f->gatheredAt = offset;
        const auto* bytes = static_cast<const unsigned char*>(data);
        f->gathered->insert(f->gathered->end(), bytes, bytes + n);
    } catch (const std::bad_alloc&) {
        if (const int rc = flush(f); rc != SQLITE_OK) return rc;
        return realOf(f).xWrite(f->real, data, amount, offset);
    }
    if (frameHeader && bigEndian32(static_cast<const unsigned char*>(data) + 4) != 0)
        f->commitEnd = offset + kFrameHeader + f->pageSize;
    const sqlite3_int64 end = f->gatheredAt + static_cast<sqlite3_int64>(f->gathered->size());
    if ((f->commitEnd && end >= f->commitEnd) || f->gathered->size() >= kMostGathered) return flush(f);
    return SQLITE_OK;
}

int logClose(sqlite3_file* file) {
    LogFile* f = logOf(file);
    const int flushed = flush(f);
    const int closed = realOf(f).xClose(f->real);
    delete f->gathered;
    f->gathered = nullptr;
    return flushed != SQLITE_OK ? flushed : closed;
}

int logRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    LogFile* f = logOf(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return realOf(f).xRead(f->real, out, amount, offset);
}

int logTruncate(sqlite3_file* file, sqlite3_int64 size) {
    LogFile* f = logOf(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return realOf(f).xTruncate(f->real, size);
}

int logSync(sqlite3_file* file, int flags) {
    LogFile* f = logOf(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return realOf(f).xSync(f->real, flags);
}

int logFileSize(sqlite3_file* file, sqlite3_int64* size) {
    LogFile* f = logOf(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return realOf(f).xFileSize(f->real, size);
}

int logLock(sqlite3_file* file, int level) {
    LogFile* f = logOf(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return realOf(f).xLock(f->real, level);
}

int logUnlock(sqlite3_file* file, int level) {
    LogFile* f = logOf(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return realOf(f).xUnlock(f->real, level);
}

int logCheckReservedLock(sqlite3_file* file, int* out) {
    LogFile* f = logOf(file);
    return realOf(f).xCheckReservedLock(f->real, out);
}

int logFileControl(sqlite3_file* file, int op, void* arg) {
    LogFile* f = logOf(file);
    if (const int rc = flush(f); rc != SQLITE_OK) return rc;
    return realOf(f).xFileControl(f->real, op, arg);
}

int logSectorSize(sqlite3_file* file) { return realOf(logOf(file)).xSectorSize(logOf(file)->real); }

int logDeviceCharacteristics(sqlite3_file* file) {
    return realOf(logOf(file)).xDeviceCharacteristics(logOf(file)->real);
}

// The log is never mapped into memory nor used as shared memory, so the
// first version of the methods is all it needs.
const sqlite3_io_methods kLogMethods = {
    1,
    logClose,
    logRead,
    logWrite,
    logTruncate,
    logSync,
    logFileSize,
    logLock,
    logUnlock,
    logCheckReservedLock,
    logFileControl,
    logSectorSize,
    logDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Every other file is SQLite's own, built in the space given to us.
    if (!(flags & SQLITE_OPEN_WAL)) return realVfs->xOpen(realVfs, name, file, flags, outFlags);
    LogFile* f = logOf(file);
    std::memset(f, 0, sizeof *f);
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kLogFileSpace);
    f->gathered = new (std::nothrow) std::vector<unsigned char>();
    if (!f->gathered) return SQLITE_NOMEM;
    const int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite calls no method of a file whose open failed, so free here.
        if (f->real->pMethods) f->real->pMethods->xClose(f->real);
        delete f->gathered;
        f->gathered = nullptr;
        return rc;
    }
    f->base.pMethods = &kLogMethods;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) { return realVfs->xDelete(realVfs, name, syncDir); }
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs->xAccess(realVfs, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return realVfs->xDlOpen(realVfs, name); }
void vfsDlError(sqlite3_vfs*, int size, char* out) { realVfs->xDlError(realVfs, size, out); }
void (*vfsDlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) { return realVfs->xDlSym(realVfs, lib, symbol); }
void vfsDlClose(sqlite3_vfs*, void* lib) { realVfs->xDlClose(realVfs, lib); }
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return realVfs->xRandomness(realVfs, size, out); }
int vfsSleep(sqlite3_vfs*, int micros) { return realVfs->xSleep(realVfs, micros); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return realVfs->xCurrentTime(realVfs, out); }
int vfsGetLastError(sqlite3_vfs*, int size, char* out) { return realVfs->xGetLastError(realVfs, size, out); }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return realVfs->xCurrentTimeInt64(realVfs, out); }

sqlite3_vfs buildVfs() {
    realVfs = sqlite3_vfs_find(nullptr);
    sqlite3_vfs vfs{};
    vfs.iVersion = 2;
    vfs.szOsFile = static_cast<int>(kLogFileSpace) + realVfs->szOsFile;
    vfs.mxPathname = realVfs->mxPathname;
    vfs.zName = "lollan-wal-buffer";
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    return vfs;
}

}  // namespace

const char* walBufferVfs() {
    static sqlite3_vfs vfs = buildVfs();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

}  // namespace lollan::server
