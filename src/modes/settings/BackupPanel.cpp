/*
 * Brings a player's progress over from a server backup or a file, in two steps: find, then
 * confirm. restore() and importFile() both end in offer(), which keeps the find in offered_ and
 * opens the confirm box; replace() is the step that hands it to PlayerBackup, and cancel() drops
 * it. The server's answer arrives through a callback that reaches the panel by a shared cell, set
 * in start() and cleared in the destructor. Refusals and results are mostly told through say() in
 * the status text.
 */
#include "modes/settings/BackupPanel.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/loader/Field.h"
#include "platform/core/widgets/InputField.h"
#include "platform/core/widgets/Text.h"
#include "platform/services/device/Clipboard.h"
#include "state/BackupCloud.h"
#include "state/Develop.h"
#include "state/GameServices.h"
#include "ui/toast/Toast.h"

namespace lollan {

namespace {

// Four words a line, so the phrase reads and copies by hand without a slip.
std::string twoLines(const std::string& phrase) {
    std::string out = phrase;
    int spaces = 0;
    // Only the fourth space becomes a line break: eight words split four and four, while a longer
    // phrase would keep all the rest on the second line.
    for (char& c : out)
        if (c == ' ' && ++spaces == 4) c = '\n';
    return out;
}

}  // namespace

BackupPanel::~BackupPanel() {
    // A pending server callback holds its own share of this cell, so it outlives the panel and
    // reads null from then on. The cell is missing if start() never ran.
    if (self_.at) *self_.at = nullptr;
}

const ComponentFields<BackupPanel>& BackupPanel::fields() {
    static const ComponentFields<BackupPanel> list([](auto& f) {
        f.node("backBtn", &BackupPanel::backBtn);
        f.component("phraseTxt", &BackupPanel::phraseTxt);
        f.node("copyBtn", &BackupPanel::copyBtn);
        f.component("restoreInput", &BackupPanel::restoreInput);
        f.node("restoreBtn", &BackupPanel::restoreBtn);
        f.node("exportBtn", &BackupPanel::exportBtn);
        f.component("importPath", &BackupPanel::importPath);
        f.node("importBtn", &BackupPanel::importBtn);
        f.component("statusTxt", &BackupPanel::statusTxt);
        f.node("confirmObj", &BackupPanel::confirmObj);
        f.component("foundTxt", &BackupPanel::foundTxt);
        f.node("replaceBtn", &BackupPanel::replaceBtn);
        f.node("cancelBtn", &BackupPanel::cancelBtn);
        f.component("tips", &BackupPanel::tips);
    });
    return list;
}

// Null when there are no services or they carry no backup keeper. Callers look it up each time and
// handle null themselves.
PlayerBackup* BackupPanel::backup() const {
    GameServices* services = findServices(*this);
    return services ? services->backup : nullptr;
}

void BackupPanel::initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) {
    PanelBase::initEnterData(baseInfo, lvList, freeLvList);
    PlayerBackup* keeper = backup();
    const std::string phrase = keeper ? keeper->phrase() : std::string();
    if (phraseTxt) phraseTxt->setText(phrase.empty() ? "Backups are not available" : twoLines(phrase));
    // An offer still waiting for an answer keeps its confirm box open when the panel's data is
    // entered again.
    if (!offered_ && confirmObj) confirmObj->setActive(false);
}

void BackupPanel::start() {
    // Must exist before restore() can run, since the callback copies this pointer and gives up
    // when it is empty.
    self_.at = std::make_shared<BackupPanel*>(this);
    auto bind = [](Node* button, std::function<void()> action) {
        if (button) Develop::AddEventTrigger(*button, std::move(action));
    };
    bind(backBtn, [this] {
        // Leaving the panel drops a pending offer, so it is not waiting when the panel opens
        // again.
        cancel();
        hideSelf();
        playBack();
    });
    const std::pair<Node*, void (BackupPanel::*)()> actions[] = {{copyBtn, &BackupPanel::copy},
                                                                 {restoreBtn, &BackupPanel::restore},
                                                                 {exportBtn, &BackupPanel::exportFile},
                                                                 {importBtn, &BackupPanel::importFile},
                                                                 {replaceBtn, &BackupPanel::replace}};
    // The member pointer goes through an init-capture because lambdas could not capture a
    // structured binding by name before C++20.
    for (const auto& [button, action] : actions) bindClick(button, [this, act = action] { (this->*act)(); });
    bind(cancelBtn, [this] {
        cancel();
        say("Nothing was replaced.");
        playBack();
    });
}

void BackupPanel::say(const std::string& text) {
    if (statusTxt) statusTxt->setText(text);
}

void BackupPanel::copy() {
    PlayerBackup* keeper = backup();
    GameServices* services = findServices(*this);
    Clipboard* clipboard = services ? services->clipboard : nullptr;
    const std::string phrase = keeper ? keeper->phrase() : std::string();
    // The phrase comes straight from the keeper, without the line break the panel shows. The tests
    // run left to right, so an empty phrase or a missing clipboard counts as not copied.
    const bool copied = !phrase.empty() && clipboard && clipboard->setText(phrase);
    if (tips) tips->showTips(copied ? "Restore phrase copied" : "Could not copy: write the words down", copied);
}

void BackupPanel::restore() {
    PlayerBackup* keeper = backup();
    if (!keeper) return say("Backups are not available.");
    // A missing input field reads as empty text and is left to readPhrase to judge, like any other
    // entry.
    const PhraseReading read = readPhrase(restoreInput ? restoreInput->text() : std::string(), keeper->words());
    if (!read.phrase) return say("That phrase does not work: " + read.error + ".");
    GameServices* services = findServices(*this);
    BackupCloud* cloud = services ? services->backupCloud : nullptr;
    if (!cloud || !cloud->configured())
        return say("No game server is set up: bring the backup over as a file with Import.");
    say("Looking for the backup...");
    const std::string phrase = *read.phrase;
    // The lookup uses a key derived from the phrase. The phrase itself is captured for offer(),
    // because replaceWith() takes it along with the backup.
    cloud->fetch(backupKey(phrase),
                 [self = self_.at, phrase](const std::optional<std::string>& answer, const std::string& why) {
                     // The callback captures the shared cell instead of this, and looks up the
                     // keeper again, as either may be gone by the time the answer comes.
                     BackupPanel* panel = self ? *self : nullptr;
                     if (!panel) return;
                     if (!answer) return panel->say("Nothing found: " + why + ".");
                     PlayerBackup* keeper = panel->backup();
                     if (!keeper) return;
                     FoundOrWhy found = keeper->readServerAnswer(*answer);
                     if (!found.found) return panel->say("Nothing replaced: " + found.error + ".");
                     panel->offer(std::move(*found.found), phrase);
                 });
}

void BackupPanel::exportFile() {
    PlayerBackup* keeper = backup();
    if (!keeper) return say("Backups are not available.");
    // A record without a user ID is taken as having no progress to export.
    if (sessionOf(*this).baseInfo->userID.empty()) return say("There is nothing to export yet.");
    const auto file = keeper->writeExportFile();
    say(file ? "Exported to " + file->string() : std::string("The backup could not be written."));
}

void BackupPanel::importFile() {
    PlayerBackup* keeper = backup();
    if (!keeper) return say("Backups are not available.");
    std::string typed = importPath ? importPath->text() : std::string();
    std::filesystem::path file = typed;
    // A typed path wins; the newest export is looked up only when the field is empty or missing.
    if (typed.empty()) {
        const auto newest = keeper->newestExportFile();
        if (!newest) return say("No backup file in " + keeper->exportFolder().string() + ": type its path.");
        file = *newest;
    }
    FoundOrWhy found = keeper->readExportFile(file);
    if (!found.found) return say("Nothing replaced: " + found.error + ".");
    // A file comes without a phrase, so replaceWith() will be given none.
    offer(std::move(*found.found), std::nullopt);
}

void BackupPanel::offer(FoundBackup found, std::optional<std::string> phrase) {
    PlayerBackup* keeper = backup();
    if (!keeper) return;
    // Described before the move on the next line, which leaves found without dependable contents.
    const std::string what = keeper->describe(found);
    offered_ = std::move(found);
    offeredPhrase_ = std::move(phrase);
    if (foundTxt) foundTxt->setText("Found: " + what + ".\nReplace the progress on this device with it?");
    say("Found: " + what + ".");
    if (confirmObj) confirmObj->setActive(true);
}

void BackupPanel::replace() {
    PlayerBackup* keeper = backup();
    if (!keeper || !offered_) return cancel();
    std::filesystem::path keptAside;
    // Works on the stored offer, so cancel() may only come after it. That call clears the offer on
    // failure too, and another try has to start with a new restore or import.
    const bool replaced = keeper->replaceWith(*offered_, offeredPhrase_, &keptAside);
    cancel();
    if (!replaced) return say("Nothing was replaced: the progress here could not be kept aside first.");
    say("Restored. The earlier progress is kept in " + keptAside.filename().string() + ".");
    if (tips) tips->showTips("Progress restored", true);
    sessionOf(*this).triggerAllUI();
    // Fills this panel again from the session's current record, so the phrase shown is read anew
    // from the keeper. The story list is picked by that record's theme.
    initEnterData(sessionOf(*this).baseInfo, sessionOf(*this).storyLvList(sessionOf(*this).baseInfo->theme),
                  sessionOf(*this).freeLvList);
}

void BackupPanel::cancel() {
    // Backup and phrase are cleared together, so the two stay a pair. Calling this with nothing
    // offered does no harm.
    offered_.reset();
    offeredPhrase_.reset();
    if (confirmObj) confirmObj->setActive(false);
}

}  // namespace lollan
