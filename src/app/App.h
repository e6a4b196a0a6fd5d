#pragma once
// The game on the desktop: settings and command line, the backends (SDL window or
// headless offscreen, SDL2_mixer or silent audio), the engine and its frame loop,
// the loading screen into "Main_Grid", the automation script, and the exit writes.
//
// Start: the loading screen (scenes/Load.json) shows at once; behind it boot fills
// the global state and Main_Grid is built hidden; when the loading count reaches 99
// the main scene replaces it. Quit (window closed, --frames done, script done) writes
// save.json through the save-file manager, as does Quit on the quit panel. Minimising
// or hiding the window tells the game it is in the background (and writes save.json;
// game time stands still); restore tells it it is back. Focus alone changes nothing.
// The phone's lifecycle events store the record and the puzzle at once (entering the
// background, being ended) or drop the renderer's caches (low memory).
//
// Keys (released): F12 saves a screenshot; Escape and the phone's Back do what the
// top-most panel's back button does (BackKey); in a running level letters, Backspace,
// Enter and Space play (KeyboardPlay), unless a text field has focus.
//
// Subsystems add their scene components to the registry in ComponentSetup.cpp.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "app/Settings.h"
#include "platform/sdl/SdlEvents.h"

namespace lollan {

int runApp(int argc, char** argv);

class App final : public ScriptHost, public SdlEventListener {
public:
    explicit App(CommandLine options);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The whole run; returns the process exit code.
    int run();

    // AutomationDriver
    Scene& scene() override;
    void runFrames(int n) override;
    void press(Vec2 screen) override;
    void moveTo(Vec2 screen) override;
    void release(Vec2 screen) override;
    // ScriptHost
    InputRouter& input() override;
    void typeText(const std::string& text) override;
    void keyUp(const std::string& keyName) override;
    void setClock(const LocalDateTime& at) override;
    void setBackground(bool background) override;
    void pushSdlEvent(const nlohmann::json& request) override;
    void screenshot(const std::filesystem::path& file) override;
    void windowScreenshot(const std::filesystem::path& file) override;
    nlohmann::ordered_json dump(const AutomationRegistry& registry) override;
    bool logContains(const std::string& text) override;
    std::size_t unansweredRequests() const override;
    void collectProviders(AutomationRegistry& registry) override;
    bool stopRequested() const override { return quit_; }
    // SdlEventListener
    void onQuit() override { quit_ = true; }
    void onPointerDown(Vec2 screen, int pointerId) override;
    void onPointerMove(Vec2 screen, int pointerId) override;
    void onPointerUp(Vec2 screen, int pointerId) override;
    void onTextInput(const std::string& utf8) override;
    void onBackspace() override;
    void onSubmit() override;
    void onKeyUp(const std::string& keyName) override;
    void onBackground(bool background) override { setBackground(background); }
    void onWillEnterBackground() override { storeNow("entering the background"); }
    void onTerminating() override;
    void onLowMemory() override;
    void pushOsEvent(const std::string& name) override;

private:
    struct Impl;
    bool startUp();
    void frame(double dt);
    double nextFrameStep();
    void shutDown();
    bool mainSceneShown() const;
    void runStartLevel();
    // The record and the puzzle, written now.
    void storeNow(const char* why);

    CommandLine options_;
    std::unique_ptr<Impl> impl_;
    bool quit_ = false;
};

}  // namespace lollan
