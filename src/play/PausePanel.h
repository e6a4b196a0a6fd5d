#pragma once
// The pause panel over a running level: the level's countdown stands still while it
// shows (the pause button set the record's pause flag); its close button clears the
// flag, so the countdown goes on from the second where it stopped.
//
// After a word the game refused in this level, the panel offers "Should this word
// count?" for the last such word: one press sends the word, the level and the wheel's
// letters as a feedback message to the game server, and a thank-you toast follows the
// server's answer. A word is offered until the server has taken it once for this
// player (ReportedWords); with no server set up the offer is not made at all.
#include <optional>
#include <string>

#include "platform/core/LifeToken.h"
#include "ui/PanelBase.h"

namespace lollan {

class Toast;
class PuzzleController;
class Text;

class PausePanel : public ComponentBase<PausePanel, PanelBase> {
public:
    static constexpr const char* kWordTitle = "Should this word count?";
    static constexpr const char* kWordContact = "in-game word report";
    static constexpr const char* kNotSent = "Your report was not sent. Please try again later.";

    Node* closeBtn = nullptr;
    Node* reportWordBtn = nullptr;
    Text* reportWordTxt = nullptr;
    PuzzleController* gameController = nullptr;
    Toast* tips = nullptr;

    void onShow() override;
    // A save changes nothing it shows: it keeps only the record's address (the word
    // report's button is set each time the panel shows).
    bool showsChange(const SaveChange&) const override { return false; }
    void start() override;
    void close();

    // The word the panel offers to report, "" when it offers none.
    std::string wordToReport();
    // The report button: sends the offered word; false when nothing was sent.
    bool reportWord();
    bool sending() const { return sending_.has_value(); }

    // The feedback message of a word report: title, and the text naming the word,
    // the level and the wheel.
    static std::string reportTitle(const std::string& word);
    static std::string reportText(const std::string& word, const std::string& level, const std::string& letters);

    static const ComponentFields<PausePanel>& fields();

private:
    void refreshReport();
    // Main thread: the report's outcome (the answer text for a 200, none otherwise).
    void answered(const std::string& word, const std::optional<std::string>& text);

    std::optional<std::string> sending_;  // the word on its way
    LifeToken life_;
};

}  // namespace lollan
