// The intro clip played for real into a RawImage under the engine and drawn by the
// scene renderer, glued the way an intro panel does it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/RuntimeTexture.h"
#include "platform/desktop/video/AssetClipReader.h"
#include "platform/desktop/video/FfmpegVideoBackend.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "platform/services/video/VideoPlayer.h"

namespace lollan {
namespace {

// What an intro panel does each frame: once the player has a picture, show it.
class ShowClip : public ComponentBase<ShowClip> {
public:
    VideoPlayer* player = nullptr;
    RawImage* image = nullptr;
    void update(float) override {
        if (player->hasPicture() && image->runtimeTexture != player->texture()) {
            image->runtimeTexture = player->texture();
            image->setColor(Color::white());
        }
    }
};

TEST(IntroClip, PlaysIntoARawImageAndOnToTheScreen) {
    FfmpegVideoBackend video(clipReaderOf(AssetSource(LOLLAN_ASSET_DIR)), LOLLAN_ASSET_DIR);
    NullAudioBackend audio;
    Engine engine;
    Node* panel = engine.scene().createRoot("Ca_StartMovie");
    panel->setActive(false);
    panel->setAnchors({0, 0}, {1, 1});
    panel->setSizeDelta({0, 0});
    Node* screen = panel->createChild("rawImage");
    screen->setAnchors({0, 0}, {1, 1});
    screen->setSizeDelta({0, 0});
    auto* image = screen->addComponent<RawImage>();
    image->setColor(Color::clear());  // nothing shows until the first picture
    auto* player = panel->addComponent<VideoPlayer>(&video, &audio);
    player->clip = "video/intro.webm";
    player->soundTrack = "video/intro.ogg";
    auto* glue = panel->addComponent<ShowClip>();
    glue->player = player;
    glue->image = image;
    int ends = 0;
    player->clipEnded.addListener([&](VideoPlayer&) { ++ends; });
    panel->setActive(true);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        SceneRenderer renderer(sdl, LOLLAN_ASSET_DIR);
        renderer.clearColor = Color::black();
        auto pixel = [&](int x, int yUp) {
            const Uint32 p = static_cast<const Uint32*>(surface->pixels)[(1279 - yUp) * (surface->pitch / 4) + x];
            return std::array<int, 3>{int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
        };
        // Two seconds in, in frames of game time with a moment of real time each,
        // as a game would give the decoder.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (player->time() < 2.0 && player->isPlaying() && std::chrono::steady_clock::now() < until) {
            engine.step(player->isPrepared() ? 1.0 / 60 : 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            renderer.draw(engine.scene());
        }
        ASSERT_TRUE(player->isPlaying());
        SDL_RenderFlush(sdl);
        EXPECT_EQ(image->runtimeTexture, player->texture());
        EXPECT_EQ(audio.playingVoices().size(), 1u) << "the sound track plays with the pictures";
        EXPECT_GT(renderer.stats().pictureUploads, 5u);
        EXPECT_LE(renderer.stats().pictureUploads, player->texture()->version());
        // The night sky fills the top of the screen; by now the letter tiles sit
        // on the wheel, cream on violet, at its top slot.
        const auto sky = pixel(40, 1240);
        EXPECT_GT(sky[2], sky[1]);
        EXPECT_LT(sky[0] + sky[1] + sky[2], 200);
        const auto tile = pixel(360 + 30, 400 + 158 + 30);  // beside the letter L
        EXPECT_GT(tile[0] + tile[1] + tile[2], 600) << tile[0] << "," << tile[1] << "," << tile[2];

        player->Stop();
        EXPECT_TRUE(audio.playingVoices().empty()) << "a skip silences the track";
        renderer.draw(engine.scene());
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace lollan
