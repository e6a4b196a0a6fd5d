/*
 * Runs the main settings page: land choice, opening of sub-pages and closing of the panel. start()
 * binds the buttons once, while onShow() refreshes what depends on the record. A land button goes
 * through changeTheme(), which saves the choice, updates the art and calls initTheme() to redraw
 * the locks and marks. canChoose() is the one rule behind both the lock overlays and the choice
 * itself.
 */
#include "modes/settings/SettingsPanel.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "play/LandTheme.h"
#include "state/Develop.h"

namespace lollan {

void SettingsPanel::onShow() {
    PanelBase::onShow();
    // openPage() hides the main page, and the feedback page closes the whole panel without showing
    // it again, so each opening has to restore it.
    if (mainSettingObj) mainSettingObj->setActive(true);
    initTheme();
}

const ComponentFields<SettingsPanel>& SettingsPanel::fields() {
    static const ComponentFields<SettingsPanel> list([](auto& f) {
        f.node("Main_Setting_backBtn", &SettingsPanel::Main_Setting_backBtn);
        f.node("Main_Setting_sureBtn", &SettingsPanel::Main_Setting_sureBtn);
        f.node("Dark", &SettingsPanel::Dark);
        f.node("Evil", &SettingsPanel::Evil);
        f.node("Revive", &SettingsPanel::Revive);
        f.node("Lollan", &SettingsPanel::Lollan);
        // The strings are the layout's keys and must keep their spelling, even where the member
        // differs: "Unkonow" fills Unknown, "Provacy" fills Privacy and "Repost" fills
        // FeedbackBtn.
        f.node("Unkonow", &SettingsPanel::Unknown);
        f.node("AboutUs", &SettingsPanel::AboutUs);
        f.node("Provacy", &SettingsPanel::Privacy);
        f.node("Repost", &SettingsPanel::FeedbackBtn);
        f.node("Rename", &SettingsPanel::Rename);
        f.node("Backup", &SettingsPanel::Backup);
        f.node("mainSettingObj", &SettingsPanel::mainSettingObj);
        f.node("aboutUsObj", &SettingsPanel::aboutUsObj);
        f.node("changeNameObj", &SettingsPanel::changeNameObj);
        f.node("connectUsObj", &SettingsPanel::connectUsObj);
        f.node("privacyObj", &SettingsPanel::privacyObj);
        f.component("themeManager", &SettingsPanel::themeManager);
    });
    return list;
}

bool SettingsPanel::canChoose(int theme) const {
    // Must come first, since theme is used below as an index into themeGreeted.
    if (!Session::isLand(theme)) return false;
    const BaseInfo& info = record();
    // With themeUnlock 1 and the player in land 4, lands 0, 1 and 4 can be chosen; 2 and 3 need
    // their themeGreeted flag.
    return theme <= info.themeUnlock || theme == info.theme || info.themeGreeted[std::size_t(theme)];
}

void SettingsPanel::initTheme() {
    const auto buttons = themeButtons();
    for (int i = 0; i < int(buttons.size()); ++i) {
        Node* button = buttons[std::size_t(i)];
        if (!button) continue;
        if (Node* lock = button->findChild(nodes::image)) lock->setActive(!canChoose(i));
        if (Node* current = button->findChild(nodes::currentLand)) current->setActive(record().theme == i);
    }
}

void SettingsPanel::changeTheme(int theme, Node* obj) {
    Node* lock = obj ? obj->findChild(nodes::image) : nullptr;
    // The overlay drawn by initTheme() can block a choice, but the rule is checked again because
    // the button or its overlay may be absent.
    if ((lock && lock->activeSelf()) || !canChoose(theme)) return;
    BaseInfo& info = record();
    info.theme = theme;
    saveBaseInfo(info);
    if (themeManager) themeManager->updateTheme();
    // Redrawn after the record has changed, so the "Current" mark moves from the old land to the
    // new one.
    initTheme();
}

void SettingsPanel::openPage(const char* logLine, Node* page) {
    logOf(*this).info(logLine);
    if (mainSettingObj) mainSettingObj->setActive(false);
    if (page) page->setActive(true);
    playClick();
}

void SettingsPanel::start() {
    auto bind = [](Node* button, std::function<void()> action) {
        if (button) Develop::AddEventTrigger(*button, std::move(action));
    };
    bind(Main_Setting_backBtn, [this] {
        logOf(*this).info("storyBtn点击事件");
        hideSelf();
        playBack();
    });
    bind(Main_Setting_sureBtn, [this] {
        logOf(*this).info("确定点击事件");
        hideSelf();
        playClick();
    });
    // Indexed by land number, so the order must match themeButtons().
    static constexpr const char* kLandLogs[] = {"Dark点击事件", "Evil点击事件", "Revive点击事件", "Lollan点击事件",
                                                "Unkonow点击事件"};
    const auto buttons = themeButtons();
    for (int i = 0; i < int(buttons.size()); ++i) {
        Node* button = buttons[std::size_t(i)];
        // The position in the array is the land number passed to changeTheme(); i and button are
        // captured by value because the loop moves on.
        bind(button, [this, i, button] {
            logOf(*this).info(kLandLogs[i]);
            changeTheme(i, button);
            playClick();
        });
    }
    bind(AboutUs, [this] { openPage("AboutUs点击事件", aboutUsObj); });
    bind(Privacy, [this] { openPage("Provacy点击事件", privacyObj); });
    bind(FeedbackBtn, [this] { openPage("Repost点击事件", connectUsObj); });
    bind(Rename, [this] { openPage("Rename点击事件", changeNameObj); });
    // Unlike the sub-pages, this opens a separate panel and leaves the main page active.
    bind(Backup, [this] {
        showPanel("Ca_Backup");
        playClick();
    });
}

}  // namespace lollan
