/*
 * Plays a script against the running game, one JSON command a line, with all effects going through
 * host_. run reads and parses the lines, and execute picks the action by the object's single key.
 * Commands report trouble by throwing, and run turns the first exception into a failed result with
 * its line number, which ends the script. Names that aren't built in are looked up among the
 * commands that the host's providers register.
 */
#include "app/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "platform/core/input/InputRouter.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Text.h"

namespace lollan {
namespace {

// Accepts exactly two numbers, so [10, 20.5] passes while [10] or ["10", 20] throws. The name in
// `what` only serves the message.
Vec2 point(const nlohmann::json& j, const char* what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        throw AutomationError(std::string(what) + " needs a point [x, y]");
    }
    return {j[0].get<float>(), j[1].get<float>()};
}

// The reference points into j, so it is valid only as long as the command object lives; run keeps
// that object alive until execute returns.
const std::string& textArg(const nlohmann::json& j, const char* what) {
    if (!j.is_string()) throw AutomationError(std::string(what) + " needs a text argument");
    return j.get_ref<const std::string&>();
}

}  // namespace

ScriptResult ScriptRunner::runFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        ScriptResult r;
        r.ok = false;
        r.message = "cannot open script " + file.string();
        return r;
    }
    return run(in);
}

ScriptResult ScriptRunner::run(std::istream& script) {
    ScriptResult result;
    {
        // Registering pins the game's chances (the menus' random bonus, the result's ad)
        // for a script: done before its first line, so its first taps do what they say too.
        AutomationRegistry registry;
        // This registry is dropped at the end of the block; later commands that need one collect
        // it afresh.
        host_.collectProviders(registry);
    }
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Counted before blank and comment lines are skipped, so the reported number matches the
        // line in the file.
        ++number;
        // The carriage return is in the set so that an empty line with Windows line ends is
        // skipped too.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // Tested only for lines that hold a command, so comments and blank lines after the game
        // has closed don't fail the script.
        if (host_.stopRequested()) {
            result.ok = false;
            result.line = number;
            result.message = "the game was closed before this line";
            return result;
        }
        try {
            nlohmann::json command;
            try {
                command = nlohmann::json::parse(line);
            } catch (const nlohmann::json::exception& e) {
                // Rethrown with a clearer message; the outer catch below then records it like any
                // other error.
                throw AutomationError(std::string("not a JSON object: ") + e.what());
            }
            execute(command);
            // Reached only when execute didn't throw, so this counts completed commands.
            ++result.commands;
        } catch (const std::exception& e) {
            result.ok = false;
            result.line = number;
            result.message = e.what();
            return result;
        }
    }
    return result;
}

// Never returns null: a path that finds nothing throws, so callers can use the node at once.
Node* ScriptRunner::requireNode(const std::string& path) {
    Node* n = host_.scene().findPath(path);
    if (!n) throw AutomationError("no node \"" + path + "\"");
    return n;
}

// Taps a node by its path as a player would, at the centre of its rectangle on the screen. Before
// pressing, it checks that the node is shown and that a tap there would reach it, so a script
// can't press what a player couldn't.
void ScriptRunner::click(const std::string& path) {
    Node* n = requireNode(path);
    if (!n->activeInHierarchy()) throw AutomationError("node \"" + path + "\" is hidden");
    const Vec2 at = n->localToScreen(n->localRect().center());
    Node* hit = host_.input().raycast(at);
    if (!hit) throw AutomationError("nothing at the centre of \"" + path + "\" takes taps");
    // The tap lands on the node itself, something inside it, or the widget it is part of.
    if (hit != n && !hit->isDescendantOf(n) && !n->isDescendantOf(hit)) {
        throw AutomationError("\"" + path + "\" is covered by \"" + hit->path() + "\"");
    }
    host_.press(at);
    host_.release(at);
}

void ScriptRunner::execute(const nlohmann::json& command) {
    // Only the first key is read below, so an object with two commands is refused rather than half
    // run.
    if (!command.is_object() || command.size() != 1) {
        throw AutomationError("a line must be one object with one command");
    }
    const std::string name = command.begin().key();
    const nlohmann::json& arg = command.begin().value();

    if (name == "click") {
        click(textArg(arg, "click"));
    } else if (name == "press") {
        host_.press(point(arg, "press"));
    } else if (name == "drag") {
        if (!arg.is_array() || arg.empty()) throw AutomationError("drag needs a list of points");
        // Only moves the pointer; pressing and releasing are commands of their own. Points are
        // checked one by one, so a bad one throws after the earlier moves were made.
        for (const auto& p : arg) host_.moveTo(point(p, "drag"));
    } else if (name == "release") {
        host_.release(point(arg, "release"));
    } else if (name == "type") {
        host_.typeText(textArg(arg, "type"));
    } else if (name == "key") {
        host_.keyUp(textArg(arg, "key"));
    } else if (name == "wait") {
        if (!arg.is_number() || arg.get<double>() < 0 || !std::isfinite(arg.get<double>())) {
            throw AutomationError("wait needs a number of seconds, 0 or more");
        }
        // Seconds become frames at 60 a second, rounded to the nearest: 0.5 gives 30, 0.01 gives 1
        // and 0.005 gives none.
        host_.runFrames(int(std::lround(arg.get<double>() * 60.0)));
    } else if (name == "set_clock") {
        auto at = LocalDateTime::parse(textArg(arg, "set_clock"));
        if (!at)
            throw AutomationError("set_clock needs \"MM/dd/yyyy HH:mm:ss\", got \"" + arg.get<std::string>() + "\"");
        host_.setClock(*at);
    } else if (name == "os_event") {
        host_.pushOsEvent(textArg(arg, "os_event"));
        // Runs a frame so that the next line of the script finds the game one step past the event.
        host_.runFrames(1);
    } else if (name == "background") {
        if (!arg.is_boolean()) throw AutomationError("background needs true or false");
        host_.setBackground(arg.get<bool>());
    } else if (name == "sdl") {
        if (!arg.is_object()) throw AutomationError("sdl needs an event object");
        host_.pushSdlEvent(arg);
    } else if (name == "window_screenshot") {
        host_.windowScreenshot(textArg(arg, "window_screenshot"));
    } else if (name == "screenshot") {
        host_.screenshot(textArg(arg, "screenshot"));
    } else if (name == "dump") {
        const std::string& file = textArg(arg, "dump");
        AutomationRegistry registry;
        host_.collectProviders(registry);
        const auto doc = host_.dump(registry);
        std::ofstream out(file, std::ios::trunc);
        // Tested after writing, which also catches a file that couldn't be opened, since output to
        // such a stream fails.
        if (!(out << doc.dump(2) << '\n')) throw AutomationError("cannot write dump " + file);
    } else if (name == "show" || name == "hide") {
        // Opens or closes a node as a panel's navigation does, for screens no button reaches yet.
        requireNode(textArg(arg, name.c_str()))->setActive(name == "show");
        // Gives the game one frame with the node's new state before the next command looks at it.
        host_.runFrames(1);
    } else if (name == "expect_visible" || name == "expect_hidden") {
        const std::string& path = textArg(arg, name.c_str());
        Node* n = requireNode(path);
        const bool visible = n->activeInHierarchy();
        if (name == "expect_visible" && !visible)
            throw AutomationError("expected \"" + path + "\" visible, it is hidden");
        if (name == "expect_hidden" && visible)
            throw AutomationError("expected \"" + path + "\" hidden, it is visible");
    } else if (name == "wait_visible" || name == "wait_hidden") {
        if (!arg.is_array() || arg.size() != 2 || !arg[0].is_string() || !arg[1].is_number() ||
            arg[1].get<double>() < 0) {
            throw AutomationError(name + " needs [\"path\", seconds]");
        }
        const std::string path = arg[0].get<std::string>();
        const bool wantVisible = name == "wait_visible";
        const int most = int(std::lround(arg[1].get<double>() * 60.0));
        // The state is checked before a frame is run, so a limit of 0 still makes one check. A
        // limit of 2 seconds gives most = 120, which means up to 121 checks with 120 frames
        // between them.
        for (int frame = 0;; ++frame) {
            // Looked up again on each pass, since a frame may destroy the node; a missing node
            // ends the wait with an error, even when waiting for hidden.
            if (requireNode(path)->activeInHierarchy() == wantVisible) break;
            if (frame >= most || host_.stopRequested()) {
                throw AutomationError("\"" + path + "\" still " + (wantVisible ? "hidden" : "visible") + " after " +
                                      arg[1].dump() + " s");
            }
            host_.runFrames(1);
        }
    } else if (name == "expect_text") {
        if (!arg.is_array() || arg.size() != 2 || !arg[0].is_string() || !arg[1].is_string()) {
            throw AutomationError("expect_text needs [\"path\", \"text\"]");
        }
        const std::string path = arg[0].get<std::string>();
        Node* n = requireNode(path);
        const Text* t = n->getComponent<Text>();
        if (!t) throw AutomationError("node \"" + path + "\" has no text");
        // The whole text must match exactly; part of it isn't enough.
        if (t->plainText() != arg[1].get<std::string>()) {
            throw AutomationError("expected \"" + path + "\" to read \"" + arg[1].get<std::string>() +
                                  "\", it reads \"" + t->plainText() + "\"");
        }
    } else if (name == "expect_log") {
        const std::string& text = textArg(arg, "expect_log");
        if (!host_.logContains(text)) throw AutomationError("no log line contains \"" + text + "\"");
    } else if (name == "wait_log") {
        if (!arg.is_array() || arg.size() != 2 || !arg[0].is_string() || !arg[1].is_number() ||
            arg[1].get<double>() < 0) {
            throw AutomationError("wait_log needs [\"text\", seconds]");
        }
        // What it waits for comes from outside (a server's answer), in real time:
        // frames run on meanwhile, a millisecond apart, until the limit in real seconds.
        const std::string text = arg[0].get<std::string>();
        // The steady clock isn't moved by changes to the system time, so the limit holds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(arg[1].get<double>());
        // Text that is already in the log passes at once, without running a frame.
        while (!host_.logContains(text)) {
            if (std::chrono::steady_clock::now() >= until || host_.stopRequested()) {
                throw AutomationError("no log line contains \"" + text + "\" after " + arg[1].dump() + " s");
            }
            host_.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else if (name == "wait_answers") {
        if (!arg.is_number() || arg.get<double>() < 0) throw AutomationError("wait_answers needs seconds");
        // A quit drops the requests still on their way; user syncs all log the same
        // answer, so only this tells that the last of them has come back.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(arg.get<double>());
        // The loop ends when the count reaches zero; `left` keeps the count for the message below.
        while (const std::size_t left = host_.unansweredRequests()) {
            if (std::chrono::steady_clock::now() >= until || host_.stopRequested()) {
                throw AutomationError(std::to_string(left) + " request(s) still unanswered after " + arg.dump() + " s");
            }
            host_.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        host_.runFrames(1);  // the answers posted to the game are handled
    } else {
        AutomationRegistry registry;
        host_.collectProviders(registry);
        // The command is called while the registry it came from is still in scope. Its argument is
        // passed on unchecked, so a registered command has to validate its own.
        const auto* cmd = registry.command(name);
        if (!cmd) throw AutomationError("unknown command \"" + name + "\"");
        (*cmd)(arg, host_);
    }
}

}  // namespace lollan
