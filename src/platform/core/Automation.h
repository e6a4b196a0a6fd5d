#pragma once
// Hooks of the scripted automation (`lollan --script FILE`, one JSON command per line).
//
// A subsystem adds commands and dump sections without touching the app: give one of
// its scene components the IAutomationProvider interface. Before every script line and
// every dump the runner asks each component of the scene (hidden ones too) to register,
// so what a provider registers lives exactly as long as the component does.
//
//     class PuzzleController : public ComponentBase<PuzzleController>, public IAutomationProvider {
//         void registerAutomation(AutomationRegistry& r) override {
//             r.addCommand("drag_letters", [this](const nlohmann::json& word, AutomationDriver& d) {
//                 ... d.press(p0); d.moveTo(p1); ...; d.release(pn);
//             });
//             r.addDumpSection("puzzle", [this] { return nlohmann::ordered_json{...}; });
//         }
//     };
//
// A command reports a failure by throwing AutomationError; the run stops there with
// the line number. Built-in names cannot be replaced; a later provider's section of the
// same name replaces an earlier one (so "toasts", empty until toasts exist, can be filled).
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene/Vec2.h"

namespace lollan {

class Scene;

class AutomationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a command may do to the running game. Positions are in the scene's screen
// space (720 x 1280, y-up, origin bottom-left). Every pointer call runs one frame
// afterwards, as a real finger would be seen by the next frame.
class AutomationDriver {
public:
    virtual ~AutomationDriver() = default;
    virtual Scene& scene() = 0;
    // n frames of 1/60 s of game time.
    virtual void runFrames(int n) = 0;
    virtual void press(Vec2 screen) = 0;
    virtual void moveTo(Vec2 screen) = 0;
    virtual void release(Vec2 screen) = 0;
};

class AutomationRegistry {
public:
    using Command = std::function<void(const nlohmann::json& argument, AutomationDriver& driver)>;
    using DumpSection = std::function<nlohmann::ordered_json()>;

    void addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }
    void addDumpSection(const std::string& name, DumpSection section) {
        for (auto& [n, s] : sections_) {
            if (n == name) {
                s = std::move(section);
                return;
            }
        }
        sections_.emplace_back(name, std::move(section));
    }

    const Command* command(const std::string& name) const {
        auto it = commands_.find(name);
        return it == commands_.end() ? nullptr : &it->second;
    }
    const std::vector<std::pair<std::string, DumpSection>>& sections() const { return sections_; }
    std::vector<std::string> commandNames() const {
        std::vector<std::string> out;
        for (const auto& [n, c] : commands_) out.push_back(n);
        return out;
    }
    void clear() {
        commands_.clear();
        sections_.clear();
    }

private:
    std::map<std::string, Command> commands_;
    std::vector<std::pair<std::string, DumpSection>> sections_;
};

class IAutomationProvider {
public:
    virtual ~IAutomationProvider() = default;
    virtual void registerAutomation(AutomationRegistry& registry) = 0;
};

}  // namespace lollan
