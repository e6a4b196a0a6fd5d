/*
 * Plays an intro clip with its own music and hands over to the main screen. start() hooks up the
 * two possible ends, the skip button and the clip's clipEnded event, and update() passes the
 * video's texture to rawImage. Whichever end comes first sets finished_, which turns the other
 * into a no-op; both end in giveMusicBack().
 */
#include "ui/intro/Ca_StartMovie.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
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

void Ca_StartMovie::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    // Keeps the address, not a copy, so baseInfo must outlive this panel's use of it.
    curBaseInfo = &baseInfo;
}

const ComponentFields<Ca_StartMovie>& Ca_StartMovie::fields() {
    static const ComponentFields<Ca_StartMovie> list([](auto& f) {
        f.node("skipBtn", &Ca_StartMovie::skipBtn);
        f.component("videoPlayer", &Ca_StartMovie::videoPlayer);
        f.component("rawImage", &Ca_StartMovie::rawImage);
    });
    return list;
}

// Falls back to the session's record when initEnterData has not run.
BaseInfo& Ca_StartMovie::record() { return curBaseInfo ? *curBaseInfo : sessionOf(*this).baseInfo.get(); }

void Ca_StartMovie::start() {
    if (skipBtn) Develop::AddEventTrigger(*skipBtn, [this] { skip(); });
    SoundManager* sound = soundOf(*this);
    if (videoPlayer) {
        videoPlayer->clipEnded.addListener(life_.guard([this](VideoPlayer&) { clipEndedStep(); }));
        // The clip's own sound track is an effect: it keeps quiet when effects are off.
        if (sound) videoPlayer->muted = !sound->IsSoundEffectsOn;
    }
    if (sound) {
        // Read before PlayMusic, while it still names the track that giveMusicBack() may have to
        // restore.
        musicBefore_ = sound->curPlayMusicID;
        sound->PlayMusic(kIntroMusic);
    }
}

void Ca_StartMovie::update(float) {
    if (!videoPlayer || !rawImage || !videoPlayer->hasPicture()) return;
    // Acts when the texture changes, not every frame; rawImage keeps its earlier colour until
    // there is a picture.
    if (rawImage->runtimeTexture != videoPlayer->texture()) {
        rawImage->runtimeTexture = videoPlayer->texture();
        rawImage->setColor(Color::white());
    }
}

void Ca_StartMovie::skip() {
    if (finished_) return;
    endStep();
    playBack();
}

void Ca_StartMovie::endStep() {
    if (finished_) return;
    // Set before Stop(), so a clipEnded raised from inside it would return at once.
    finished_ = true;
    // Stopped before anything else, so its end can never follow the skip.
    if (videoPlayer) videoPlayer->Stop();
    Log::info("开始动画播放结束!");
    hideSelf();
    enterMainScreen(*this, dailyDue(record(), sessionOf(*this).clock().now()));
    // Comes after enterMainScreen, because a menu shown there may have started its own track,
    // which must then stay.
    giveMusicBack();
}

void Ca_StartMovie::clipEndedStep() {
    if (finished_) return;
    finished_ = true;
    Log::info("视频播放完成!!!");
    enterMainScreen(*this, true);
    if (skipBtn) skipBtn->setActive(false);
    // The last picture stays, under every other panel.
    if (node()) node()->setAsFirstSibling();
    giveMusicBack();
}

void Ca_StartMovie::giveMusicBack() {
    SoundManager* sound = soundOf(*this);
    // An empty musicBefore_ means there is no earlier track to return to.
    if (!sound || musicBefore_.empty() || musicBefore_ == kIntroMusic) return;
    // Menus shown now start their own music; only menus that were already up leave "theme1" on.
    if (sound->curPlayMusicID == kIntroMusic) sound->PlayMusic(musicBefore_);
}

}  // namespace lollan
