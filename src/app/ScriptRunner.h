#pragma once
// Runs an automation script against the running game: one JSON object per line,
// one command per object. Blank lines and lines starting with "#" are skipped.
//
//   {"click":"Canvas/Ca_StartMovie/skipBtn"}  tap the node's centre (it must be visible and on top)
//   {"press":[x,y]}  {"drag":[[x,y],...]}  {"release":[x,y]}
//                                     pointer in screen space: 720 x 1280, y-up, origin
//                                     bottom-left (the engine's own); a frame after each
//   {"type":"text"}                   into the focused input field
//   {"key":"escape"}                  a key released, by SDL's key name ("_" for a space:
//                                     "ac_back"; "f12": screenshot)
//   {"wait":seconds}                  game time, in frames of 1/60 s
//   {"set_clock":"MM/dd/yyyy HH:mm:ss"}  pin the local clock; it then runs with game time
//   {"background":true|false}
//   {"window_screenshot":"file.png"}   what the window's renderer drew
//   {"os_event":"will_enter_background"|"did_enter_foreground"|"terminating"|"low_memory"}
//   {"sdl":{"event":"mouse_down",...}}  a real SDL event through the window's queue
//                                     (SdlEventScript.h); needs a window
//   {"screenshot":"file.png"}         720 x 1280 PNG
//   {"dump":"file.json"}              state of the game (see ScriptHost::dump)
//   {"show":"path"}  {"hide":"path"}  make the node visible or hidden, as a panel's
//                                     navigation does, then run a frame
//   {"expect_visible":"path"}  {"expect_hidden":"path"}
//   {"wait_visible":["path",seconds]}  {"wait_hidden":["path",seconds]}
//                                     frames until it is so, failing after that much game time
//   {"expect_text":["path","text"]}   the node's Text shows exactly this (tags removed)
//   {"expect_log":"text"}             a log line since the script began contains it
//   {"wait_log":["text",seconds]}     frames until such a line comes, failing after that
//                                     much real time (for answers from outside, e.g. the server)
//   {"wait_answers":seconds}          frames until every request sent to the game server has
//                                     its answer (or has failed), failing after that much real time
// and whatever the scene's IAutomationProvider components register ("drag_letters", ...).
// Relative file names are relative to the working directory.
//
// An unknown command, a malformed line, a missing node or a failed expectation stops the
// run; the result names the line.
#include <filesystem>
#include <istream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Automation.h"
#include "platform/core/time/LocalDateTime.h"

namespace lollan {

class InputRouter;
class Node;

// What the runner needs of the game beyond the driver.
class ScriptHost : public AutomationDriver {
public:
    virtual InputRouter& input() = 0;
    // Throw AutomationError when it cannot be done.
    virtual void typeText(const std::string& text) = 0;
    virtual void keyUp(const std::string& keyName) = 0;
    virtual void setClock(const LocalDateTime& at) = 0;
    virtual void setBackground(bool background) = 0;
    // Pushes one event into SDL's own queue and runs a frame, so it comes in through
    // the window's event pump as a player's would (see SdlEventScript.h).
    virtual void pushSdlEvent(const nlohmann::json& request) {
        (void)request;
        throw AutomationError("sdl events need a window");
    }
    // Queues the OS event named (will_enter_background, did_enter_foreground,
    // terminating, low_memory) as the system would send it.
    virtual void pushOsEvent(const std::string& name) {
        (void)name;
        throw AutomationError("os events need the app");
    }
    virtual void screenshot(const std::filesystem::path& file) = 0;
    // The window's own renderer's picture (screenshot draws offscreen in software).
    virtual void windowScreenshot(const std::filesystem::path& file) {
        (void)file;
        throw AutomationError("window screenshots need a window");
    }
    // The dump document: the seven stored values of the session (under "PublicLollan"), visible panels under
    // "Canvas", sounds started and log lines since the last dump, and the registered sections.
    virtual nlohmann::ordered_json dump(const AutomationRegistry& registry) = 0;
    // Log lines since the script began (for expect_log).
    virtual bool logContains(const std::string& text) = 0;
    // Requests sent to the game server still waiting for an answer (for wait_answers).
    virtual std::size_t unansweredRequests() const = 0;
    // Asks every IAutomationProvider of the scene to register.
    virtual void collectProviders(AutomationRegistry& registry) = 0;
    // The window was closed (or the run must end) during the script.
    virtual bool stopRequested() const = 0;
};

struct ScriptResult {
    bool ok = true;
    int line = 0;  // of the failure
    std::string message;
    int commands = 0;  // run successfully
};

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost& host) : host_(host) {}

    ScriptResult run(std::istream& script);
    ScriptResult runFile(const std::filesystem::path& file);
    // One command object; throws AutomationError.
    void execute(const nlohmann::json& command);

private:
    void click(const std::string& path);
    Node* requireNode(const std::string& path);

    ScriptHost& host_;
};

}  // namespace lollan
