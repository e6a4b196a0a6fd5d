#pragma once
// The shipped store, VIP and cash-out panels on a booted game state: a headless engine
// with a silent sound manager, the shared ad component over a scripted ad service, the
// toast, a stand-in lives panel, and a purchase desk over a scripted purchase service.
// Requests to the game server go to a scripted HTTP client that answers at once (or
// holds the answer), so what was sent, and what was on disk when it was, can be read.
// restartGame() ends the run and starts a new one on the same data folder and store.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/CashOutPanel.h"
#include "economy/EconomyComponents.h"
#include "economy/PurchaseDesk.h"
#include "economy/StorePanel.h"
#include "economy/VipPanel.h"
#include "economy/ads/RewardedAds.h"
#include "net/GameServerApi.h"
#include "net/NetworkManager.h"
#include "net/UrlText.h"
#include "net/UserSync.h"
#include "platform/core/Engine.h"
#include "platform/core/Gradient.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/widgets/InputField.h"
#include "platform/core/widgets/Text.h"
#include "platform/services/ads/ScriptedAdService.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "platform/services/http/HttpClient.h"
#include "platform/services/purchases/ScriptedPurchaseService.h"
#include "state/StateFixture.h"
#include "support/StandInPanel.h"
#include "ui/SoundManager.h"
#include "ui/UiComponents.h"
#include "ui/toast/Toast.h"

namespace lollan::testing {

// Answers every request on the calling thread: 200 "ok" unless told otherwise.
class ScriptedHttp final : public HttpClient {
public:
    // Refused: a 400; Fail and Empty: a 200 with "fail" or no body.
    enum class Answer { Ok, ServerError, NoAnswer, Hold, Refused, Fail, Empty };

    // Played by the requests whose address holds `scripted` (every request when empty).
    std::deque<Answer> answers;
    std::string scripted;
    std::vector<std::string> urls;
    std::function<void(const std::string& url)> onSend;

    HttpOutcome perform(const HttpTransfer&) override { return {}; }
    void start(HttpTransfer t, Completion done) override {
        urls.push_back(t.url);
        if (onSend) onSend(t.url);
        Answer a = Answer::Ok;
        if (!answers.empty() && t.url.find(scripted) != std::string::npos) {
            a = answers.front();
            answers.pop_front();
        }
        if (a == Answer::Hold) {
            held_.push_back({std::move(t), std::move(done)});
            return;
        }
        answer(t, done, a);
    }
    // Ends the requests held so far with `a`.
    void release(Answer a) {
        auto held = std::move(held_);
        held_.clear();
        for (auto& [t, done] : held) answer(t, done, a);
    }
    std::size_t heldCount() const { return held_.size(); }

private:
    static void answer(HttpTransfer& t, Completion& done, Answer a) {
        if (a == Answer::Ok) {
            if (t.onResponse) t.onResponse(200, 2);
            if (t.onBody) t.onBody("ok");
            done({HttpOutcome::Kind::Completed, 200, 2, ""});
        } else if (a == Answer::Fail || a == Answer::Empty) {
            const std::string body = a == Answer::Fail ? "fail" : "";
            if (t.onResponse) t.onResponse(200, std::int64_t(body.size()));
            if (t.onBody && !body.empty()) t.onBody(body);
            done({HttpOutcome::Kind::Completed, 200, std::int64_t(body.size()), ""});
        } else if (a == Answer::ServerError || a == Answer::Refused) {
            const int status = a == Answer::Refused ? 400 : 500;
            if (t.onResponse) t.onResponse(status, -1);
            done({HttpOutcome::Kind::Stopped, status, -1, ""});
        } else {
            done({HttpOutcome::Kind::Failed, 0, -1, "timed out"});
        }
    }
    std::vector<std::pair<HttpTransfer, Completion>> held_;
};

class EconomyFixture : public StateFixture {
protected:
    struct Game {
        ComponentRegistry registry;
        std::unique_ptr<SceneLoader> loader;
        std::unique_ptr<PurchaseDesk> desk;
        Engine engine;
        StorePanel* store = nullptr;
        VipPanel* vip = nullptr;
        CashOutPanel* cash = nullptr;
        Toast* tips = nullptr;
    };

    EconomyFixture() {
        http = std::make_shared<ScriptedHttp>();
        network = std::make_unique<NetworkManager>(http);
        services.network = network.get();
        syncUserOnSave(session);
        startGame();
    }
    ~EconomyFixture() override {
        game.reset();
        services.network = nullptr;
    }

    // A new run of the game on the same data folder, store and network.
    void restartGame() {
        game.reset();
        prefs.reset();
        startGame();
    }

    void startGame() {
        boot();
        game = std::make_unique<Game>();
        Game& g = *game;
        Engine::Services engineServices;
        engineServices.clock = &clock;
        engineServices.random = &random;
        engineServices.prefs = prefs.get();
        g.engine.setServices(engineServices);
        wire(g.engine.scene());
        auto manager = std::make_unique<SoundManager>(&audio);
        using T = SoundManager::SoundType;
        for (const char* id : {"linkFail", "btnClick", "back", "souyin"}) {
            manager->soundInfos.push_back({id, "sounds/x.ogg", T::SoundEffect, false, 1.0f});
        }
        for (const char* id : {"theme5", "shop"})
            manager->soundInfos.push_back({id, "sounds/m.ogg", T::Music, false, 1.0f});
        g.engine.scene().createRoot("SoundManager")->addComponent(std::move(manager));

        registerCoreComponents(g.registry);
        g.registry.add<Gradient>("Gradient");
        registerUiComponents(g.registry);
        registerAdsComponents(g.registry, ads);
        g.desk = std::make_unique<PurchaseDesk>(purchases);
        registerEconomyComponents(g.registry, *g.desk);
        registerStandInPanel(g.registry, "Ca_RecoverLife");
        g.loader = std::make_unique<SceneLoader>(g.registry);
        const auto doc = nlohmann::json::parse(R"({"roots":[{"name":"Canvas","anchorMin":[0,0],"anchorMax":[1,1],
            "sizeDelta":[0,0],"children":[{"prefab":"panels/Ca_AdsHelp.json"},{"prefab":"panels/Ca_Store.json"},
            {"prefab":"panels/Ca_VIP.json"},{"prefab":"panels/Ca_Cash.json"},
            {"name":"Ca_RecoverLife","active":false,"components":[{"class":"Ca_RecoverLife"}]},
            {"prefab":"panels/Ca_Tips.json"}]}]})");
        g.loader->loadInto(g.engine.scene(), doc, std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes");
        Node* canvas = g.engine.scene().findRoot("Canvas");
        g.store = canvas->findChild("Ca_Store")->getComponent<StorePanel>();
        g.vip = canvas->findChild("Ca_VIP")->getComponent<VipPanel>();
        g.cash = canvas->findChild("Ca_Cash")->getComponent<CashOutPanel>();
        g.tips = canvas->findChild("Ca_Tips")->getComponent<Toast>();
        session.registerAllPanels(g.engine.scene());
        step();
        startEconomy(g.engine.scene(), *g.desk);
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game->engine.step(Engine::kFixedStep);
    }
    void seconds(double s) { step(int(s * 60 + 0.5)); }

    Node* node(const std::string& path) {
        Node* n = game->engine.scene().findPath(path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    void show(const std::string& panel) {
        node("Canvas/" + panel)->setActive(true);
        step();
    }
    // A tap on the node's centre, which must land on it.
    void tap(const std::string& path) {
        Node* n = node(path);
        ASSERT_TRUE(n->activeInHierarchy()) << path;
        const Vec2 at = n->localToScreen(n->localRect().center());
        Node* hit = game->engine.input().raycast(at);
        ASSERT_TRUE(hit && (hit == n || hit->isDescendantOf(n)))
            << path << " is covered by " << (hit ? hit->path() : "nothing");
        game->engine.input().pointerDown(at, 0);
        step();
        game->engine.input().pointerUp(at, 0);
        step();
    }
    std::string text(const std::string& path) { return node(path)->getComponent<Text>()->plainText(); }

    BaseInfo& player() { return session.baseInfo; }
    SoundManager* soundManager() { return soundOf(*game->store); }
    nlohmann::json storedPlayer() { return storedSaveData()["BASEINFO"]; }

    // The payloads sent to one endpoint, decoded.
    std::vector<nlohmann::json> sent(std::string_view path) {
        std::vector<nlohmann::json> out;
        for (const auto& url : http->urls) {
            const auto at = url.find(path);
            if (at != std::string::npos)
                out.push_back(nlohmann::json::parse(percentDecode(url.substr(at + path.size()))));
        }
        return out;
    }
    std::vector<nlohmann::json> orders() { return sent(ORDER_PATH); }
    std::vector<nlohmann::json> cashOuts() { return sent(CASH_OUT_PATH); }

    std::vector<Toast::Shown> toasts() { return game->tips->shown(); }
    std::vector<std::string> soundsStarted() {
        std::vector<std::string> out;
        for (const auto& r : audio.takeStarted()) out.push_back(r.request.label);
        return out;
    }

    NullAudioBackend audio{0.5};
    ScriptedAdService ads;
    ScriptedPurchaseService purchases;
    std::shared_ptr<ScriptedHttp> http;
    std::unique_ptr<NetworkManager> network;
    std::unique_ptr<Game> game;
};

}  // namespace lollan::testing
