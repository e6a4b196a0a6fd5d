#pragma once
// SDL streaming textures for the run-time pictures of RawImages (video frames).
// A picture is uploaded when its version moves on, never again while it stands
// still; textures of pictures that no longer exist are freed at the end of a frame.
#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace lollan {

class RuntimeTexture;

class StreamingTextures {
public:
    explicit StreamingTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StreamingTextures();
    StreamingTextures(const StreamingTextures&) = delete;
    StreamingTextures& operator=(const StreamingTextures&) = delete;

    // The texture showing `picture` as it is now; null while it has no picture.
    SDL_Texture* get(const std::shared_ptr<const RuntimeTexture>& picture);
    // Frees what belongs to pictures gone since.
    void endFrame();

    std::uint64_t uploads() const { return uploads_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const RuntimeTexture> picture;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t version = 0;
    };
    SDL_Renderer* renderer_;
    // Keyed by the picture's address, which its weak pointer tells apart from a later
    // picture at the same address.
    std::unordered_map<const RuntimeTexture*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace lollan
