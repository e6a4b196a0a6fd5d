/*
 * Moves the game from the loading screen to the main scene as a stage machine, where each call of
 * advance handles one stage. Boot, Read and Build lead to Ready, which waits for
 * allowSceneActivation before the scenes are swapped. Build records the old roots and the new ones
 * with their visible flags, and Ready uses both lists for the swap. A failure in Read or Build
 * ends in Failed, which is never left.
 */
#include "app/MainScenePreparation.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/loader/CompactScene.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/storage/AssetFile.h"
#include "platform/core/storage/JsonDepth.h"

namespace lollan {

MainScenePreparation::MainScenePreparation(Engine& engine, SceneLoader& loader, std::filesystem::path sceneFile,
                                           std::function<void()> boot)
    : engine_(engine), loader_(loader), file_(std::move(sceneFile)), boot_(std::move(boot)) {}

// The values are fixed steps for work already done, not measurements: 0.3 means that Boot has
// finished and Read is next. A failure drops back to 0.
float MainScenePreparation::progress() const {
    switch (stage_) {
        case Stage::Boot: return 0.0f;
        case Stage::Read: return 0.3f;
        case Stage::Build: return 0.6f;
        case Stage::Ready: return 0.9f;
        case Stage::Active: return 1.0f;
        case Stage::Failed: return 0.0f;
    }
    return 0.0f;
}

void MainScenePreparation::fail(std::string message) {
    error_ = std::move(message);
    stage_ = Stage::Failed;
    sharedLog().error(error_);
}

void MainScenePreparation::advance() {
    switch (stage_) {
        case Stage::Boot:
            // An empty boot function is allowed and simply skipped.
            if (boot_) boot_();
            stage_ = Stage::Read;
            break;
        case Stage::Read: {
            const auto text = loader_.assets().read(file_, kMaxSceneFileBytes);
            if (!text) return fail("scene: cannot open " + file_.string());
            // When a compact twin is found it becomes the document and the text is not parsed;
            // otherwise the JSON is parsed below.
            if (auto compact = readCompactTwin(loader_.assets(), file_, *text)) {
                document_ = std::move(*compact);
            } else {
                try {
                    // The depth is checked before the parser builds anything from the text. A JSON
                    // exception from either call becomes a failed stage.
                    checkJsonDepth(*text);
                    document_ = nlohmann::json::parse(*text);
                } catch (const nlohmann::json::exception& e) {
                    return fail("scene: " + file_.string() + " does not parse: " + e.what());
                }
            }
            stage_ = Stage::Build;
            break;
        }
        case Stage::Build: {
            // Held back: every root comes in hidden, so nothing of it shows or starts yet.
            auto hideRoot = [this](nlohmann::json& node) {
                // The root's own flag is saved before the next line overwrites it, with true as
                // the default. The NodeRef stays empty until the tree is built.
                newRoots_.emplace_back(NodeRef{}, node.value("active", true));
                node["active"] = false;
            };
            // A document is either an object with a "roots" array or a single root node itself.
            if (document_.is_object() && document_.contains("roots") && document_["roots"].is_array()) {
                for (auto& r : document_["roots"]) {
                    if (r.is_object()) hideRoot(r);
                }
            } else if (document_.is_object()) {
                hideRoot(document_);
            }
            // This list must be taken before loadInto adds the new roots, or they would be
            // destroyed along with the old ones.
            for (Node* r : engine_.scene().roots()) oldRoots_.emplace_back(r);
            try {
                auto roots = loader_.loadInto(engine_.scene(), document_, file_.parent_path(), file_.string());
                // Nodes and saved flags are paired by index, so the counts must agree.
                if (roots.size() != newRoots_.size())
                    return fail("scene: " + file_.string() + " built an unexpected tree");
                for (std::size_t i = 0; i < roots.size(); ++i) newRoots_[i].first = roots[i];
            } catch (const std::exception& e) {
                return fail(std::string("scene: ") + e.what());
            }
            // Releases the parsed tree, which is no longer needed once the nodes exist.
            document_ = nullptr;
            stage_ = Stage::Ready;
            break;
        }
        case Stage::Ready:
            // Stays in this stage, with progress at 0.9, and tests again on the next call.
            if (!allowed_) break;
            engine_.scene().traverse([&] {
                for (auto& old : oldRoots_) {
                    // A root may have gone since Build, in which case the reference gives null and
                    // is passed over.
                    if (Node* n = old.get()) {
                        n->setActive(false);
                        n->destroy();
                    }
                }
                for (auto& [ref, active] : newRoots_) {
                    // Restores the saved flag, so a root that the scene file marks inactive
                    // remains hidden.
                    if (Node* n = ref.get()) n->setActive(active);
                }
            });
            oldRoots_.clear();
            stage_ = Stage::Active;
            break;
        case Stage::Active:
        case Stage::Failed: break;
    }
}

}  // namespace lollan
