/*
 * Simulates rewarded ads and a banner with engine timers and two scene nodes. A rewarded ad passes
 * from initializeSdk() through loadRewardedAd() and startLoad() to showRewardedAd() and tick(),
 * with flags such as sdkUp_, loading_, ready_ and showing_ holding the stage reached. The close
 * button and the script commands end it through closeShowing(), finishShowing() or failShowing().
 * The nodes are only the picture: when one is gone its drawing is skipped and the signals still go
 * out. Callbacks handed to timers and nodes check life_ before they touch the service.
 */
#include "platform/desktop/ads/DesktopAdService.h"

#include "platform/core/Automation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"

namespace lollan {
namespace {

constexpr const char* kSdkTimer = "test_ad_sdk_start";
constexpr const char* kLoadTimer = "test_ad_load";
constexpr const char* kCountdownTimer = "test_ad_countdown";

// Sits on the overlay's root: the script commands that answer the showing ad.
class TestAdControls : public ComponentBase<TestAdControls>, public IAutomationProvider {
public:
    std::function<bool(const std::string&)> answer;  // guarded by the service's life

    void registerAutomation(AutomationRegistry& r) override {
        r.addCommand("ad", [this](const nlohmann::json& arg, AutomationDriver& driver) {
            // An argument that is not a string is written out as JSON, so the error can quote it:
            // 5 ends in "not 5".
            const std::string what = arg.is_string() ? arg.get<std::string>() : arg.dump();
            if (what != "finish" && what != "close" && what != "fail") {
                throw AutomationError("ad needs \"finish\", \"close\" or \"fail\", not " + what);
            }
            if (!answer || !answer(what)) throw AutomationError("no ad is showing");
            driver.runFrames(1);
        });
    }
};

}  // namespace

DesktopAdService::DesktopAdService(Engine& engine, Log& log, SceneLoader& loader, std::filesystem::path sceneDir,
                                   Options options)
    : engine_(engine), log_(log), loader_(loader), sceneDir_(std::move(sceneDir)), options_(options) {}

AdInfo DesktopAdService::info() const { return AdInfo{unit_, "Test ads (no advertiser)", "", 0.0}; }

void DesktopAdService::ensureScene() {
    if (sceneTried_) return;
    // Set before loading, so a failed attempt is logged once and not repeated by every later call.
    sceneTried_ = true;
    try {
        auto overlay = loader_.loadNode(sceneDir_ / "TestAd.json", &engine_.scene());
        auto banner = loader_.loadNode(sceneDir_ / "TestBanner.json", &engine_.scene());
        overlay->setActive(false);
        banner->setActive(false);
        auto* controls = overlay->addComponent<TestAdControls>();
        // The overlay can outlive the service, so the token is checked before anything reaches
        // through this. The command has already limited the words to three, which leaves "fail"
        // for the last return.
        controls->answer = [this, alive = life_.watch()](const std::string& what) {
            if (alive.expired()) return false;
            if (what == "finish") return finishShowing();
            if (what == "close") return closeShowing();
            return failShowing();
        };
        if (Node* close = overlay->findDescendant(nodes::sheetClose)) {
            if (auto* button = close->getComponent<Button>()) {
                button->onClick.addListener(life_.guard([this] { closeShowing(); }));
            }
        }
        // Reached only when both files have loaded and been set up; an exception before this point
        // leaves both references unset.
        banner_ = engine_.scene().addRoot(std::move(banner));
        overlay_ = engine_.scene().addRoot(std::move(overlay));
    } catch (const std::exception& e) {
        // Still a working service: events flow, only the pictures are missing.
        log_.error(std::string("test ads: ") + e.what());
    }
}

void DesktopAdService::initializeSdk() {
    ensureScene();
    // Repeated calls do nothing while the start is pending or once it is done.
    if (sdkUp_ || sdkStarting_) return;
    sdkStarting_ = true;
    if (!sdkKeySet_) log_.info("test ads: no SDK key set; the desktop simulation does not need one");
    engine_.timers().startOnce(kSdkTimer, options_.sdkStartSeconds, life_.guard([this] {
        sdkStarting_ = false;
        sdkUp_ = true;
        log_.info("test ads: SDK started (desktop simulation, no advertiser)");
        // The waiting load starts before the signal goes out, so a listener that calls
        // loadRewardedAd() finds loading_ set and does not start a second one.
        if (loadWaiting_) {
            loadWaiting_ = false;
            startLoad();
        }
        onSdkInitialized.invoke();
    }));
}

void DesktopAdService::loadRewardedAd(const std::string& adUnitId) {
    ensureScene();
    // There is one ad slot for all units: the id asked for last is the one a pending or ready ad
    // answers to.
    unit_ = adUnitId;
    if (ready_ || loading_) return;
    if (!sdkUp_) {
        loadWaiting_ = true;
        return;
    }
    startLoad();
}

void DesktopAdService::startLoad() {
    loading_ = true;
    engine_.timers().startOnce(kLoadTimer, options_.readySeconds, life_.guard([this] {
        // Cleared before either signal, so a listener told of a failure can ask for the next load
        // straight away.
        loading_ = false;
        if (options_.failLoads) {
            onRewardedAdLoadFailed.invoke(unit_, AdErrorInfo{204, "test ads: loading is switched off (adsFailLoad)"});
            return;
        }
        ready_ = true;
        onRewardedAdLoaded.invoke(unit_, info());
    }));
}

bool DesktopAdService::isRewardedAdReady(const std::string& adUnitId) const {
    // A new ad may finish loading while another is on screen; it counts as ready only once that
    // one has ended.
    return ready_ && !showing_ && adUnitId == unit_;
}

void DesktopAdService::showRewardedAd(const std::string& adUnitId) {
    ensureScene();
    // A second show during a running ad is reported as failed under the id passed in and leaves
    // the running one alone.
    if (showing_ || !isRewardedAdReady(adUnitId)) {
        onRewardedAdDisplayFailed.invoke(adUnitId, AdErrorInfo{-24, "test ads: no ad is ready"}, info());
        return;
    }
    // The ad is used up even if its display then fails, so another show needs another load.
    ready_ = false;
    if (options_.failDisplay) {
        onRewardedAdDisplayFailed.invoke(
            adUnitId, AdErrorInfo{-23, "test ads: display is switched off (adsFailDisplay)"}, info());
        return;
    }
    showing_ = true;
    rewarded_ = false;
    secondsLeft_ = options_.adSeconds;
    if (Node* o = overlay_.get()) {
        o->setAsLastSibling();  // above anything added since
        o->setActive(true);
    }
    setTexts();
    engine_.timers().start(kCountdownTimer, 1.0, life_.guard([this] { tick(); }));
    onRewardedAdDisplayed.invoke(unit_, info());
}

void DesktopAdService::tick() {
    if (!showing_ || rewarded_) return;
    // With adSeconds at 5, four ticks leave 4, 3, 2 and 1, and the fifth reaches 0 and earns the
    // reward. The overlay then stays up until it is closed.
    if (--secondsLeft_ > 0) {
        setTexts();
        return;
    }
    engine_.timers().cancel(kCountdownTimer);
    rewarded_ = true;
    setTexts();
    onRewardedAdReceivedReward.invoke(unit_, AdReward{"test reward", 1}, info());
}

// Writes both labels from rewarded_ and secondsLeft_, so callers update those first.
void DesktopAdService::setTexts() {
    Node* o = overlay_.get();
    if (!o) return;
    if (Node* status = o->findDescendant(nodes::sheetStatus)) {
        if (auto* t = status->getComponent<Text>()) {
            t->setText(rewarded_ ? "Reward earned! Close to go on."
                                 : "Reward in " + std::to_string(secondsLeft_) + " s");
        }
    }
    if (Node* label = o->find(nodes::sheetCloseLabel)) {
        if (auto* t = label->getComponent<Text>()) t->setText(rewarded_ ? "Close" : "Close (no reward)");
    }
}

void DesktopAdService::hideOverlay() {
    engine_.timers().cancel(kCountdownTimer);
    if (Node* o = overlay_.get()) o->setActive(false);
}

bool DesktopAdService::finishShowing() {
    if (!showing_) return false;
    if (!rewarded_) {
        // One second left makes this single tick take the ordinary reward path, so the signal is
        // the same as after a full countdown.
        secondsLeft_ = 1;
        tick();
    }
    return closeShowing();
}

bool DesktopAdService::closeShowing() {
    if (!showing_) return false;
    // Cleared before the signal, so a second close, even from inside a listener, returns false and
    // hidden is sent once per ad.
    showing_ = false;
    hideOverlay();
    onRewardedAdHidden.invoke(unit_, info());
    return true;
}

bool DesktopAdService::failShowing() {
    if (!showing_) return false;
    showing_ = false;
    hideOverlay();
    onRewardedAdDisplayFailed.invoke(unit_, AdErrorInfo{-23, "test ads: the showing ad failed"}, info());
    return true;
}

void DesktopAdService::createBanner(const std::string& adUnitId, BannerPosition) {
    ensureScene();
    // Only the id is remembered, since ensureScene() has already loaded the strip. showBanner()
    // and hideBanner() ignore other ids.
    bannerUnit_ = adUnitId;
}

void DesktopAdService::setBannerBackgroundColor(const std::string&, const Color& color) {
    // The root is the banner's background; the labelled strip is drawn above it.
    if (Node* b = banner_.get()) {
        if (auto* image = b->getComponent<Image>()) image->setColor(color);
    }
}

void DesktopAdService::showBanner(const std::string& adUnitId) {
    if (adUnitId != bannerUnit_) return;
    if (Node* b = banner_.get()) b->setActive(true);
}

void DesktopAdService::hideBanner(const std::string& adUnitId) {
    if (adUnitId != bannerUnit_) return;
    if (Node* b = banner_.get()) b->setActive(false);
}

}  // namespace lollan
