/*
 * Runs the settings page: choosing a land and opening the sub-pages. A button's position in
 * themeButtons() is its land number, and that number drives the lock, the current-land mark, the
 * log text and the change itself. A chosen land is written to the record and saved at once, then
 * the theme manager and the buttons are brought up to date. Sub-pages take the place of the main
 * page until the panel is shown again.
 */
#include "modes/settings/Ca_Setting.h"

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "play/Ca_GameTheme.h"
#include "state/Develop.h"
#include "platform/core/scene/NodeNames.h"

namespace lollan {

void Ca_Setting::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    Ca_BaseUI::initEnterData(baseInfo, lvList, freeLvList);
    _baseInfo = &baseInfo;
}

void Ca_Setting::onShow() {
    Ca_BaseUI::onShow();
    // openPage() switches the main page off, so it has to be switched back on at each showing.
    if (mainSettingObj) mainSettingObj->setActive(true);
    initTheme();
}

const ComponentFields<Ca_Setting>& Ca_Setting::fields() {
    static const ComponentFields<Ca_Setting> list([](auto& f) {
        f.node("Main_Setting_backBtn", &Ca_Setting::Main_Setting_backBtn);
        f.node("Main_Setting_sureBtn", &Ca_Setting::Main_Setting_sureBtn);
        f.node("Dark", &Ca_Setting::Dark);
        f.node("Evil", &Ca_Setting::Evil);
        f.node("Revive", &Ca_Setting::Revive);
        f.node("Lollan", &Ca_Setting::Lollan);
        f.node("Unkonow", &Ca_Setting::Unkonow);
        f.node("AboutUs", &Ca_Setting::AboutUs);
        f.node("Provacy", &Ca_Setting::Provacy);
        f.node("Repost", &Ca_Setting::Repost);
        f.node("Rename", &Ca_Setting::Rename);
        f.node("mainSettingObj", &Ca_Setting::mainSettingObj);
        f.node("aboutUsObj", &Ca_Setting::aboutUsObj);
        f.node("changeNameObj", &Ca_Setting::changeNameObj);
        f.node("connectUsObj", &Ca_Setting::connectUsObj);
        f.node("privacyObj", &Ca_Setting::privacyObj);
        f.component("themeManager", &Ca_Setting::themeManager);
    });
    return list;
}

// Falls back to the session's record as long as initEnterData() has not supplied one.
BaseInfo& Ca_Setting::record() const { return _baseInfo ? *_baseInfo : sessionOf(*this).baseInfo.get(); }

bool Ca_Setting::canChoose(int theme) const {
    // Comes first because theme is used as an index into themeLogined below.
    if (!Session::isLand(theme)) return false;
    const BaseInfo& info = record();
    // With themeUnlock at 2, lands 0 to 2 are open; land 4 opens only if it is the current one or
    // its themeLogined entry is set.
    return theme <= info.themeUnlock || theme == info.theme || info.themeLogined[std::size_t(theme)];
}

void Ca_Setting::initTheme() {
    const auto buttons = themeButtons();
    for (int i = 0; i < int(buttons.size()); ++i) {
        Node* button = buttons[std::size_t(i)];
        if (!button) continue;
        if (Node* lock = button->findChild(nodes::image)) lock->setActive(!canChoose(i));
        if (Node* current = button->findChild(nodes::currentLand)) current->setActive(record().theme == i);
    }
}

void Ca_Setting::changeTheme(int theme, Node* obj) {
    Node* lock = obj ? obj->findChild(nodes::image) : nullptr;
    // Both the visible lock and the record must allow the change. A button without a lock image is
    // judged by the record alone.
    if ((lock && lock->activeSelf()) || !canChoose(theme)) return;
    BaseInfo& info = record();
    info.theme = theme;
    saveBaseInfo(info);
    if (themeManager) themeManager->updateTheme();
    // Comes after the record has its new theme, since the current-land mark is drawn from it.
    initTheme();
}

void Ca_Setting::openPage(const char* logLine, Node* page) {
    Log::info(logLine);
    if (mainSettingObj) mainSettingObj->setActive(false);
    if (page) page->setActive(true);
    playClick();
}

void Ca_Setting::start() {
    auto bind = [](Node* button, std::function<void()> action) {
        // Buttons missing from the layout are skipped here, so the calls below need no checks of
        // their own.
        if (button) Develop::AddEventTrigger(*button, std::move(action));
    };
    bind(Main_Setting_backBtn, [this] {
        Log::info("storyBtn点击事件");
        hideSelf();
        playBack();
    });
    // Confirm and back both just hide the panel, as a land choice is already saved when it is
    // pressed; they differ in log line and sound.
    bind(Main_Setting_sureBtn, [this] {
        Log::info("确定点击事件");
        hideSelf();
        playClick();
    });
    // One text per land button, in the order of themeButtons(); a further button needs a further
    // entry, or the index runs past the end.
    static constexpr const char* kLandLogs[] = {"Dark点击事件", "Evil点击事件", "Revive点击事件", "Lollan点击事件",
                                                "Unkonow点击事件"};
    const auto buttons = themeButtons();
    for (int i = 0; i < int(buttons.size()); ++i) {
        Node* button = buttons[std::size_t(i)];
        bind(button, [this, i, button] {
            Log::info(kLandLogs[i]);
            changeTheme(i, button);
            playClick();
        });
    }
    bind(AboutUs, [this] { openPage("AboutUs点击事件", aboutUsObj); });
    bind(Provacy, [this] { openPage("Provacy点击事件", privacyObj); });
    bind(Repost, [this] { openPage("Repost点击事件", connectUsObj); });
    bind(Rename, [this] { openPage("Rename点击事件", changeNameObj); });
}

}  // namespace lollan
