#pragma once
// The reward panels as the game ships them: the real prefabs loaded under "Canvas" beside
// the shared ad component (on a scripted ad service), the toast and the reward popup,
// over a booted state with a fixed date and seeded draws.
#include <filesystem>

#include "economy/ads/RewardedAds.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "platform/services/ads/ScriptedAdService.h"
#include "rewards/DailySignIn.h"
#include "rewards/RandomRewardPanel.h"
#include "rewards/RewardMovie.h"
#include "rewards/RewardPopup.h"
#include "rewards/RewardsComponents.h"
#include "rewards/SpinWheelManager.h"
#include "rewards/SpinWheelPanel.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/ShellFixture.h"
#include "ui/UiComponents.h"
#include "ui/toast/Toast.h"

namespace lollan::testing {

// Made before the scene and gone after it: the ad component unsubscribes when it goes.
struct ScriptedAds {
    ScriptedAdService ads;
};

class RewardsFixture : protected ScriptedAds, public ShellFixture {
protected:
    RewardsFixture() {
        using T = SoundManager::SoundType;
        for (const char* id : {"changePos", "star3"}) {
            sound->soundInfos.push_back({id, "sounds/x.ogg", T::SoundEffect, false, 1.0f});
        }
        sound->soundInfos.push_back({"WheelDialy", "sounds/m.ogg", T::Music, false, 1.0f});
        registerCoreComponents(registry);
        registerUiComponents(registry);
        registerAdsComponents(registry, ads);
        registerRewardsComponents(registry);
        ads.loadOutcomes.assign(8, ScriptedAdService::LoadOutcome::Loaded);
        adHelp = load("Ca_AdsHelp")->getComponent<RewardedAds>();
        toast = load("Ca_Tips")->getComponent<Toast>();
        popup = load("Ca_PublicRewards")->getComponent<RewardPopup>();
        daily = load("Ca_Daily")->getComponent<DailySignIn>();
        wheel = load("Ca_SpinWheel")->getComponent<SpinWheelPanel>();
        bonus = load("Ca_RandomRewards")->getComponent<RandomRewardPanel>();
        // Above the panels as in the shipped scene: the popup, then the toast.
        popup->node()->setAsLastSibling();
        toast->node()->setAsLastSibling();
        step();
    }

    Node* load(const std::string& panel) {
        auto tree = loader.loadNode(std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes/panels" / (panel + ".json"),
                                    &engine.scene());
        return canvas->addChild(std::move(tree));
    }

    BaseInfo& info() { return session.baseInfo.get(); }
    nlohmann::json stored() { return storedSaveData()["BASEINFO"]; }

    // A tap on a button as the panels wire them (their one click handler).
    void tap(Node* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->path() << " is hidden";
        PointerEventData e;
        EventTrigger::of(*button).invoke(EventTriggerType::PointerClick, e);
    }
    void tap(Node* panel, const std::string& path) { tap(panel->find(path)); }

    static std::string textOf(Node* n) {
        auto* t = n ? n->getComponent<Text>() : nullptr;
        return t ? t->plainText() : "<no text>";
    }
    // The gift children of a display that are shown.
    static std::vector<std::string> shownGifts(Node* area) {
        std::vector<std::string> out;
        for (int i = 0; i < 7; ++i) {
            Node* c = area->findChild("gift" + std::to_string(i));
            if (c && c->activeSelf()) out.push_back(c->name());
        }
        return out;
    }

    ComponentRegistry registry;
    SceneLoader loader{registry};
    RewardedAds* adHelp = nullptr;
    Toast* toast = nullptr;
    RewardPopup* popup = nullptr;
    DailySignIn* daily = nullptr;
    SpinWheelPanel* wheel = nullptr;
    RandomRewardPanel* bonus = nullptr;
};

}  // namespace lollan::testing
