#pragma once
// SettingsPanel: the settings panel. Its main page (mainSettingObj) holds the five land
// buttons, the sound switches (SoundSwitches) and the buttons of its four sub-pages: about
// (aboutUsObj), privacy (privacyObj), feedback (connectUsObj) and rename
// (changeNameObj), each a child of this panel that hides the main page while open.
//
// A land can be chosen when it is unlocked (0 to themeUnlock), when the player is in
// it, or when its dialogue has been seen: lands a player has been to stay open, so a
// new player who picks land 0 can still go back to land 4. Each land button's child
// "Image" is its lock overlay; its child "Current" marks the land the player is in.
// Choosing a land saves the record (every visible panel takes the land's chapters)
// and applies its art (themeManager).
#include <array>
#include <functional>

#include "ui/PanelBase.h"

namespace lollan {

class LandTheme;

class SettingsPanel : public ComponentBase<SettingsPanel, PanelBase> {
public:
    Node* Main_Setting_backBtn = nullptr;
    Node* Main_Setting_sureBtn = nullptr;
    Node* Dark = nullptr;
    Node* Evil = nullptr;
    Node* Revive = nullptr;
    Node* Lollan = nullptr;
    Node* Unknown = nullptr;
    Node* AboutUs = nullptr;
    Node* Privacy = nullptr;
    Node* FeedbackBtn = nullptr;
    Node* Rename = nullptr;
    Node* Backup = nullptr;  // opens Ca_Backup
    Node* mainSettingObj = nullptr;
    Node* aboutUsObj = nullptr;
    Node* changeNameObj = nullptr;
    Node* connectUsObj = nullptr;
    Node* privacyObj = nullptr;
    LandTheme* themeManager = nullptr;

    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    void onShow() override;
    static const ComponentFields<SettingsPanel>& fields();
    void start() override;

    void initTheme();
    void changeTheme(int theme, Node* obj);
    // Whether land `theme` may be chosen now.
    bool canChoose(int theme) const;
    // The land buttons in land order.
    std::array<Node*, 5> themeButtons() const { return {Dark, Evil, Revive, Lollan, Unknown}; }

private:
    void openPage(const char* logLine, Node* page);
};

}  // namespace lollan
