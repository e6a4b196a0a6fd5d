#pragma once
// The loading screen: prepares "Main_Grid" in the background, held back from
// showing, and counts the displayed percentage up by at most one per frame so
// it trails (or barely leads) the real progress and always reaches 99 before
// the main scene is let through.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/scene/Component.h"

namespace lollan {

class Image;
class Text;

// A scene being prepared in the background.
class ScenePreparation {
public:
    virtual ~ScenePreparation() = default;
    // 0..1; at most 0.9 while the scene is held back.
    virtual float progress() const = 0;
    // Lets the prepared scene replace the current one as soon as it is ready.
    virtual void allowSceneActivation() = 0;
};

// Starts preparing the named scene as the only scene, held back from showing.
using ScenePreparer = std::function<std::shared_ptr<ScenePreparation>(const std::string& sceneName)>;

class Load : public ComponentBase<Load> {
public:
    static constexpr const char* kMainScene = "Main_Grid";

    Load() = default;
    explicit Load(ScenePreparer preparer) : preparer_(std::move(preparer)) {}
    void setPreparer(ScenePreparer preparer) { preparer_ = std::move(preparer); }

    Image* loading = nullptr;
    Text* loadingText = nullptr;
    std::shared_ptr<ScenePreparation> AsyncOp;
    float idx = 0.0f;

    // Finds "load/loading" and "load/loadingText" below this node and starts
    // preparing the main scene.
    void start() override;
    void update(float dt) override;
    void SetProgressValue(float value);

    // The text under the bar: "LOADING..." followed by the value and "%".
    static std::string progressText(float value);
    // Whether the main scene has been let through.
    bool activated() const { return activated_; }

private:
    ScenePreparer preparer_;
    bool activated_ = false;
};

}  // namespace lollan
