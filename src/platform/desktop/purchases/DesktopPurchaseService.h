#pragma once
// The purchase service on the desktop: an honest simulation with no store behind it.
// Nothing is bought and no money changes hands.
//
// A purchase puts a modal payment sheet above everything, which takes every tap:
// "Test purchase — no money is charged", the product and its price, Buy and Cancel.
// Buy "processes" for `processingSeconds` of game time, then the purchase goes
// through (its transaction kept pending in the data folder until the game
// acknowledges it) or, with "purchasesFail" set, fails; Cancel fails it as
// cancelled. Orders from it carry the payway "test".
//
// The sheet is a scene file (scenes/purchases/TestPurchase.json below the asset
// folder), added as a root of the running scene the first time it is needed. Its
// root answers the script commands {"purchase":"buy"} (press Buy and wait for the
// outcome), {"purchase":"cancel"} and {"purchase":"fail"} (the store declines it).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/LifeToken.h"
#include "platform/core/scene/NodeRef.h"
#include "platform/services/purchases/PendingPurchases.h"
#include "platform/services/purchases/PurchaseService.h"

namespace lollan {

class Clock;
class Device;
class Engine;
class Log;
class SceneLoader;

class DesktopPurchaseService final : public PurchaseService {
public:
    struct Options {
        bool failPurchases = false;
        double processingSeconds = 0.8;
    };

    // `engine`, `loader` and `device` must outlive the service's use. Pending
    // purchases are kept in `dataFolder`.
    DesktopPurchaseService(Engine& engine, Log& log, SceneLoader& loader, std::filesystem::path sceneDir,
                           const std::filesystem::path& dataFolder, Device& device, const Clock& clock,
                           Options options);

    void setProducts(const std::vector<ProductInfo>& products) override { products_ = products; }
    void purchase(const std::string& productId) override;
    bool purchaseOpen() const override { return open_.has_value(); }
    void acknowledge(const std::string& transactionId) override;
    void deliverPending() override;
    void restore() override;
    std::vector<PurchaseRecord> pending() const override { return pending_.list(); }
    std::string payway() const override { return "test"; }

    // What the sheet's buttons and the script commands do; false when no sheet is open
    // (or, for buy, it is already processing).
    bool pressBuy();
    bool pressCancel();
    bool decline();
    bool processing() const { return processing_; }
    const Options& options() const { return options_; }

private:
    void ensureScene();
    void fillSheet(const std::string& productId);
    void setStatus(const std::string& text);
    void setButtonsEnabled(bool on);
    void finish(bool bought, const std::string& reason);

    Engine& engine_;
    Log& log_;
    SceneLoader& loader_;
    std::filesystem::path sceneDir_;
    Device& device_;
    Options options_;
    PendingPurchases pending_;
    std::vector<ProductInfo> products_;
    NodeRef sheet_;
    bool sceneTried_ = false;
    std::optional<std::string> open_;
    bool processing_ = false;
    LifeToken life_;  // timers and buttons may outlive the service
};

}  // namespace lollan
