// The intro clip's costs, to choose where decoding runs: on the game's thread a
// frame has about 16 ms for everything; what does not fit goes to a worker.
//   OpenToFirstPicture   file opened, decoder started, first picture converted
//   DecodeAndConvert     one picture decoded and converted to the texture's pixels
//   DecodeOnly           one picture decoded but skipped (a late one)
//   MainThreadFrame      what a game frame pays with the worker: the player's step
//                        taking the picture due, the upload when it changed, and the
//                        full-screen draw in the software renderer
#include <chrono>
#include <thread>

#include "BenchSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/RuntimeTexture.h"
#include "platform/desktop/video/AssetClipReader.h"
#include "platform/desktop/video/FfmpegClip.h"
#include "platform/desktop/video/FfmpegVideoBackend.h"
#include "platform/services/video/VideoPlayer.h"

namespace lollan {
namespace {

const std::filesystem::path kIntro = std::filesystem::path(LOLLAN_ASSET_DIR) / "video" / "intro.webm";

void OpenToFirstPicture(benchmark::State& state) {
    std::vector<std::uint32_t> px;
    for (auto _ : state) {
        FfmpegClip clip;
        std::string error;
        if (!clip.open(kIntro, error, clipReaderOf({}))) state.SkipWithError(error.c_str());
        double at = 0;
        clip.next(px, at);
        benchmark::DoNotOptimize(px.data());
    }
}
BENCHMARK(OpenToFirstPicture)->Unit(benchmark::kMillisecond);

// Whole passes through the clip's 150 pictures (key and in-between pictures alike);
// the counters give the mean and the slowest single picture.
void decodePass(benchmark::State& state, bool convert) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::uint32_t> px;
    std::int64_t pictures = 0;
    double total = 0, slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FfmpegClip clip;
        std::string error;
        clip.open(kIntro, error, clipReaderOf({}));
        state.ResumeTiming();
        double at = 0;
        for (;;) {
            const auto t0 = Clock::now();
            if (clip.next(px, at, [&](double) { return convert; }) != FfmpegClip::Result::Picture) break;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            total += ms;
            slowest = std::max(slowest, ms);
            ++pictures;
        }
    }
    state.counters["mean_ms"] = total / double(std::max<std::int64_t>(1, pictures));
    state.counters["slowest_ms"] = slowest;
}
void DecodeAndConvert(benchmark::State& state) { decodePass(state, true); }
void DecodeOnly(benchmark::State& state) { decodePass(state, false); }
BENCHMARK(DecodeAndConvert)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeOnly)->Unit(benchmark::kMillisecond);

// A 60 Hz frame of the intro playing: engine step (the player takes its picture) and
// the draw. The clip shows 30 pictures a second, so every other frame uploads one. The worker gets the real time a
// frame would leave it, outside the timing. Arg 1 with the draw, 0 the player's step alone.
void MainThreadFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    bench::SoftwareCanvas canvas;
    FfmpegVideoBackend video(clipReaderOf(AssetSource(LOLLAN_ASSET_DIR)), LOLLAN_ASSET_DIR);
    Engine engine;
    Node* screen = engine.scene().createRoot("rawImage");
    screen->setAnchors({0, 0}, {1, 1});
    screen->setSizeDelta({0, 0});
    auto* image = screen->addComponent<RawImage>();
    auto* player = screen->addComponent<VideoPlayer>(&video);
    player->clip = "video/intro.webm";
    player->Play();
    image->runtimeTexture = player->texture();
    while (!player->isPrepared()) {
        engine.step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::int64_t frames = 0;
    const auto uploadsBefore = canvas.renderer->stats().pictureUploads;
    for (auto _ : state) {
        if (!player->isPlaying()) {
            state.PauseTiming();
            player->Play();
            while (!player->isPrepared()) {
                engine.step(0);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            state.ResumeTiming();
        }
        engine.step(1.0 / 60);
        if (draw) {
            canvas.renderer->draw(engine.scene());
            SDL_RenderFlush(canvas.sdl);
        }
        ++frames;
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        state.ResumeTiming();
    }
    if (draw)
        state.counters["uploads_per_frame"] =
            double(canvas.renderer->stats().pictureUploads - uploadsBefore) / double(std::max<std::int64_t>(1, frames));
}
BENCHMARK(MainThreadFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(1);
BENCHMARK(MainThreadFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(0);

}  // namespace
}  // namespace lollan

int main(int argc, char** argv) {
    lollan::FfmpegClip::quietLibraries();
    return lollan::bench::runWithFonts(argc, argv);
}
