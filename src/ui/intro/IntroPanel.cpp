#include "ui/intro/IntroPanel.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/Image.h"
#include "platform/services/video/VideoPlayer.h"
#include "state/Develop.h"
#include "ui/SoundManager.h"
#include "ui/intro/MainScreenEntry.h"

namespace lollan {
namespace {
constexpr const char* kIntroMusic = "theme1";
}

const ComponentFields<IntroPanel>& IntroPanel::fields() {
    static const ComponentFields<IntroPanel> list([](auto& f) {
        f.node("skipBtn", &IntroPanel::skipBtn);
        f.component("videoPlayer", &IntroPanel::videoPlayer);
        f.component("rawImage", &IntroPanel::rawImage);
    });
    return list;
}

void IntroPanel::start() {
    if (skipBtn) Develop::AddEventTrigger(*skipBtn, [this] { skip(); });
    SoundManager* sound = soundOf(*this);
    if (videoPlayer) {
        videoPlayer->clipEnded.addListener(life_.guard([this](VideoPlayer&) { clipEndedStep(); }));
        // The clip's own sound track is an effect: it keeps quiet when effects are off.
        if (sound) videoPlayer->muted = !sound->IsSoundEffectsOn;
    }
    if (sound) {
        musicBefore_ = sound->curPlayMusicID;
        sound->PlayMusic(kIntroMusic);
    }
}

void IntroPanel::update(float) {
    if (!videoPlayer || !rawImage || !videoPlayer->hasPicture()) return;
    if (rawImage->runtimeTexture != videoPlayer->texture()) {
        rawImage->runtimeTexture = videoPlayer->texture();
        rawImage->setColor(Color::white());
    }
}

void IntroPanel::skip() {
    if (finished_) return;
    endStep();
    playBack();
}

void IntroPanel::endStep() {
    if (finished_) return;
    finished_ = true;
    // Stopped before anything else, so its end can never follow the skip.
    if (videoPlayer) videoPlayer->Stop();
    logOf(*this).info("开始动画播放结束!");
    hideSelf();
    enterMainScreen(*this, dailyDue(record(), sessionOf(*this).clock().now()));
    giveMusicBack();
}

void IntroPanel::clipEndedStep() {
    if (finished_) return;
    finished_ = true;
    logOf(*this).info("视频播放完成!!!");
    // A day already claimed has nothing to show: the panel would only refuse.
    enterMainScreen(*this, dailyDue(record(), sessionOf(*this).clock().now()));
    if (skipBtn) skipBtn->setActive(false);
    // The last picture stays, under every other panel.
    if (node()) node()->setAsFirstSibling();
    giveMusicBack();
}

void IntroPanel::giveMusicBack() {
    SoundManager* sound = soundOf(*this);
    if (!sound || musicBefore_.empty() || musicBefore_ == kIntroMusic) return;
    // Menus shown now start their own music; only menus that were already up leave "theme1" on.
    if (sound->curPlayMusicID == kIntroMusic) sound->PlayMusic(musicBefore_);
}

}  // namespace lollan
