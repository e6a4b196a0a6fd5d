#pragma once
// BackupPanel: Backup & restore, opened from the settings. It shows this device's
// restore phrase (Copy puts it on the clipboard), restores from another device by its
// phrase through the game server, and exports and imports the backup as a file (a
// path typed, or the newest export when none is). Whatever a restore or an import
// finds is shown first ("Land 3, 412 levels, 5,230 diamonds, saved 2 days ago"), and
// only Replace puts it in place of the progress, which is kept aside as a file first.
#include <memory>
#include <optional>
#include <string>

#include "state/PlayerBackup.h"
#include "ui/PanelBase.h"

namespace lollan {

class InputField;
class Text;
class Toast;

class BackupPanel : public ComponentBase<BackupPanel, PanelBase> {
public:
    Node* backBtn = nullptr;
    Text* phraseTxt = nullptr;
    Node* copyBtn = nullptr;
    InputField* restoreInput = nullptr;
    Node* restoreBtn = nullptr;
    Node* exportBtn = nullptr;
    InputField* importPath = nullptr;
    Node* importBtn = nullptr;
    Text* statusTxt = nullptr;
    Node* confirmObj = nullptr;
    Text* foundTxt = nullptr;
    Node* replaceBtn = nullptr;
    Node* cancelBtn = nullptr;
    Toast* tips = nullptr;

    ~BackupPanel() override;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    bool showsChange(const SaveChange&) const override { return false; }
    static const ComponentFields<BackupPanel>& fields();
    void start() override;

    // The buttons.
    void copy();
    void restore();
    void exportFile();
    void importFile();
    void replace();
    void cancel();

private:
    PlayerBackup* backup() const;
    void say(const std::string& text);
    void offer(FoundBackup found, std::optional<std::string> phrase);

    std::optional<FoundBackup> offered_;
    std::optional<std::string> offeredPhrase_;
    // Answers of the server that come after the panel is gone find it gone. A copy
    // (configuration only) gets its own when it starts.
    struct Self {
        std::shared_ptr<BackupPanel*> at;
        Self() = default;
        Self(const Self&) {}
        Self& operator=(const Self&) { return *this; }
    };
    Self self_;
};

}  // namespace lollan
