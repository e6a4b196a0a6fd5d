/*
 * Shows the player's land, lives and diamonds and leads from there to the level panel. The
 * references come from the scene file through configure; start hooks the PLAY button to onPlay,
 * and onShow refreshes all values from PublicLollan::baseInfo. onShow also starts the button's
 * pulse, which onHide stops again together with the notice timer. Widgets are checked before use,
 * so a scene may leave any of them out.
 */
#include "app/HomeScreen.h"

#include "platform/core/Log.h"
#include "platform/core/anim/TweenRunner.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/scene/CloneMap.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/time/TimerService.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "state/PublicLollan.h"
#include "ui/SoundManager.h"

namespace lollan {
namespace {

// The keys under which the timers are started; onHide cancels by the same keys.
constexpr const char* kPulseTimer = "home_play_pulse";
constexpr const char* kNoticeTimer = "home_notice";

}  // namespace

void HomeScreen::configure(ComponentSettings& s) {
    s.readComponent("play", play);
    s.readComponent("background", background);
    s.readComponent("landName", landName);
    s.readComponent("lives", lives);
    s.readComponent("diamonds", diamonds);
    s.readNode("notice", notice);
    s.read("playTarget", playTarget);
    s.read("noticeSeconds", noticeSeconds);
}

// Points the references at the matching nodes of a copy when this screen is cloned. A new
// reference field has to be added both here and in configure, or the copy would go on driving the
// original's widget.
void HomeScreen::remapReferences(const CloneMap& map) {
    map.remap(play);
    map.remap(background);
    map.remap(landName);
    map.remap(lives);
    map.remap(diamonds);
    map.remap(notice);
}

// A theme outside 0 to 4 falls back to the first name, in step with the background chosen in
// onShow.
const char* HomeScreen::landTitle(int theme) {
    static const char* names[] = {"DARK LAND", "MAGIC LAND", "MAGMA LAND", "SWEET LAND", "RAINBOW LAND"};
    return (theme >= 0 && theme < 5) ? names[theme] : names[0];
}

void HomeScreen::start() {
    if (play) play->onClick.addListener([this] { onPlay(); });
}

void HomeScreen::onShow() {
    const int theme = PublicLollan::baseInfo->theme;
    // Themes count from 0 and background files from 1: theme 2 shows "bigBg/3" under the title
    // "MAGMA LAND", and theme 7 falls back to land 1.
    const int land = (theme >= 0 && theme < 5) ? theme + 1 : 1;
    if (background) background->sprite = "bigBg/" + std::to_string(land);
    if (landName) landName->setText(landTitle(theme));
    if (lives) lives->setText("\u2665 " + std::to_string(PublicLollan::baseInfo->hp));
    if (diamonds) diamonds->setText("\u25C6 " + std::to_string(PublicLollan::baseInfo->diamond));
    // onHide cancels the timer that would close the notice, so one left open has to be closed
    // here.
    if (notice) notice->setActive(false);
    // The land's menu music, as the mode menu plays it; no track above land 4.
    if (SoundManager* sound = SoundManager::Instance(); sound && theme >= 0 && theme <= 4)
        sound->PlayMusic("theme" + std::to_string(theme + 1));
    // A slow breath on the PLAY button draws the eye without nagging.
    if (play) {
        Node* button = play->node();
        TweenRunner* tweens = context().tweens;
        if (tweens && context().timers) {
            // The callbacks hold a NodeRef instead of the bare pointer, since the button may be
            // gone by the time they run. Growing for 0.35 s and shrinking for 0.45 s takes 0.8 s,
            // well inside the 2.4 s interval.
            context().timers->start(kPulseTimer, 2.4, [tweens, ref = NodeRef(button)] {
                Node* n = ref.get();
                if (!n) return;
                tweens->scale(*n, 1.0f, 1.06f, 0.35f)->setEase(Easing::easeOut()).setOnComplete([tweens, ref] {
                    if (Node* m = ref.get()) tweens->scale(*m, 1.06f, 1.0f, 0.45f)->setEase(Easing::easeIn());
                });
            });
        }
    }
}

void HomeScreen::onHide() {
    if (Scene* s = scene(); s && s->context().timers) {
        s->context().timers->cancel(kPulseTimer);
        s->context().timers->cancel(kNoticeTimer);
    }
    if (play && scene() && scene()->context().tweens) {
        // The tweens go first, then the scale is reset: a pulse cut short would leave the button
        // anywhere up to 1.06, and a tween still running would overwrite the 1.0.
        scene()->context().tweens->cancelAll(*play->node());
        play->node()->setScale(1.0f);
    }
}

void HomeScreen::onPlay() {
    // Hook: the puzzle screen's prefab brings the panel named playTarget under Canvas;
    // its own show step starts the level.
    Node* canvas = node()->parent();
    Node* target = canvas ? canvas->findChild(playTarget) : nullptr;
    // Should playTarget name this very screen, showing it and then hiding it would leave nothing
    // on view, so that case takes the notice path.
    if (target && target != node()) {
        target->setActive(true);
        node()->setActive(false);
        // The level screen's music, until the level screen itself plays it.
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic("Gaming");
    } else {
        Log::info("home: no \"" + playTarget + "\" panel yet");
        if (notice) {
            notice->setActive(true);
            if (context().timers) {
                context().timers->startOnce(kNoticeTimer, noticeSeconds, [ref = NodeRef(notice)] {
                    if (Node* n = ref.get()) n->setActive(false);
                });
            }
        }
    }
    // Runs on both paths, so the button clicks even when no panel opens.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("btnClick", false);
}

}  // namespace lollan
