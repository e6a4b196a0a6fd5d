/*
 * Steps each comfort choice to its next value and keeps the row texts in line with what the
 * session holds. A button press and the script command take the same path: copy the session's
 * options, change the copy, then hand it to choose(), which stores it and redraws. Three lists are
 * matched by position alone: rows(), valueTexts() and the change table in start(). A new choice
 * must therefore take the same place in all three.
 */
#include "modes/settings/AccessibilityPanel.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"
#include "state/Develop.h"

namespace lollan {
namespace {

const char* onOff(bool on) { return on ? "ON" : "OFF"; }

template <class E>
E nextOf(E value, int count) {
    // Wraps after the last value: with a count of 3, value 1 gives 2 and value 2 gives 0. This
    // needs enum values that run from 0 without gaps, and a count that matches them.
    return E((int(value) + 1) % count);
}

int nextTextSize(int size) {
    // Stops one short of the end so that i + 1 stays inside the table. The last size, and a size
    // the table does not hold, fall through to the first entry.
    for (std::size_t i = 0; i + 1 < std::size(kTextSizes); ++i) {
        if (kTextSizes[i] == size) return kTextSizes[i + 1];
    }
    return kTextSizes[0];
}

}  // namespace

const ComponentFields<AccessibilityPanel>& AccessibilityPanel::fields() {
    static const ComponentFields<AccessibilityPanel> list([](auto& f) {
        f.node("backBtn", &AccessibilityPanel::backBtn);
        f.node("spellingBtn", &AccessibilityPanel::spellingBtn);
        f.node("slideBackBtn", &AccessibilityPanel::slideBackBtn);
        f.node("timeBtn", &AccessibilityPanel::timeBtn);
        f.node("textSizeBtn", &AccessibilityPanel::textSizeBtn);
        f.node("contrastBtn", &AccessibilityPanel::contrastBtn);
        f.node("motionBtn", &AccessibilityPanel::motionBtn);
        f.node("handBtn", &AccessibilityPanel::handBtn);
        f.node("reachBtn", &AccessibilityPanel::reachBtn);
        f.node("praiseBtn", &AccessibilityPanel::praiseBtn);
        f.node("readAloudBtn", &AccessibilityPanel::readAloudBtn);
    });
    return list;
}

std::array<Node*, 10> AccessibilityPanel::rows() const {
    return {spellingBtn, slideBackBtn, timeBtn,  textSizeBtn, contrastBtn,
            motionBtn,   handBtn,      reachBtn, praiseBtn,   readAloudBtn};
}

std::array<std::string, 10> AccessibilityPanel::valueTexts(const AccessOptions& o) {
    // Indexed by the numeric value of o.time, so the order here must follow the enum and a new
    // time mode needs its own text.
    static constexpr const char* kTime[] = {"NORMAL", "RELAXED", "UNTIMED"};
    return {o.tapSpelling() ? "TAP" : "SWIPE",
            onOff(o.slideBack),
            kTime[int(o.time)],
            std::to_string(o.textSize) + " %",
            onOff(o.highContrast),
            onOff(o.reduceMotion),
            o.leftHanded() ? "LEFT" : "RIGHT",
            o.reach == AccessOptions::Reach::Large ? "LARGE" : "NORMAL",
            onOff(o.praiseVoice),
            onOff(o.readAloud)};
}

void AccessibilityPanel::refresh() {
    // Read afresh from the session, so the rows show what it holds rather than what a caller asked
    // for.
    const auto texts = valueTexts(sessionOf(*this).access());
    const auto buttons = rows();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A row whose button, "Value" child or text is missing is passed over, and the others are
        // still updated.
        Node* value = buttons[i] ? buttons[i]->findChild("Value") : nullptr;
        if (Text* t = value ? value->getComponent<Text>() : nullptr) t->setText(texts[i]);
    }
}

void AccessibilityPanel::onShow() {
    PanelBase::onShow();
    refresh();
}

bool AccessibilityPanel::choose(const AccessOptions& options) {
    const bool stored = sessionOf(*this).setAccess(options);
    // Runs whether or not the store succeeded; the result is left to the caller.
    refresh();
    return stored;
}

void AccessibilityPanel::start() {
    bindClose(backBtn);
    using Change = void (*)(AccessOptions&);
    static constexpr Change kChanges[] = {
        [](AccessOptions& o) { o.spelling = nextOf(o.spelling, 2); },
        [](AccessOptions& o) { o.slideBack = !o.slideBack; },
        [](AccessOptions& o) { o.time = nextOf(o.time, 3); },
        [](AccessOptions& o) { o.textSize = nextTextSize(o.textSize); },
        [](AccessOptions& o) { o.highContrast = !o.highContrast; },
        [](AccessOptions& o) { o.reduceMotion = !o.reduceMotion; },
        [](AccessOptions& o) { o.hand = nextOf(o.hand, 2); },
        [](AccessOptions& o) { o.reach = nextOf(o.reach, 2); },
        [](AccessOptions& o) { o.praiseVoice = !o.praiseVoice; },
        [](AccessOptions& o) { o.readAloud = !o.readAloud; },
    };
    const auto buttons = rows();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        // Copied as a plain function pointer, so the handler does not depend on the loop index
        // once start() has returned.
        const Change change = kChanges[i];
        Develop::AddEventTrigger(*buttons[i], [this, change] {
            // The options are read at the time of the press, so changes made since start(), by
            // script for example, are kept.
            AccessOptions o = sessionOf(*this).access();
            change(o);
            choose(o);
            playClick();
        });
    }
}

void AccessibilityPanel::registerAutomation(AutomationRegistry& registry) {
    registry.addCommand("access", [this](const nlohmann::json& arg, AutomationDriver& driver) {
        AccessOptions o = sessionOf(*this).access();
        std::string error;
        // Thrown before choose(), so a command with a bad argument stores nothing, even if
        // applyJson had already altered the local copy.
        if (!applyJson(arg, o, &error)) throw AutomationError("access: " + error);
        choose(o);
        driver.runFrames(1);
    });
    registry.addDumpSection("access", [this] { return nlohmann::ordered_json(toJson(sessionOf(*this).access())); });
}

}  // namespace lollan
