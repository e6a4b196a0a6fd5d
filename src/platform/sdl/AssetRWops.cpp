/*
 * Serves an asset held whole in memory through SDL's stream callbacks. openAssetRWops reads the
 * bytes into a heap block and hangs it on the stream's hidden.unknown.data1, where the callbacks
 * find it again. The position stays between 0 and the size, which reading relies on. Closing frees
 * both the block and the stream, so neither may be used afterwards.
 */
#include "platform/sdl/AssetRWops.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace lollan {

namespace {

struct AssetBytes {
    std::string bytes;
    Sint64 at = 0;
};

AssetBytes& bytesOf(SDL_RWops* rw) { return *static_cast<AssetBytes*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL assetSize(SDL_RWops* rw) { return Sint64(bytesOf(rw).bytes.size()); }

Sint64 SDLCALL assetSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    AssetBytes& a = bytesOf(rw);
    const Sint64 size = Sint64(a.bytes.size());
    Sint64 to = offset;
    if (whence == RW_SEEK_CUR) to += a.at;
    else if (whence == RW_SEEK_END) to += size;
    else if (whence != RW_SEEK_SET) return SDL_SetError("asset stream: unknown seek origin");
    if (to < 0) return SDL_SetError("asset stream: seek before the start");
    // A seek past the end stops at the end: in a 100 byte asset, 150 becomes 100. assetRead
    // subtracts the position from an unsigned size, so a larger one would wrap round.
    a.at = std::min(to, size);
    return a.at;
}

size_t SDLCALL assetRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    AssetBytes& a = bytesOf(rw);
    if (size == 0 || count == 0) return 0;
    const std::size_t left = a.bytes.size() - std::size_t(a.at);
    // Only whole items are copied: with 10 bytes left and a size of 4, two items go out and 2
    // bytes stay. Dividing first keeps size * count from overflowing.
    const std::size_t whole = std::min(count, left / size);
    std::memcpy(out, a.bytes.data() + a.at, whole * size);
    a.at += Sint64(whole * size);
    return whole;
}

size_t SDLCALL assetWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("asset stream: assets are read-only");
    return 0;
}

int SDLCALL assetClose(SDL_RWops* rw) {
    delete static_cast<AssetBytes*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

SDL_RWops* openAssetRWops(const AssetSource& assets, const std::filesystem::path& path, std::size_t maxBytes) {
    auto read = assets.read(path, maxBytes);
    if (!read) return nullptr;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = assetSize;
    rw->seek = assetSeek;
    rw->read = assetRead;
    rw->write = assetWrite;
    rw->close = assetClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new AssetBytes{std::move(*read), 0};
    return rw;
}

}  // namespace lollan
