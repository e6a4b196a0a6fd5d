/*
 * Simulates a store in which no money is charged. purchase() opens a payment sheet for one
 * product, and its buttons or the "purchase" automation command answer it through pressBuy(),
 * pressCancel() or decline(). All three end in finish(), for a buy after a processing timer, which
 * fires onPurchaseFailed or records the purchase in pending_ and fires onPurchased. A record stays
 * pending, and deliverPending() repeats it, until acknowledge() removes it. open_ holds the
 * product being bought and processing_ marks the wait after Buy.
 */
#include "platform/desktop/purchases/DesktopPurchaseService.h"

#include <cmath>

#include "platform/core/Automation.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Text.h"

namespace lollan {
namespace {

// One name is enough because a single purchase can be open; finish() cancels the timer by it.
constexpr const char* kProcessingTimer = "test_purchase_processing";

// Sits on the sheet's root: the script commands that answer the open purchase.
class TestPurchaseControls : public ComponentBase<TestPurchaseControls>, public IAutomationProvider {
public:
    std::function<bool(const std::string&)> answer;  // guarded by the service's life
    std::function<bool()> stillOpen;
    // Upper bound for the command's wait; ensureScene() sets it to the processing time plus one
    // second, so the timer has room to fire.
    double waitSeconds = 2.0;

    void registerAutomation(AutomationRegistry& r) override {
        r.addCommand("purchase", [this](const nlohmann::json& arg, AutomationDriver& driver) {
            // A non-string argument is dumped as JSON so the error below can show it.
            const std::string what = arg.is_string() ? arg.get<std::string>() : arg.dump();
            if (what != "buy" && what != "cancel" && what != "fail") {
                throw AutomationError("purchase needs \"buy\", \"cancel\" or \"fail\", not " + what);
            }
            if (!answer || !answer(what)) throw AutomationError("no test purchase is open");
            // Buying takes a moment of game time; the command returns with the outcome.
            const int most = int(std::ceil(waitSeconds * 60)) + 1;
            // With waitSeconds 2.0 the cap is ceil(120) + 1 = 121 frames. "cancel" and "fail"
            // close the purchase at once, so the loop then runs no frame.
            for (int i = 0; i < most && stillOpen && stillOpen(); ++i) driver.runFrames(1);
            driver.runFrames(1);
        });
    }
};

// Does nothing when the root, the node or its Text is missing, which lets the service run without
// a sheet.
void setText(Node* root, const char* path, const std::string& text) {
    Node* n = root ? root->find(path) : nullptr;
    if (auto* t = n ? n->getComponent<Text>() : nullptr) t->setText(text);
}

}  // namespace

DesktopPurchaseService::DesktopPurchaseService(Engine& engine, Log& log, SceneLoader& loader,
                                               std::filesystem::path sceneDir, const std::filesystem::path& dataFolder,
                                               Device& device, const Clock& clock, Options options)
    : engine_(engine),
      log_(log),
      loader_(loader),
      sceneDir_(std::move(sceneDir)),
      device_(device),
      options_(options),
      pending_(dataFolder, clock, log_) {}

// Builds the sheet at the first purchase. The flag is set before the attempt, so a failed load is
// logged once and not repeated.
void DesktopPurchaseService::ensureScene() {
    if (sceneTried_) return;
    sceneTried_ = true;
    try {
        auto sheet = loader_.loadNode(sceneDir_ / "TestPurchase.json", &engine_.scene());
        sheet->setActive(false);
        auto* controls = sheet->addComponent<TestPurchaseControls>();
        controls->waitSeconds = options_.processingSeconds + 1.0;
        // The sheet belongs to the scene and may outlive this service, so the watch is checked
        // before this is touched.
        controls->answer = [this, alive = life_.watch()](const std::string& what) {
            if (alive.expired()) return false;
            if (what == "buy") return pressBuy();
            if (what == "cancel") return pressCancel();
            return decline();
        };
        controls->stillOpen = [this, alive = life_.watch()] { return !alive.expired() && open_.has_value(); };
        for (const auto& [name, press] :
             {std::pair<const char*, bool (DesktopPurchaseService::*)()>{"Buy", &DesktopPurchaseService::pressBuy},
              {"Cancel", &DesktopPurchaseService::pressCancel}}) {
            Node* n = sheet->findDescendant(name);
            if (auto* button = n ? n->getComponent<Button>() : nullptr) {
                button->onClick.addListener(life_.guard([this, press = press] { (this->*press)(); }));
            }
        }
        // Handed to the scene as the last step: if anything above throws, sheet_ stays unset.
        sheet_ = engine_.scene().addRoot(std::move(sheet));
    } catch (const std::exception& e) {
        // Still a working service: purchases are answered, only the sheet is missing.
        log_.error(std::string("test purchases: ") + e.what());
    }
}

// An unknown product shows its id as the title and "?" as the price. If an id is listed twice, the
// last entry is used.
void DesktopPurchaseService::fillSheet(const std::string& productId) {
    const ProductInfo* product = nullptr;
    for (const auto& p : products_) {
        if (p.productId == productId) product = &p;
    }
    Node* root = sheet_.get();
    setText(root, nodes::sheetProduct, product ? product->title : productId);
    setText(root, nodes::sheetPrice, (product ? product->price : std::string("?")) + " — not charged");
    if (Node* note = root ? root->find(nodes::sheetFailNote) : nullptr) note->setActive(options_.failPurchases);
    // The sheet is reused, so the "Processing…" text and the disabled buttons of an earlier
    // purchase are reset here.
    setStatus("");
    setButtonsEnabled(true);
}

void DesktopPurchaseService::setStatus(const std::string& text) { setText(sheet_.get(), nodes::sheetCardStatus, text); }

void DesktopPurchaseService::setButtonsEnabled(bool on) {
    for (const char* name : {"Buy", "Cancel"}) {
        Node* n = sheet_ ? sheet_->findDescendant(name) : nullptr;
        if (auto* button = n ? n->getComponent<Button>() : nullptr) button->interactable = on;
    }
}

// One purchase at a time: a second request is logged and dropped without firing onPurchaseFailed.
void DesktopPurchaseService::purchase(const std::string& productId) {
    if (open_) {
        log_.warning("test purchases: " + productId + " asked for while " + *open_ + " is open; ignored");
        return;
    }
    ensureScene();
    open_ = productId;
    processing_ = false;
    log_.info("test purchases: the payment sheet for " + productId + " is open (no money is charged)");
    if (Node* s = sheet_.get()) {
        fillSheet(productId);
        s->setAsLastSibling();  // above anything added since
        s->setActive(true);
    }
}

// Returns false when nothing is open or a buy is already processing, so a double click cannot
// restart the timer.
bool DesktopPurchaseService::pressBuy() {
    if (!open_ || processing_) return false;
    processing_ = true;
    setButtonsEnabled(false);
    setStatus("Processing…");
    engine_.timers().startOnce(kProcessingTimer, options_.processingSeconds, life_.guard([this] {
        if (options_.failPurchases) finish(false, "test purchases are set to fail (purchasesFail)");
        else finish(true, "");
    }));
    return true;
}

// Refused once Buy was pressed; from then on the timer or decline() settles the purchase.
bool DesktopPurchaseService::pressCancel() {
    if (!open_ || processing_) return false;
    finish(false, "cancelled");
    return true;
}

// Unlike cancelling, this also works during processing; finish() then cancels the timer, so the
// purchase cannot complete afterwards.
bool DesktopPurchaseService::decline() {
    if (!open_) return false;
    finish(false, "the test store declined the payment");
    return true;
}

// Needs an open purchase, as *open_ is read unchecked. The state is cleared and the sheet hidden
// before any event fires, so a listener may call purchase() again straight away.
void DesktopPurchaseService::finish(bool bought, const std::string& reason) {
    engine_.timers().cancel(kProcessingTimer);
    const std::string productId = *open_;
    open_.reset();
    processing_ = false;
    if (Node* s = sheet_.get()) s->setActive(false);
    if (!bought) {
        log_.info("test purchases: " + productId + " not bought: " + reason);
        onPurchaseFailed.invoke(productId, reason);
        return;
    }
    const PurchaseRecord record{productId, "test-" + device_.newGuid()};
    // Kept before the game hears of it: a crash from here on still delivers it next start.
    // Unless it is on disk, it is no purchase: granted now, it would be lost at the next start.
    if (!pending_.add(record)) {
        // Withdrawn so that deliverPending() does not later hand out a purchase the game was told
        // had failed.
        pending_.remove(record.transactionId);
        log_.error("test purchases: " + productId +
                   " could not be recorded; the purchase fails and nothing is charged");
        onPurchaseFailed.invoke(productId, kNotRecorded);
        return;
    }
    log_.info("test purchases: " + productId + " bought as " + record.transactionId);
    onPurchased.invoke(record);
}

// Until this is called the record stays pending, so listeners of onPurchased can receive the same
// transactionId more than once.
void DesktopPurchaseService::acknowledge(const std::string& transactionId) { pending_.remove(transactionId); }

void DesktopPurchaseService::deliverPending() {
    // Held as a local copy because a listener may call acknowledge() during the loop, which
    // changes pending_.
    const auto list = pending_.list();
    if (!list.empty()) log_.info("test purchases: " + std::to_string(list.size()) + " pending, delivered again");
    for (const auto& p : list) onPurchased.invoke(p);
}

// Unacknowledged purchases go out through onPurchased first; onRestored then ends the restore with
// an empty list.
void DesktopPurchaseService::restore() {
    deliverPending();
    onRestored.invoke({});  // the game sells consumables only
}

}  // namespace lollan
