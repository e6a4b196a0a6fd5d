#pragma once
// Single-line text entry. A click focuses it (the scene's focus); the backend feeds
// typed text to the focused field. The shown text goes to `textComponent`, and
// `placeholder` is shown while the text is empty.
#include <string>

#include "platform/core/scene/Signal.h"
#include "platform/core/widgets/Selectable.h"

namespace lollan {

class Node;
class Text;

class InputField : public ComponentBase<InputField, Selectable>, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    Text* textComponent = nullptr;
    Node* placeholder = nullptr;
    // Most characters (code points) the text may hold; 0 = no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and notifies.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    void activate();    // takes focus
    void deactivate();  // drops focus, fires onEndEdit

    // Typed input while focused: appends what the content type and limit allow.
    void typeText(const std::string& utf8);
    void backspace();
    void submit() { deactivate(); }

    void onPointerClick(PointerEventData& e) override;
    void onShow() override { refreshDisplay(); }
    void onHide() override;
    static const ComponentFields<InputField>& fields();
    void configure(ComponentSettings& s) override;

private:
    std::string filtered(const std::string& utf8) const;
    void refreshDisplay();
    std::string text_;
    bool focused_ = false;
};

// Number of UTF-8 code points.
std::size_t utf8Length(const std::string& s);

}  // namespace lollan
