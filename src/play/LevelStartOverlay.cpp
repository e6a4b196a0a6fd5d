/*
 * Fills in the overlay's two texts and reacts to the events of its animation. The land's name is
 * set when data is handed in and again on each show, while the level's name waits for the
 * "startMovie" event. The last event, "gameStartMovieEnd", is what hides the panel, so an
 * animation that never sends it leaves the overlay up.
 */
#include "play/LevelStartOverlay.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Text.h"
#include "play/LandTheme.h"
#include "ui/SoundManager.h"

namespace lollan {

const ComponentFields<LevelStartOverlay>& LevelStartOverlay::fields() {
    static const ComponentFields<LevelStartOverlay> list([](auto& f) {
        f.component("lvText", &LevelStartOverlay::lvText);
        f.component("landName", &LevelStartOverlay::landName);
    });
    return list;
}

void LevelStartOverlay::setLandName() {
    // May run before a record has been handed in; the text is then left as it was.
    if (!landName || !curBaseInfo) return;
    const int theme = curBaseInfo->theme;
    landName->setText(Session::isLand(theme) ? LandTheme::landName[std::size_t(theme)] : "");
}

void LevelStartOverlay::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    setLandName();
}

void LevelStartOverlay::onShow() {
    PanelBase::onShow();
    setLandName();
}

void LevelStartOverlay::startMovie() {
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    // With no current level the text is just "WORD " with nothing after it.
    if (lvText) lvText->setText("WORD " + (level ? level->LvName : std::string()));
}

void LevelStartOverlay::playReadyGo() {
    if (SoundManager* sound = soundOf(*this)) sound->PlaySound("readygo", true);
}

void LevelStartOverlay::gameStartMovieEnd() {
    logOf(*this).info("游戏开始动画结束");
    hideSelf();
}

void LevelStartOverlay::onAnimationEvent(const std::string& name) {
    if (name == "startMovie") startMovie();
    else if (name == "playReadyGo") playReadyGo();
    else if (name == "gameStartMovieEnd") gameStartMovieEnd();
}

}  // namespace lollan
