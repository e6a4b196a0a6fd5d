/*
 * Runs a prize wheel whose winning slice is picked when the spin begins; the motion only leads up
 * to it. configure reads the slices and makes their chances drawable, Spin draws a slice and
 * computes finalRotation, and update turns the wheel at full speed, then brakes it over the last
 * two rounds and the part turn to the prize. stopAtPrize sets the exact angle and reports through
 * finishSpin. Angles are in degrees and run negative: rotationSpin holds the angle within the
 * current turn, mSpinCount the turns completed. AutoGenerateSpin builds the wheel's nodes with the
 * same slice width, itemDegree, that the spin uses.
 */
#include "rewards/SpinWheelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/ParticleEffect.h"
#include "platform/core/widgets/Text.h"
#include "state/Session.h"
#include "state/Util.h"
#include "ui/SoundManager.h"

namespace lollan {

namespace {

// One slice of the scene settings; false for anything but the four keys of their types.
bool readSlice(const nlohmann::json& j, SpinItem& item) {
    if (!j.is_object()) return false;
    for (const auto& [key, value] : j.items()) {
        if (key == "text" && value.is_string()) {
            item.text = value.get<std::string>();
        } else if (key == "icon" && value.is_string()) {
            item.icon = value.get<std::string>();
        } else if (key == "chance" && value.is_number_integer()) {
            const auto chance = value.get<std::int64_t>();
            if (chance < std::numeric_limits<int>::min() || chance > std::numeric_limits<int>::max()) return false;
            item.chance = int(chance);
        } else if (key == "color" && value.is_string()) {
            if (!Color::tryParseHtmlString(value.get<std::string>(), item.color)) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// Copies configuration only: finishSpin, prizeRule, itemDegree and the spin state are not in the
// list and start at their defaults. A new configured field has to be added here, or copies lose
// it.
SpinWheelManager::SpinWheelManager(const SpinWheelManager& o)
    : ComponentBase<SpinWheelManager>(o),
      items(o.items),
      startButton(o.startButton),
      autoGenerateParent(o.autoGenerateParent),
      circleSprite(o.circleSprite),
      pinSprite(o.pinSprite),
      wheel(o.wheel),
      handle(o.handle),
      reverseHandleRotation(o.reverseHandleRotation),
      happyParticle(o.happyParticle),
      beepAudio(o.beepAudio),
      winAudio(o.winAudio),
      randomColor(o.randomColor),
      hasItemSpace(o.hasItemSpace),
      spaceSize(o.spaceSize),
      spaceColor(o.spaceColor),
      generateItemsContent(o.generateItemsContent),
      generateItemsText(o.generateItemsText),
      itemsTextPosition(o.itemsTextPosition),
      itemsTextColor(o.itemsTextColor),
      itemsTextSize(o.itemsTextSize),
      itemsTextAlignment(o.itemsTextAlignment),
      itemsHasOutline(o.itemsHasOutline),
      itemsOutlineColor(o.itemsOutlineColor),
      generateItemsIcon(o.generateItemsIcon),
      itemsIconPosition(o.itemsIconPosition),
      itemsIconSize(o.itemsIconSize),
      spinSpeed(o.spinSpeed),
      minSpinSpeed(o.minSpinSpeed),
      spinRounds(o.spinRounds) {}

// items and itemsTextAlignment are not listed because they need parsing of their own, which
// configure does.
const ComponentFields<SpinWheelManager>& SpinWheelManager::fields() {
    static const ComponentFields<SpinWheelManager> list([](auto& f) {
        f.component("startButton", &SpinWheelManager::startButton);
        f.node("autoGenerateParent", &SpinWheelManager::autoGenerateParent);
        f.value("circleSprite", &SpinWheelManager::circleSprite);
        f.value("pinSprite", &SpinWheelManager::pinSprite);
        f.node("wheel", &SpinWheelManager::wheel);
        f.node("handle", &SpinWheelManager::handle);
        f.value("reverseHandleRotation", &SpinWheelManager::reverseHandleRotation);
        f.component("happyParticle", &SpinWheelManager::happyParticle);
        f.value("beepAudio", &SpinWheelManager::beepAudio);
        f.value("winAudio", &SpinWheelManager::winAudio);
        f.value("randomColor", &SpinWheelManager::randomColor);
        f.value("hasItemSpace", &SpinWheelManager::hasItemSpace);
        f.value("spaceSize", &SpinWheelManager::spaceSize);
        f.value("spaceColor", &SpinWheelManager::spaceColor);
        f.value("generateItemsContent", &SpinWheelManager::generateItemsContent);
        f.value("generateItemsText", &SpinWheelManager::generateItemsText);
        f.value("itemsTextPosition", &SpinWheelManager::itemsTextPosition);
        f.value("itemsTextColor", &SpinWheelManager::itemsTextColor);
        f.value("itemsTextSize", &SpinWheelManager::itemsTextSize);
        f.value("itemsHasOutline", &SpinWheelManager::itemsHasOutline);
        f.value("itemsOutlineColor", &SpinWheelManager::itemsOutlineColor);
        f.value("generateItemsIcon", &SpinWheelManager::generateItemsIcon);
        f.value("itemsIconPosition", &SpinWheelManager::itemsIconPosition);
        f.value("itemsIconSize", &SpinWheelManager::itemsIconSize);
        f.value("spinSpeed", &SpinWheelManager::spinSpeed);
        f.value("minSpinSpeed", &SpinWheelManager::minSpinSpeed);
        f.value("spinRounds", &SpinWheelManager::spinRounds);
    });
    return list;
}

void SpinWheelManager::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    if (const nlohmann::json* list = s.raw("items")) {
        if (!list->is_array()) s.fail("items", "must be a list of slices");
        items.clear();
        for (const auto& j : *list) {
            SpinItem item;
            if (!readSlice(j, item)) {
                s.fail("items", "a slice has \"text\", \"icon\", \"chance\" and \"color\" only: " + j.dump());
            }
            items.push_back(std::move(item));
        }
    }
    std::string alignment;
    if (s.read("itemsTextAlignment", alignment)) {
        const auto a = textAnchorFromName(alignment);
        if (!a) s.fail("itemsTextAlignment", "unknown alignment \"" + alignment + "\"");
        itemsTextAlignment = *a;
    }
    useEqualChancesIfUndrawable();
}

// Keeps the rule the draw depends on: no chance is negative and the total lies between 1 and the
// largest int. Chances of 5, -1 and 10 all become 1; a slice set to 0 becomes 1 too, since the
// whole list is levelled.
void SpinWheelManager::useEqualChancesIfUndrawable() {
    if (items.empty()) return;
    // Held in 64 bits, so that several chances near the int limit add up without overflow. A
    // negative one counts as 0 here and is reported by its own flag.
    std::int64_t sum = 0;
    bool negative = false;
    for (const auto& item : items) {
        negative = negative || item.chance < 0;
        sum += std::max(item.chance, 0);
    }
    // The draw adds the chances up in an int: a total past that cannot be drawn either.
    const bool tooLarge = sum > std::numeric_limits<int>::max();
    if (!negative && sum > 0 && !tooLarge) return;
    const char* why = negative   ? kNegativeChance
                      : tooLarge ? "Items chances add up past what a draw can count."
                                 : "Items chances are all 0.";
    logOf(*this).error(std::string(why) + " Every slice gets the same chance.");
    for (auto& item : items) item.chance = 1;
}

// Takes the slices without a prize out of the draw but leaves them in items, so the slice width
// does not change. With 8 slices and a count of 6, slices 6 and 7 get chance 0.
void SpinWheelManager::limitToPrizes(int count) {
    if (int(items.size()) <= count) return;
    logOf(*this).error("The wheel has " + std::to_string(items.size()) + " slices for " + std::to_string(count) +
                       " prizes; the slices past " + std::to_string(count) + " are never drawn.");
    for (std::size_t i = std::size_t(std::max(count, 0)); i < items.size(); ++i) items[i].chance = 0;
    int sum = 0;
    for (const auto& item : items) sum += item.chance;
    if (sum > 0) return;
    logOf(*this).error("No slice left to draw; the first " + std::to_string(count) + " get the same chance.");
    for (int i = 0; i < count; ++i) items[std::size_t(i)].chance = 1;
}

void SpinWheelManager::start() {
    // Stays 0 for an empty list, which avoids a division by zero; Spin computes it if it is still
    // 0.
    itemDegree = items.empty() ? 0.0f : 360.0f / float(items.size());
    if (startButton) startButton->onClick.addListener([this] { OnSpinButtonClick(); });
}

// The table carries each slice's index as its value, so the value of the hit is the slice to
// return.
int SpinWheelManager::prizeForDraw(int draw) const {
    std::vector<RandomItem> table;
    table.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) table.push_back({items[i].chance, double(i)});
    if (const RandomItem* hit = Util::PickForDraw(table, draw)) return int(hit->value);
    // A share lost to rounding at the very end belongs to the last slice that can win.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i].chance > 0) return int(i);
    }
    return 0;
}

// Sets up a spin and returns at once; update does the turning and finishSpin tells the result
// later. On false nothing has been changed. After true, startButton stays disabled until reset
// enables it.
bool SpinWheelManager::Spin() {
    if (IsWheelSpinning()) return false;
    if (items.size() < 3) {
        logOf(*this).error(kTooFewItems);
        return false;
    }
    // Two rounds are kept for braking, and update compares the count with spinRounds - 2 only
    // after completing a turn, so with fewer than 3 the braking phase would never begin.
    if (spinRounds < 3) {
        logOf(*this).error(kTooFewRounds);
        return false;
    }
    if (spinSpeed <= 0 || minSpinSpeed <= 0) {
        logOf(*this).error(kBadSpeed);
        return false;
    }
    if (itemDegree <= 0) itemDegree = 360.0f / float(items.size());
    if (startButton) startButton->interactable = false;
    if (wheel) wheel->setRotation(0);
    if (handle) handle->setRotation(0);
    mSpinCount = 0;
    rotationSpin = 0;
    finished_ = false;
    const int draw = sessionOf(*this).random().uniformInt(0, 999);
    // Clamping keeps a rule's answer a valid index, which OnFinishedSpin relies on when it reads
    // items.
    selectedItem = prizeRule ? std::clamp(prizeRule(draw), 0, int(items.size()) - 1) : prizeForDraw(draw);
    // Aims at the middle of the slice: with 8 slices of 45 degrees and slice 2 drawn, -22.5 - 90 =
    // -112.5. The result lies between -360 and 0, so within one turn.
    finalRotation = -itemDegree / 2 - itemDegree * float(selectedItem);
    tickSFXPlayed = false;
    isSpinning = true;
    isSpinningFinal = false;
    return true;
}

// Abandons a running spin without calling finishSpin.
void SpinWheelManager::reset() {
    isSpinning = false;
    isSpinningFinal = false;
    finished_ = false;
    mSpinCount = 0;
    rotationSpin = 0;
    if (wheel) wheel->setRotation(0);
    if (handle) handle->setRotation(0);
    if (startButton) startButton->interactable = true;
}

void SpinWheelManager::update(float dt) {
    // Less motion asked for: the wheel stands on its prize at once.
    const Session* session = findSession(*this);
    if ((isSpinning || isSpinningFinal) && session && session->access().reduceMotion) {
        isSpinning = false;
        stopAtPrize();
        return;
    }
    if (isSpinning) {
        rotationSpin -= spinSpeed * dt;
        // A long frame may pass several turns; the angle past the last one carries on.
        while (rotationSpin <= -360) {
            rotationSpin += 360;
            // With 5 rounds this holds after turn 3. Leaving the loop here may keep an angle past
            // -360; the braking phase counts it as distance travelled.
            if (++mSpinCount == spinRounds - 2) {
                isSpinning = false;
                isSpinningFinal = true;
                mFinalSpinSpeed = spinSpeed;
                break;
            }
        }
        if (wheel) wheel->setRotation(rotationSpin);
        if (handle) AdjustHandleRotation();
        return;
    }
    if (!isSpinningFinal) return;
    // Degrees from the start of braking to the prize: two turns and the final angle, 720 + 112.5 =
    // 832.5 for slice 2 of 8.
    const float total = 720 - finalRotation;
    // Distance covered since braking began. With 5 rounds, a count of 4 and an angle of -100 it is
    // -360 + 720 + 100 = 460, one turn and 100 degrees.
    const float travelled = float(mSpinCount - spinRounds) * 360 + 720 - rotationSpin;
    // The speed depends on distance, not time, and goes linearly from spinSpeed at the start to
    // minSpinSpeed at the prize. A minSpinSpeed above 0 is what lets the wheel arrive; otherwise
    // its steps would shrink towards nothing.
    mFinalSpinSpeed = minSpinSpeed + (spinSpeed - minSpinSpeed) * (1 - travelled / total);
    const float step = mFinalSpinSpeed * dt;
    // Tested before moving, so that a long frame lands on the prize and does not turn past it.
    if (step >= total - travelled) {
        stopAtPrize();
        return;
    }
    rotationSpin -= step;
    // Stops wrapping after the last round, because the angle is then compared with finalRotation,
    // which lies within that turn.
    while (mSpinCount < spinRounds && rotationSpin <= -360) {
        ++mSpinCount;
        rotationSpin += 360;
    }
    // After the test on the step, this is reached only through rounding.
    if (mSpinCount >= spinRounds && rotationSpin <= finalRotation) {
        stopAtPrize();
        return;
    }
    if (wheel) wheel->setRotation(rotationSpin);
    if (handle) AdjustHandleRotation();
}

// Sets the exact final angle, whatever the frame lengths were. The flag is cleared before
// OnFinishedSpin, so code called by finishSpin finds the spin over.
void SpinWheelManager::stopAtPrize() {
    mSpinCount = spinRounds;
    rotationSpin = finalRotation;
    isSpinningFinal = false;
    if (wheel) wheel->setRotation(rotationSpin);
    if (handle) AdjustHandleRotation();
    OnFinishedSpin();
}

void SpinWheelManager::AdjustHandleRotation() {
    // The angle turned past the last slice boundary, 0 up to itemDegree.
    float a = -std::fmod(rotationSpin, -itemDegree);
    const float half = itemDegree * 0.5f;
    const float quarter = itemDegree * 0.25f;
    const float direction = reverseHandleRotation ? -1.0f : 1.0f;
    if (a > half) {
        a = half;
        // Re-arms the tick, so that the first quarter of the next slice can sound it once.
        tickSFXPlayed = false;
    }
    if (a <= quarter) {
        handle->setRotation(a / quarter * 45 * direction);
        if (!tickSFXPlayed) {
            playSound(beepAudio);
            tickSFXPlayed = true;
        }
    } else {
        handle->setRotation(direction * (45 - (a - quarter) / quarter * 45));
    }
}

void SpinWheelManager::OnFinishedSpin() {
    std::string line = "You have won, item : " + std::to_string(selectedItem);
    const std::string& text = items[std::size_t(selectedItem)].text;
    if (!text.empty()) line += " ( " + text + " )";
    logOf(*this).info(line);
    // Set before the callback; set after it, this would overwrite the state of a Spin or reset
    // called from there.
    finished_ = true;
    if (finishSpin) finishSpin(selectedItem);
    if (happyParticle) happyParticle->play();
    playSound(winAudio);
}

void SpinWheelManager::playSound(const std::string& id) const {
    if (id.empty()) return;
    if (SoundManager* sound = soundOf(*this)) sound->PlaySound(id, false);
}

// Rebuilds the wheel's nodes from items. The checks come before the old children are destroyed, so
// a refused call leaves the old wheel standing.
void SpinWheelManager::AutoGenerateSpin() {
    if (items.size() < 3) {
        logOf(*this).error(kTooFewItems);
        return;
    }
    for (const auto& item : items) {
        if (item.chance < 0) {
            logOf(*this).error(kNegativeChance);
            return;
        }
    }
    if (!autoGenerateParent) return;
    if (!randomColor) {
        for (auto& item : items) {
            if (item.color.a == 0) item.color.a = 1;
        }
    }
    if (std::all_of(items.begin(), items.end(), [](const SpinItem& i) { return i.chance < 1; })) {
        for (auto& item : items) item.chance = 1;
    }
    while (autoGenerateParent->childCount() > 0) autoGenerateParent->child(0)->destroy();
    const std::size_t n = items.size();
    itemDegree = 360.0f / float(n);
    Random& random = sessionOf(*this).random();

    Node* slices = autoGenerateParent->createChild("slices");
    for (std::size_t i = 0; i < n; ++i) {
        Node* slice = slices->createChild("slice " + std::to_string(i));
        slice->setSize({470, 470});
        slice->setRotation(itemDegree * float(i + 1));
        auto* image = slice->addComponent<Image>();
        image->sprite = circleSprite;
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Radial360;
        image->fillOrigin = 2;  // from the top
        image->setFillAmount(1.0f / float(n));
        // Random colours take three values per slice from the session's generator, the one Spin
        // draws from, so generating the wheel shifts later draws.
        image->setColor(randomColor ? Color{random.nextFloat(), random.nextFloat(), random.nextFloat(), 1}
                                    : items[i].color);
    }
    if (hasItemSpace) {
        Node* spaces = autoGenerateParent->createChild("spaces");
        for (std::size_t i = 0; i < n; ++i) {
            Node* space = spaces->createChild("space " + std::to_string(i));
            space->setPivot({0.5f, 0});
            space->setSize({spaceSize, 234});
            space->setRotation(itemDegree * float(i));
            space->addComponent<Image>()->setColor(spaceColor);
        }
    }
    Node* pins = autoGenerateParent->createChild("pins");
    for (std::size_t i = 0; i < n; ++i) {
        Node* pin = pins->createChild("pin " + std::to_string(i));
        pin->setRotation(itemDegree * float(i));
        Node* image = pin->createChild("image");
        image->setSize({30, 30});
        // The pin node does the turning, and this offset puts its image at radius 255, outside the
        // slices' 470 / 2 = 235.
        image->setAnchoredPosition({0, 255});
        image->addComponent<Image>()->sprite = pinSprite;
    }
    if (!generateItemsContent) return;
    Node* contents = autoGenerateParent->createChild("items");
    for (std::size_t i = 0; i < n; ++i) {
        Node* item = contents->createChild("item " + std::to_string(i));
        // Points the content's x axis along the middle of its slice, so the text and icon
        // positions are distances from the centre. Slice 2 of 8 gets 90 + 22.5 + 90 = 202.5; with
        // the wheel stopped at -112.5 that makes 90, the same for each winning slice.
        item->setRotation(90 + itemDegree / 2 + itemDegree * float(i));
        if (generateItemsText) {
            Node* label = item->createChild("item text " + std::to_string(i));
            label->setAnchoredPosition({itemsTextPosition, 0});
            label->setSize({160, 60});
            auto* text = label->addComponent<Text>();
            text->setText(items[i].text.empty() ? "item " + std::to_string(i) : items[i].text);
            text->setFontSize(itemsTextSize);
            text->setColor(itemsTextColor);
            text->setAlignment(itemsTextAlignment);
            if (itemsHasOutline) {
                text->setOutline(true);
                text->setOutlineColor(itemsOutlineColor);
                text->setOutlineDistance({2, -2});
            }
        }
        if (generateItemsIcon) {
            Node* icon = item->createChild("item icon " + std::to_string(i));
            icon->setAnchoredPosition({itemsIconPosition, 0});
            icon->setSize({itemsIconSize, itemsIconSize});
            auto* image = icon->addComponent<Image>();
            image->sprite = items[i].icon.empty() ? circleSprite : items[i].icon;
            // The box is square, so this keeps an icon of another shape from being stretched.
            image->preserveAspect = true;
        }
    }
}

}  // namespace lollan
