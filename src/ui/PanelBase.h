#pragma once
// PanelBase: the base of every panel, and the contract panels are written against.
//
// A panel is a node directly under the scene root "Canvas", carrying one component
// derived from PanelBase. Showing the node runs the panel's show step (onShow), which
// hands it the current player record and lists (initEnterData); the first time, its
// one-time start step (start) follows at once. Hiding the node runs onHide. Panels
// keep no state they cannot rebuild from initEnterData: they hold references to the
// shared record and lists (the Session), never copies.
//
// Writing a panel
// ---------------
//   class StorePanel : public ComponentBase<StorePanel, PanelBase> { ... };
//   registry.add<StorePanel>("Ca_Store");          // in your layer's registerXxxComponents
//
// - Scene settings and references: list every field the layout gives once, in a static
//   fields() (platform/core/loader/Field.h):
//       static const ComponentFields<StorePanel> list([](auto& f) {
//           f.value("price", &StorePanel::price);
//           f.node("backBtn", &StorePanel::backBtn);
//           f.component("tips", &StorePanel::tips);  // a Toast
//       });
//   The list is read on load and remapped on a clone; override configure(s) only for
//   checks or derived values, calling ComponentBase::configure(s) first.
//   Name a node after the field that refers to it ("backBtn"), unless the design gives
//   the name. Paths are relative to the panel's node; "/Canvas/Ca_AdsHelp" is absolute.
//   The loader is strict: a key you do not read, or a path that resolves to nothing,
//   is a load error naming the node.
// - A reference to a component of a higher layer resolves to an interface of a lower
//   one: f.component("gameController", &Panel::gameTimers) on an IGameTimers* finds the first
//   component on that node implementing IGameTimers (src/ui/IGameTimers.h), which
//   GameTimers (src/play) does. Add such small interfaces to src/ui, never an
//   include that points upward.
// - The data hand-off: the base keeps the references it is handed (curBaseInfo,
//   _lvList, _freeLvList); override initEnterData to refresh texts and buttons, calling
//   PanelBase::initEnterData first. If you override onShow, call PanelBase::onShow() first.
// - Buttons: wire them once, in start(), with the click binding, which leaves exactly
//   one handler on the node:
//       Develop::AddEventTrigger(*backBtn, [this] { hideSelf(); playBack(); });
//   A button that only closes the panel is bindClose(backBtn); a screen's button back to
//   the main menu, bindBackToMenu(backBtn); one that acts and clicks, bindClick(btn, action).
//   Every button plays "btnClick" (playClick()) after its action, back and close
//   buttons "back" (playBack()).
// - Navigation by name among Canvas's children: showPanel("Ca_RecoverLife"),
//   hidePanel("Ca_Gaming"), hideSelf(), showMainMenu() (both "Ca_CommonMenu" and
//   "Ca_Mode1Menu"). A missing name is a layout fault: it logs and does nothing.
// - Saving: change the shared record in place, then saveBaseInfo(*curBaseInfo): it
//   stores it, refreshes the visible panels that show what changed (showsChange:
//   override it to name the record's members your initEnterData reads) and sends the
//   user sync. Chapter lists
//   go through saveStoryLvList (the current land's list), free modules through
//   saveFreeLvList. A change of the record and a list together (a reward and the flag
//   that it was given) goes through saveTogether: one write, so a crash cannot keep
//   one without the other. Nothing is saved on a timer.
// - Pause: set curBaseInfo->isPausing = true when opening an overlay over a running
//   level, clear it in the overlay's close button (the level countdown reads it).
// - Toasts: tips->showTips("HP +1", true, [this] { ... }) from any thread (Toast).
// - Rewarded ads: adHelp->OnAdClick(finishBack, closeBack) (RewardedAds, src/economy/ads);
//   false means no ad was ready and nothing happened.
// - Time: never the wall clock, never sleeps. Named repeating and one-shot timers
//   (context().timers->start("name", 1.0, fn)), timed sequences (context().sequences),
//   value animations (context().tweens) and NodeAnimation components in the scene file
//   all run on game time. Dates come from the session's clock() (LocalDateTime:
//   sameDate / datesSince for "a new day"); random draws from its random().
// - Automation: implement IAutomationProvider (platform/core/Automation.h) to add script
//   commands and dump sections; they live as long as the component.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/scene/Component.h"
#include "state/Session.h"

namespace lollan {

class PanelBase : public Component {
public:
    PanelBase() = default;
    // A copy is configuration only: it is not in the registry and holds no hand-off.
    PanelBase(const PanelBase& other) : Component(other) {}
    // Leaves the registry, so it never holds a panel that is gone.
    ~PanelBase() override;

    // The data hand-off: the player record, the current land's chapter list (null for
    // a theme outside 0..4) and the free modules. The base logs and keeps them.
    virtual void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList);

    // The show step: initEnterData with the current data.
    void onShow() override;

    // initEnterData with the current data, exactly like the show step.
    void updateUIInfo();

    // Whether a save changed what this panel shows, so it refreshes after it (when
    // registered and shown). The base shows the player record; a panel that reads
    // only some of its stored members names them (recordChanged).
    virtual bool showsChange(const SaveChange& change) const;

    // Stores the record as the session's baseInfo; the session then refreshes the
    // panels that show it and tells its listeners (the app's user sync to the game
    // server). A failed store write is logged; the panels are refreshed all the same.
    void saveBaseInfo(BaseInfo& baseInfo);
    // The list becomes the chapter list of the current land (one store write); a
    // theme outside 0..4 stores nothing.
    void saveStoryLvList(const StoryLvList& list);
    void saveFreeLvList(const FreeLvList& list);
    // A change of the record and of level lists together (a grant and the flag that
    // marks it given): the record, the current land's chapter list and the free
    // modules given (null: not changed) in one store write, then the refresh and the
    // listeners of saveBaseInfo.
    void saveTogether(BaseInfo& baseInfo, const StoryLvList* lvList, const FreeLvList* freeLvList);

    // --- navigation among the children of this panel's parent ("Canvas") ---
    Node* siblingPanel(std::string_view name) const;
    bool showPanel(std::string_view name);
    bool hidePanel(std::string_view name);
    void hideSelf();
    // The main screen: "Ca_CommonMenu" and "Ca_Mode1Menu".
    void showMainMenu();

    // Wires `button` (when the layout has it) to close this panel with the back sound.
    void bindClose(Node* button);
    // The same for a screen's back button, which leads to the main menu.
    void bindBackToMenu(Node* button);
    // Wires `button` (when the layout has it) to run `action`, then play the click.
    void bindClick(Node* button, std::function<void()> action);
    // Wires `button` to open the sibling `panel` over this one, as an overlay that holds
    // the level's clock (isPausing), then play the click.
    void bindOverlay(Node* button, std::string_view panel);

    // The two button sounds, each stopping other effects.
    void playClick();
    void playBack();

    // The game state of this panel's scene.
    Session& session() const;

protected:
    // What the last hand-off gave: the shared record, the current land's chapters and
    // the free modules. Null until the panel first shows.
    BaseInfo* curBaseInfo = nullptr;
    StoryLvList* _lvList = nullptr;
    FreeLvList* _freeLvList = nullptr;

    // The record handed over, else (before the first show) the session's.
    BaseInfo& record() const;

    // Whether `change` stored a new value of one of the record's members `fields`.
    static bool recordChanged(const SaveChange& change, std::initializer_list<std::string_view> fields);

private:
    friend class Session;
    // The session whose registry holds this panel, if one does.
    Session* registeredIn_ = nullptr;
};

}  // namespace lollan
