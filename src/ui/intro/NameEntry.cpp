/*
 * Asks a new player for a name and opens the main screen once the record has one. start() either
 * waits for input, after the consent panel if one is bound, or goes straight to nextStep() when a
 * name is already there. confirm() checks the typed text, fills in the name and, if needed, a user
 * id, saves, and then takes the same nextStep().
 */
#include "ui/intro/NameEntry.h"

#include <cctype>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/time/Clock.h"
#include "platform/core/widgets/InputField.h"
#include "state/Develop.h"
#include "state/Util.h"
#include "ui/PlayerName.h"
#include "ui/intro/ConsentPanel.h"
#include "ui/intro/MainScreenEntry.h"
#include "ui/toast/Toast.h"

namespace lollan {

const ComponentFields<NameEntry>& NameEntry::fields() {
    static const ComponentFields<NameEntry> list([](auto& f) {
        f.component("tips", &NameEntry::tips);
        f.component("accept", &NameEntry::accept);
    });
    return list;
}

void NameEntry::start() {
    btnStart = node()->find(nodes::startButton);
    Node* input = node()->find(nodes::nameInput);
    inpName = input ? input->getComponent<InputField>() : nullptr;
    // A missing node is logged but does not stop the panel; the uses below test for null.
    if (!btnStart || !inpName) logOf(*this).error("Ca_SetName: \"btnStart\" or \"LoadingUI/inpName\" is missing");

    if (record().userName.empty()) {
        if (accept) {
            accept->node()->setActive(true);
            // The input gets the focus from the callback, so typing starts after the consent and
            // not while it is still open.
            accept->acceptCallBack = [this] {
                if (inpName) inpName->activate();
            };
        } else if (inpName) {
            inpName->activate();
        }
    } else {
        nextStep();
    }
    if (btnStart) Develop::AddEventTrigger(*btnStart, [this] { confirm(); });
}

void NameEntry::confirm() {
    playClick();
    const std::string typed = inpName ? inpName->text() : std::string();
    if (isBlankName(typed)) {
        logOf(*this).info("未填入名字!");
        if (tips) tips->showTips("Please enter a name!", false);
        // Returns before the record is touched, so a blank name changes and saves nothing.
        return;
    }
    BaseInfo& info = record();
    info.userName = cleanPlayerName(typed);
    // An existing id is kept; otherwise the device id is tried first, then a random one.
    if (info.userID.empty()) {
        info.userID = Util::GetDeviceID(sessionOf(*this).device());
        if (info.userID.empty()) {
            if (tips) tips->showTips("Device id not found!", false);
            info.userID = randomUserID();
        }
    }
    saveBaseInfo(info);
    nextStep();
}

void NameEntry::nextStep() {
    hideSelf();
    enterMainScreen(*this, dailyDue(record(), sessionOf(*this).clock().now()));
}

std::string NameEntry::randomUserID() const {
    Device* device = sessionOf(*this).device();
    const std::string guid = device ? device->newGuid() : sessionOf(*this).random().guid();
    std::string id;
    // Keeps the hex digits in lower case and drops the rest: "1A2B-3C" becomes "1a2b3c". The casts
    // matter because the cctype functions are undefined for negative char values.
    for (char c : guid) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            id.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    }
    return id;
}

}  // namespace lollan
