/*
 * Fills in the level and land captions of the level's opening animation and reacts to its named
 * events. The land name is set when the record arrives and again on each show; the events then set
 * the level caption, play the ready sound and finally hide the panel.
 */
#include "play/Ca_GameStartMovie.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/widgets/Text.h"
#include "play/Ca_GameTheme.h"
#include "ui/SoundManager.h"

namespace lollan {

const ComponentFields<Ca_GameStartMovie>& Ca_GameStartMovie::fields() {
    static const ComponentFields<Ca_GameStartMovie> list([](auto& f) {
        f.component("lvText", &Ca_GameStartMovie::lvText);
        f.component("landName", &Ca_GameStartMovie::landName);
    });
    return list;
}

void Ca_GameStartMovie::setLandName() {
    if (!landName || !_baseInfo) return;
    const int theme = _baseInfo->theme;
    // The range check comes first because the theme indexes a fixed array; a theme that is no land
    // gives an empty caption.
    landName->setText(Session::isLand(theme) ? Ca_GameTheme::landName[std::size_t(theme)] : "");
}

void Ca_GameStartMovie::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    // Only the address is kept, so the record must outlive this panel's use of it.
    _baseInfo = &baseInfo;
    setLandName();
}

void Ca_GameStartMovie::onShow() {
    Ca_BaseUI::onShow();
    // Read again, since the theme may have changed after the record was handed over.
    setLandName();
}

void Ca_GameStartMovie::startMovie() {
    const BaseLvInfo* level = sessionOf(*this).curPlayingLvInfo;
    if (lvText) lvText->setText("WORD " + (level ? level->LvName : std::string()));
}

void Ca_GameStartMovie::playReadyGo() {
    if (SoundManager* sound = soundOf(*this)) sound->PlaySound("readygo", true);
}

void Ca_GameStartMovie::gameStartMovieEnd() {
    Log::info("游戏开始动画结束");
    hideSelf();
}

void Ca_GameStartMovie::onAnimationEvent(const std::string& name) {
    // A name that matches none of the three is ignored.
    if (name == "startMovie") startMovie();
    else if (name == "playReadyGo") playReadyGo();
    else if (name == "gameStartMovieEnd") gameStartMovieEnd();
}

}  // namespace lollan
