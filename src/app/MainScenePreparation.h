#pragma once
// Prepares the main scene behind the loading screen, one piece per frame: boot
// (the global state from the save store), then the scene file read, then its node
// tree built into the scene but held hidden. Progress stays at most 0.9 until the
// loading screen lets the scene through; then the loading screen's roots go and the
// main scene's roots show, in order.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/scene/NodeRef.h"
#include "state/Load.h"

namespace lollan {

class Engine;
class SceneLoader;

class MainScenePreparation : public ScenePreparation {
public:
    MainScenePreparation(Engine& engine, SceneLoader& loader, std::filesystem::path sceneFile,
                         std::function<void()> boot);

    float progress() const override;
    void allowSceneActivation() override { allowed_ = true; }

    // Does the next piece of work; call once per frame after the engine step.
    void advance();
    bool activated() const { return stage_ == Stage::Active; }
    bool failed() const { return stage_ == Stage::Failed; }
    const std::string& error() const { return error_; }

private:
    enum class Stage { Boot, Read, Build, Ready, Active, Failed };
    void fail(std::string message);

    Engine& engine_;
    SceneLoader& loader_;
    std::filesystem::path file_;
    std::function<void()> boot_;
    Stage stage_ = Stage::Boot;
    bool allowed_ = false;
    nlohmann::json document_;
    std::vector<NodeRef> oldRoots_;
    std::vector<std::pair<NodeRef, bool>> newRoots_;  // with their own visible flags
    std::string error_;
};

}  // namespace lollan
