/*
 * Keeps the entered text as UTF-8 and edits it at its end, one code point at a time. Typed text
 * passes through the filter and is appended, then the display is refreshed and listeners are told,
 * in that order, so a listener finds the widget already up to date. Typing and backspace do
 * nothing without focus, which activate and deactivate keep in step with the scene's focus.
 */
#include "platform/core/widgets/InputField.h"

#include <cctype>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char ch : s) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts once.
        if ((ch & 0xC0) != 0x80) ++n;
    }
    return n;
}

namespace {
// Code points of a UTF-8 string, each as its bytes.
std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> out;
    for (unsigned char ch : s) {
        // The empty test lets a stray leading continuation byte open its own entry; without it,
        // back() would run on an empty vector.
        if ((ch & 0xC0) != 0x80 || out.empty()) {
            out.emplace_back(1, static_cast<char>(ch));
        } else {
            out.back().push_back(static_cast<char>(ch));
        }
    }
    return out;
}
}  // namespace

std::string InputField::filtered(const std::string& utf8) const {
    std::string out;
    std::size_t length = utf8Length(text_);
    for (const auto& cp : codePoints(utf8)) {
        // Accepted characters alone use up the limit. With limit 3, text "12" and IntegerNumber,
        // typing "a34" drops "a", takes "3" and stops before "4".
        if (characterLimit > 0 && length >= static_cast<std::size_t>(characterLimit)) break;
        const unsigned char c = static_cast<unsigned char>(cp[0]);
        if (cp == "\n" || cp == "\r") continue;
        bool ok = true;
        switch (contentType) {
            // A minus is accepted just as the very first character, so both the stored text and
            // the part accepted so far must be empty.
            case ContentType::IntegerNumber: ok = std::isdigit(c) || (c == '-' && text_.empty() && out.empty()); break;
            case ContentType::DecimalNumber:
                ok = std::isdigit(c) || (c == '-' && text_.empty() && out.empty()) ||
                     (c == '.' && text_.find('.') == std::string::npos && out.find('.') == std::string::npos);
                break;
            // isalnum sees a single byte, so characters of several bytes are ruled out by size
            // first.
            case ContentType::Alphanumeric: ok = cp.size() == 1 && std::isalnum(c); break;
            default: break;
        }
        if (!ok) continue;
        out += cp;
        ++length;
    }
    return out;
}

// Applies the limit but not the content type, which filters typed input. Rebuilding from code
// points avoids cutting inside a character: limit 3 turns "héllo" into "hél", four bytes.
void InputField::setTextWithoutNotify(std::string text) {
    auto cps = codePoints(text);
    if (characterLimit > 0 && cps.size() > static_cast<std::size_t>(characterLimit)) {
        text.clear();
        for (int i = 0; i < characterLimit; ++i) text += cps[i];
    }
    text_ = std::move(text);
    refreshDisplay();
}

void InputField::setText(std::string text) {
    const std::string before = text_;
    setTextWithoutNotify(std::move(text));
    // Compared after the cut: with limit 3, setting "abcd" over "abc" changes nothing and stays
    // silent.
    if (text_ != before) onValueChanged.invoke(text_);
}

void InputField::activate() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (Scene* s = scene()) {
        // The previous field is closed first, so its onEndEdit fires before this one becomes the
        // scene's focus.
        if (auto* other = dynamic_cast<InputField*>(s->focus()); other && other != this) other->deactivate();
        s->setFocus(this);
    }
    focused_ = true;
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the signal, so a handler that calls submit or deactivate again returns at the
    // guard and onEndEdit fires once per focus.
    focused_ = false;
    if (Scene* s = scene(); s && s->focus() == this) s->setFocus(nullptr);
    onEndEdit.invoke(text_);
}

void InputField::typeText(const std::string& utf8) {
    if (!focused_) return;
    const std::string add = filtered(utf8);
    if (add.empty()) return;
    text_ += add;
    refreshDisplay();
    onValueChanged.invoke(text_);
}

void InputField::backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back from the last byte to the lead byte of its character. For "aé", cut goes from 2
    // to 1 and erasing from there leaves "a".
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
    refreshDisplay();
    onValueChanged.invoke(text_);
}

void InputField::onPointerClick(PointerEventData&) { activate(); }

void InputField::onHide() {
    Selectable::onHide();
    // Hiding a focused field ends the edit as submit does, including onEndEdit.
    deactivate();
}

void InputField::refreshDisplay() {
    if (textComponent) {
        // One star per code point, not per byte; text_ keeps the real password.
        textComponent->setText(contentType == ContentType::Password ? std::string(utf8Length(text_), '*') : text_);
    }
    if (placeholder) placeholder->setActive(text_.empty());
}

const ComponentFields<InputField>& InputField::fields() {
    static const ComponentFields<InputField> list([](auto& f) {
        f.component("textComponent", &InputField::textComponent);
        f.node("placeholder", &InputField::placeholder);
        f.choice("contentType", &InputField::contentType,
                 {{"Standard", ContentType::Standard},
                  {"IntegerNumber", ContentType::IntegerNumber},
                  {"DecimalNumber", ContentType::DecimalNumber},
                  {"Alphanumeric", ContentType::Alphanumeric},
                  {"Password", ContentType::Password}});
        f.value("characterLimit", &InputField::characterLimit);
        // This setter reads the limit, content type, text component and placeholder, so they need
        // their values before it runs.
        f.setter("text", &InputField::setTextWithoutNotify);
    });
    return list;
}

void InputField::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    if (characterLimit < 0) s.fail("characterLimit", "must not be negative");
}

}  // namespace lollan
