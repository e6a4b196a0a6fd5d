#pragma once
// FeedbackPage: the feedback page. Title, contact and message, all three required,
// go to the game server's report endpoint. The page tells the truth about the send:
// "Message successfully" only when the server answered 200, and then the page and the
// settings panel close when the toast ends; any other outcome says the message was not
// sent and keeps everything typed; with no server set up nothing is sent and a toast
// says so. A press while a message is on its way sends nothing more.
//
// The answer arrives on a network thread; it is handed to the main thread at once
// (the panel's dispatcher) and only then touches the page.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "modes/settings/SettingsPage.h"
#include "platform/core/LifeToken.h"

namespace lollan {

class Toast;
class InputField;
class MainThreadDispatcher;

class FeedbackPage : public ComponentBase<FeedbackPage, SettingsPage> {
public:
    static constexpr const char* kSent = "Message successfully";
    static constexpr const char* kNotSent = "Your message was not sent. Please try again later.";
    static constexpr const char* kNoServer = "Messages cannot be sent: this game has no server set up.";
    static constexpr const char* kEmpty = "Information cannot be empty!";

    Node* sendBtn = nullptr;
    Node* comment = nullptr;
    InputField* title = nullptr;
    InputField* contactInfo = nullptr;
    InputField* reportTxt = nullptr;
    Toast* tips = nullptr;

    FeedbackPage() = default;
    // A copy is configuration only: nothing on its way.

    static const ComponentFields<FeedbackPage>& fields();
    void configure(ComponentSettings& s) override;
    void start() override;

    // The send button.
    void send();
    // The store review button.
    void commentClick();
    // Sends the report; false (nothing sent) without a server or a network service.
    bool sendCashRequest(const std::string& titlex, const std::string& contactWay, const std::string& content);
    // The report's JSON text.
    std::string getParam(std::string_view titlex, std::string_view contactWay, std::string_view content,
                         const BaseInfo& info) const;
    bool sending() const { return sending_; }

private:
    // Main thread: the report's outcome (the answer text for a 200, none otherwise).
    void answered(const std::optional<std::string>& text);

    bool sending_ = false;
    MainThreadDispatcher* dispatcher_ = nullptr;
    LifeToken life_;
};

}  // namespace lollan
