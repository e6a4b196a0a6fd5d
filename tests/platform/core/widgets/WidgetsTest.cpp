/*
 * Exercises the interactive and visual widgets without a window. The fixture ties an InputRouter
 * to a scene with a 720 x 1280 root, so taps are given in screen coordinates and reach widgets the
 * way real input does. Tests build nodes under the root, act through taps, setters or
 * scene.update(), and then read widget state and what the listeners recorded. The last test
 * collects the draw list and checks what a renderer would be told to draw.
 */
#include <gtest/gtest.h>

#include "platform/core/input/InputRouter.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/CanvasGroup.h"
#include "platform/core/widgets/DrawList.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/InputField.h"
#include "platform/core/widgets/ParticleEffect.h"
#include "platform/core/widgets/RectMask.h"
#include "platform/core/widgets/Text.h"
#include "platform/core/widgets/Toggle.h"

namespace lollan {
namespace {

struct Widgets : ::testing::Test {
    Scene scene;
    // Built from the scene, so it must stay declared after it: members are initialised in order of
    // declaration.
    InputRouter input{scene};
    Node* root = nullptr;
    void SetUp() override {
        root = scene.createRoot("Root");
        root->setSizeDelta({720, 1280});
    }
};

TEST_F(Widgets, ToggleNotifiesOnChangeOnlyAndListenersCanBeRemoved) {
    Node* n = root->createChild("Sound");
    Node* check = n->createChild("Checkmark");
    auto* t = n->addComponent<Toggle>();
    t->graphic = check;
    std::vector<bool> seen;
    t->onValueChanged.addListener([&](bool v) { seen.push_back(v); });
    t->setIsOn(true);
    // Already on, so no second notification: the two entries in `seen` come from the first call
    // and from the tap.
    t->setIsOn(true);
    t->setIsOnWithoutNotify(false);
    EXPECT_FALSE(check->activeSelf()) << "the mark follows the value either way";
    // The middle of the 720 x 1280 root, where the toggle sits.
    input.tap({360, 640});
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(t->isOn());
    t->onValueChanged.removeAllListeners();
    input.tap({360, 640});
    // The tap still flips the value with no listener left. Once the toggle is not interactable,
    // the next tap changes nothing.
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(seen.size(), 2u);
    t->interactable = false;
    input.tap({360, 640});
    EXPECT_FALSE(t->isOn());
}

TEST_F(Widgets, InputFieldFocusLimitAndContentType) {
    Node* n = root->createChild("Name");
    Node* label = n->createChild("Text");
    Node* placeholder = n->createChild("Placeholder");
    auto* field = n->addComponent<InputField>();
    field->textComponent = label->addComponent<Text>();
    field->placeholder = placeholder;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });

    field->typeText("ignored");
    EXPECT_EQ(field->text(), "") << "typing needs focus";
    input.tap({360, 640});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(scene.focus(), field);
    // The line break is dropped without using up the limit, so Z, o, ë, T and o fit and the rest
    // is cut. In UTF-8 that is six bytes, so a limit counted in bytes would stop one letter early.
    field->typeText("Zoë\nTom99");
    EXPECT_EQ(field->text(), "ZoëTo") << "five code points, no line breaks";
    EXPECT_EQ(field->textComponent->text(), "ZoëTo");
    EXPECT_FALSE(placeholder->activeSelf());
    field->backspace();
    field->backspace();
    // The third step removes ë, both of its bytes at once. Taking a single byte would leave broken
    // UTF-8.
    field->backspace();
    EXPECT_EQ(field->text(), "Zo");
    field->submit();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo"}));
    // Also empties the field for the number test, since typed text is added to what is there.
    field->setText("");
    EXPECT_TRUE(placeholder->activeSelf());

    field->contentType = InputField::ContentType::IntegerNumber;
    field->activate();
    field->typeText("-1a2.3");
    // The letter and the decimal point are filtered out one by one while the rest of the input is
    // kept. Four characters remain, within the limit of 5.
    EXPECT_EQ(field->text(), "-123");
    n->setActive(false);
    EXPECT_FALSE(field->isFocused()) << "hiding drops the focus";
    EXPECT_EQ(scene.focus(), nullptr);
}

TEST_F(Widgets, ImageFillClampsAndParticlesRunOnTheFrameClock) {
    auto* img = root->createChild("Bar")->addComponent<Image>();
    img->setFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    img->setFillAmount(-2);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0);

    Node* fx = root->createChild("Fx");
    // Hidden first, so the settings below are in place before showing the node starts the effect.
    fx->setActive(false);
    auto* p = fx->addComponent<ParticleEffect>();
    p->burst = 5;
    p->emissionRate = 10;
    p->duration = 0.5f;
    p->startLifetime = 1;
    fx->setActive(true);  // plays on show
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particles().size(), 5u);
    // 0.6 s passes the 0.5 s duration, so emission has ended: 0.5 * 10 = 5 particles on top of the
    // burst of 5. With a lifetime of 1 s none has died yet.
    for (int i = 0; i < 6; ++i) scene.update(0.1f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particles().size(), 5u + 5u);
    // 2.1 s in total. The last particle is born by about 0.5 s and gone by about 1.5 s, so nothing
    // is alive any more.
    for (int i = 0; i < 15; ++i) scene.update(0.1f);
    EXPECT_FALSE(p->isAlive());
    p->play();
    fx->setActive(false);
    EXPECT_FALSE(p->isAlive()) << "hiding clears the effect";
}

TEST_F(Widgets, DrawListOrderAlphaTintAndClip) {
    Node* panel = root->createChild("Panel");
    panel->setSizeDelta({400, 400});
    panel->addComponent<CanvasGroup>()->alpha = 0.5f;
    panel->addComponent<RectMask>();
    auto* bg = panel->addComponent<Image>();
    Node* btn = panel->createChild("Btn");
    // Wider than the 400 panel, so the button really reaches beyond the mask.
    btn->setSizeDelta({600, 50});
    auto* btnImage = btn->addComponent<Image>();
    btn->addComponent<Button>()->interactable = false;
    auto* label = btn->createChild("Label")->addComponent<Text>();
    root->createChild("Hidden")->setActive(false);
    root->findChild("Hidden")->addComponent<Image>();

    const auto items = collectDrawList(scene);
    // Parents come before their children, and the inactive node adds nothing although it has an
    // Image.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].drawable, bg);
    EXPECT_EQ(items[1].drawable, btnImage);
    EXPECT_EQ(items[2].drawable, label);
    // The label has no group of its own: the panel's alpha reaches it through the button.
    EXPECT_FLOAT_EQ(items[2].alpha, 0.5f);
    EXPECT_FALSE(items[0].clipped) << "a mask cuts what lies below it";
    ASSERT_TRUE(items[1].clipped);
    // The panel is centred on the root: (720 - 400) / 2 = 160 and (1280 - 400) / 2 = 440.
    EXPECT_EQ(items[1].clip, (Rect{160, 440, 400, 400}));
    EXPECT_EQ(items[1].tint, btn->getComponent<Button>()->disabledColor);
    // The disabled tint goes to the button's own image and is not handed down to the label.
    EXPECT_EQ(items[2].tint, Color::white());
    EXPECT_EQ(items[1].world.apply({0, 0}), (Vec2{360, 640}));
}

}  // namespace
}  // namespace lollan
