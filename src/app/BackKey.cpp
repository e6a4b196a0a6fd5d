#include "app/BackKey.h"

#include <array>
#include <string_view>
#include <vector>

#include "economy/ads/RewardedAds.h"
#include "platform/core/Log.h"
#include "platform/core/input/InputRouter.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "play/LevelScreen.h"
#include "ui/toast/Toast.h"

namespace lollan {
namespace {

constexpr char kQuitPanel[] = "Ca_QuitGame";
constexpr char kAds[] = "Ca_AdsHelp";

struct PanelBack {
    std::string_view panel;
    // The buttons Back presses, the first one shown wins; none: Back is ignored.
    std::vector<std::string_view> buttons;
};

// The panels under "Canvas" and their back or close buttons. A panel not listed is
// asked for a shown "backBtn" or "closeBtn" of its own.
const std::vector<PanelBack>& panelButtons() {
    static const std::vector<PanelBack> table = {
        {"Ca_StartMovie", {"skipBtn"}},
        {"Ca_Accept", {}},
        {"Ca_SetName", {}},
        {nodes::level, {"pasueBtn"}},
        {nodes::levelStart, {}},
        {nodes::pause, {"Box/closeBtn"}},
        {nodes::levelTimeOut, {"Box/backBtn"}},
        {nodes::levelResult, {}},
        {nodes::landUnlock, {}},
        {nodes::store, {"TopBar/backBtn"}},
        {nodes::vipClub, {"Panel/back"}},
        {nodes::cashOut, {"container0/closeBtn"}},
        {nodes::lives, {"Box/closeBtn"}},
        {nodes::dailySignIn, {"Card/closeBtn"}},
        {"Ca_SpinWheel", {"Card/closeBtn"}},
        {"Ca_RandomRewards", {"closeBtn"}},
        {"Ca_PublicRewards", {"Card/sureBtn"}},
        {nodes::settings,
         {"changeNameObj/backBtn", "connectUsObj/backBtn", "privacyObj/backBtn", "aboutUsObj/backBtn",
          "mainSettingObj/Main_Setting_backBtn"}},
        {nodes::storyMap, {"back"}},
        {nodes::freeList, {"Top/back"}},
        {kQuitPanel, {"Box/stayBtn"}},
        // The question card: Back is its second answer (Stay, Cancel).
        {"Ca_Confirm", {"Card/noBtn"}},
    };
    return table;
}

// Always there and never a screen: Back looks past them.
bool isController(const Node& n) {
    static constexpr std::array<std::string_view, 4> names = {"game", kAds, "Ca_GameTheme", "Ca_GameController"};
    for (std::string_view name : names) {
        if (n.name() == name) return true;
    }
    return n.getComponent<Toast>() != nullptr;
}

bool isMenu(const Node& n) { return n.name() == nodes::mainMenu || n.name() == nodes::modeMenu; }

Node* shownAt(Node& panel, std::string_view path) {
    Node* b = panel.find(std::string(path));
    return b && b->activeInHierarchy() ? b : nullptr;
}

// The last shown "backBtn" or "closeBtn" inside `n` in drawing order: the top one.
Node* shownBackButton(Node& n) {
    Node* found = nullptr;
    for (const auto& child : n.children()) {
        if (!child->activeSelf()) continue;
        if (child->name() == "backBtn" || child->name() == "closeBtn") found = child.get();
        if (Node* inner = shownBackButton(*child)) found = inner;
    }
    return found;
}

bool adShowing(Scene& scene) {
    Node* canvas = scene.findRoot(nodes::canvas);
    Node* ads = canvas ? canvas->findChild(kAds) : nullptr;
    auto* helper = ads ? ads->getComponent<RewardedAds>() : nullptr;
    return helper && helper->adShowing();
}

}  // namespace

Node* BackKey::topPanel(Scene& scene) {
    Node* canvas = scene.findRoot(nodes::canvas);
    if (!canvas) return nullptr;
    const auto& children = canvas->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node& n = **it;
        if (n.activeSelf() && !isController(n)) return &n;
    }
    return nullptr;
}

Node* BackKey::button(Node& panel) {
    for (const PanelBack& entry : panelButtons()) {
        if (entry.panel != panel.name()) continue;
        if (entry.panel == nodes::level) {
            // Only a level in play pauses; a level over waits for its own screens.
            auto* level = panel.getComponent<LevelScreen>();
            if (!level || level->levelState() != LevelScreen::LevelState::Running) return nullptr;
        }
        for (std::string_view path : entry.buttons) {
            if (Node* b = shownAt(panel, path)) return b;
        }
        // A settings page added since the table: its own button, as for any panel.
        if (entry.panel != nodes::settings) return nullptr;
        break;
    }
    return shownBackButton(panel);
}

std::string BackKey::target(Scene& scene) {
    if (adShowing(scene)) return "";
    Node* top = topPanel(scene);
    if (!top) return "";
    if (isMenu(*top)) return "quit panel";
    Node* b = button(*top);
    return b ? b->path() : "";
}

bool BackKey::press(Scene& scene, InputRouter& input) {
    if (adShowing(scene)) return false;
    Node* top = topPanel(scene);
    if (!top) return false;
    if (isMenu(*top)) {
        Node* quit = top->parent()->findChild(kQuitPanel);
        if (!quit) return false;
        quit->setActive(true);
        return true;
    }
    Node* b = button(*top);
    if (!b) return false;
    // A tap on the button itself, unless something drawn over it (a payment sheet)
    // would take it: then the key does nothing, as a finger there would not reach it.
    const Vec2 at = b->localToScreen(b->localRect().center());
    Node* hit = input.raycast(at);
    if (!hit || (hit != b && !hit->isDescendantOf(b) && !b->isDescendantOf(hit))) return false;
    input.tap(at);
    return true;
}

}  // namespace lollan
