/*
 * Loads scenes from fixture files and from JSON written inline, then checks the built tree, its
 * references and the errors for bad input. A registry of the core components plus one test
 * component feeds a SceneLoader, which fills the fixture's scene through loadInto or hands back a
 * separate tree through loadNode. Classes have to be registered before a document that names them
 * is loaded. The failure tests catch SceneLoadError, look for fragments of its message, and check
 * that the scene was left as it was.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/core/anim/Easing.h"
#include "platform/core/input/InputRouter.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

// Serves as a place for fixture files and as the base folder for inline documents, so
// "prefabs/store.json" in an inline scene resolves below it and "../outside.json" steps out of it.
const std::filesystem::path kScenes = std::filesystem::path(LOLLAN_TEST_DIR) / "platform/core/scenes";

// A panel with references of every kind; records what it saw when it started.
class TestPanel : public ComponentBase<TestPanel> {
public:
    Text* title = nullptr;
    Node* store = nullptr;
    std::vector<Button*> buttons;
    std::string titleAtStart = "<not started>";
    Easing ease;
    // Covers a plain value, a single component, a node and a list of components. A key that is
    // absent leaves the member at its default, which is why the store prefab's own panel has a
    // null store.
    void configure(ComponentSettings& s) override {
        s.read("ease", ease);
        s.readComponent("title", title);
        s.readNode("store", store);
        s.readComponentList("buttons", buttons);
    }
    void start() override { titleAtStart = title ? title->plainText() : "<none>"; }
};

// A fresh registry and scene for each test; the loader is made inside the tests, after SetUp has
// added the classes.
struct Loader : ::testing::Test {
    ComponentRegistry registry;
    Scene scene;
    void SetUp() override {
        registerCoreComponents(registry);
        registry.add<TestPanel>("TestPanel");
    }
};

// Follows one scene from file to use: the tree, the references, the settings of components and the
// prefab, and finally a tap that opens the hidden store.
TEST_F(Loader, FixtureSceneWithReferencesAndAPrefab) {
    SceneLoader loader(registry);
    const auto roots = loader.loadInto(scene, kScenes / "main.json");
    ASSERT_EQ(roots.size(), 1u);
    Node* menu = scene.findPath("Canvas/Ca_CommonMenu");
    Node* store = scene.findPath("Canvas/Ca_Store");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(store, nullptr) << "the prefab instance takes the overriding name";
    EXPECT_FALSE(store->activeSelf());

    auto* panel = menu->getComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, menu->findChild("Title")->getComponent<Text>());
    EXPECT_EQ(panel->store, store);
    // Stops the test here if the list is short, since buttons[1] is read without a bounds check
    // from this point on.
    ASSERT_EQ(panel->buttons.size(), 2u);
    EXPECT_EQ(panel->buttons[1]->node()->name(), "Shop");
    EXPECT_EQ(panel->titleAtStart, "HP 5") << "references are set before the first start";

    // The title's markup is split into coloured runs, while plainText above gives the same title
    // without markup.
    const auto& runs = panel->title->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color.toHtml(), "#FF0000");
    EXPECT_EQ(panel->title->fontSize(), 32);
    EXPECT_EQ(panel->title->alignment(), TextAnchor::MiddleCenter);
    auto* play = menu->find("Buttons/Play")->getComponent<Image>();
    EXPECT_EQ(play->color().toHtml(), "#4F20AA");
    EXPECT_FLOAT_EQ(play->cornerRadius, 12);
    EXPECT_EQ(menu->find("Buttons/Shop")->getComponent<Image>()->sprite, "images/shop.png");

    // Prefab internals: relative references inside the file, its own settings.
    auto* storePanel = store->getComponent<TestPanel>();
    ASSERT_NE(storePanel, nullptr);
    EXPECT_EQ(storePanel->title->plainText(), "STORE");
    EXPECT_TRUE(storePanel->title->bold());
    EXPECT_EQ(storePanel->store, nullptr);
    EXPECT_EQ(panel->ease.type(), EaseType::EaseOut);
    EXPECT_EQ(storePanel->ease.type(), EaseType::Curve);
    // The halfway value of 0.75 differs from the 0.5 of a straight line, so the prefab's own
    // keyframes must be in use.
    EXPECT_FLOAT_EQ(storePanel->ease.apply(0.5f), 0.75f);
    EXPECT_EQ(storePanel->titleAtStart, "<not started>") << "hidden: not started yet";
    EXPECT_EQ(store->getComponent<Image>()->color().toHtml(), "#000000C0");

    // The loaded scene works: layout and a click that opens the store.
    panel->buttons[1]->onClick.addListener([&] { store->setActive(true); });
    scene.update(0);
    InputRouter input(scene);
    // The tap goes to wherever the button's own origin lands on screen, so the test needs no fixed
    // coordinates and follows changes of layout in the fixture.
    input.tap(menu->find("Buttons/Shop")->localToScreen({0, 0}));
    EXPECT_TRUE(store->activeInHierarchy());
    // The panel started when the listener made the store active; the test runs no scene.update
    // between the tap and this check.
    EXPECT_EQ(storePanel->titleAtStart, "STORE");
}

// Each case pairs a faulty document with fragments its error must contain. The nested ones expect
// the full path, "A/B" rather than "B", so that a scene's author can find the node.
TEST_F(Loader, StrictErrorsNameTheNodePath) {
    struct Case {
        const char* json;
        std::vector<std::string> inMessage;
    } cases[] = {
        {R"({"name":"A","colour":1})", {"node \"A\"", "unknown key \"colour\""}},
        {R"({"name":"A","children":[{"name":"B","active":"yes"}]})", {"node \"A/B\"", "\"active\" expects a boolean"}},
        {R"({"name":"A","children":[{"name":"B","size":[1]}]})", {"node \"A/B\"", "\"size\" expects [x, y]"}},
        {R"({"name":"A","children":[{"active":true}]})", {"needs \"name\""}},
        {R"({"name":"A","components":[{"class":"Nope"}]})", {"node \"A\"", "unknown component class \"Nope\""}},
        {R"({"name":"A","components":[{"class":"Text","txt":"x"}]})", {"node \"A\"", "Text", "unknown key \"txt\""}},
        {R"({"name":"A","components":[{"class":"Text","fontSize":"big"}]})", {"\"fontSize\"", "expected an integer"}},
        {R"({"name":"A","components":[{"class":"Image","color":"#12"}]})", {"\"color\"", "not a colour"}},
        {R"({"name":"A","components":[{"class":"Image","type":"Wavy"}]})", {"\"type\"", "unknown value \"Wavy\""}},
        {R"({"name":"A","children":[{"name":"B","components":[{"class":"TestPanel","title":"Missing"}]}]})",
         {"node \"A/B\"", "TestPanel.title", "unresolved path \"Missing\""}},
        {R"({"name":"A","children":[{"name":"B"}],"components":[{"class":"TestPanel","title":"B"}]})",
         {"node \"A\"", "lacks the referenced component"}},
        {R"({"name":"A","components":[{"class":"TestPanel","buttons":["/Nowhere/X"]}]})",
         {"unresolved path \"/Nowhere/X\""}},
        {R"({"name":"A","children":[{"prefab":"prefabs/none.json"}]})", {"cannot open scene file"}},
        {R"({"name":"A","children":[{"prefab":"../outside.json"}]})", {"leaves the scene folder"}},
        {R"({"name":"A","children":[{"prefab":"prefabs/loop.json"}]})", {"includes itself"}},
        {R"({"name":"A","children":[{"prefab":"prefabs/store.json","children":[]}]})", {"takes no"}},
        {R"({"roots":[],"extra":1})", {"unknown top-level key \"extra\""}},
        {R"({"name":"A","components":[{"class":"TestPanel","ease":"Bouncy"}]})", {"\"ease\"", "unknown easing"}},
        {R"({"name":"A","components":[{"class":"TestPanel","ease":[[0]]}]})", {"\"ease\"", "keyframes"}},
    };
    // One loader serves all the cases, so a load that throws halfway, such as the prefab that
    // includes itself, must not spoil the next one.
    SceneLoader loader(registry);
    for (const auto& c : cases) {
        try {
            // The document is already parsed, so the folder for its prefabs and the name to use
            // for it are passed separately.
            loader.loadInto(scene, nlohmann::json::parse(c.json), kScenes, "inline.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const SceneLoadError& e) {
            const std::string msg = e.what();
            for (const auto& part : c.inMessage) EXPECT_NE(msg.find(part), std::string::npos) << msg;
        }
    }
    EXPECT_TRUE(scene.roots().empty()) << "a failed load adds nothing";
}

// A chain of `depth` nodes, each the only child of the one before.
nlohmann::json chain(int depth) {
    // Builds from the innermost node outwards: a depth of 1 skips the loop, and 3 wraps the first
    // node twice. Moving the node into its new parent avoids copying the whole chain at each step,
    // which would be costly at 20000 levels.
    nlohmann::json node = {{"name", "n"}};
    for (int i = 1; i < depth; ++i) node = {{"name", "n"}, {"children", nlohmann::json::array({std::move(node)})}};
    return node;
}

TEST_F(Loader, DeepTreesAreRefusedWithAClearError) {
    SceneLoader loader(registry);
    // A chain of exactly the greatest depth must still load, which fixes the limit as inclusive.
    ASSERT_EQ(loader.loadInto(scene, chain(SceneLoader::kMaxNodeDepth), kScenes, "deep.json").size(), 1u);
    // One level too many tests the boundary; 20000 tests that the refusal comes before recursion
    // gets deep enough to exhaust the stack.
    for (int depth : {SceneLoader::kMaxNodeDepth + 1, 20000}) {
        try {
            loader.loadInto(scene, chain(depth), kScenes, "deep.json");
            ADD_FAILURE() << "accepted " << depth;
        } catch (const SceneLoadError& e) {
            // The limit is spelled out as 64 here, while the chains are built from kMaxNodeDepth,
            // so a change to the constant has to be matched in this text.
            EXPECT_NE(std::string(e.what()).find("nest deeper than 64"), std::string::npos) << e.what();
        }
    }
    // A scene file nested deeper than any screen is refused before it is built.
    testing::TempDir dir{"scene"};
    // The brackets balance, so the text is well-formed JSON and its syntax alone gives no reason
    // to refuse it.
    dir.write("deep.json", std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_THROW(loader.loadNode(dir / "deep.json"), SceneLoadError);
    // The single root is the chain that loaded at the start; the refused ones added nothing.
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(Loader, AScenePathThatIsNoFileIsRefusedUnread) {
    SceneLoader loader(registry);
    testing::TempDir dir{"scene"};
    // A link to an endless device: it opens without trouble, but reading it to the end would never
    // finish.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // loader that simply opened the path would hang. Mode 0600 lets the owner read it, so the
    // refusal is not a matter of permissions.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    for (const char* name : {"zero.json", "fifo.json"}) {
        try {
            loader.loadNode(dir / name);
            ADD_FAILURE() << "read " << name;
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find("cannot open scene file"), std::string::npos) << e.what();
        }
    }
}

// A prefab placed many times is parsed once per load; every instance is still a tree
// of its own, with its own overrides and its references inside itself.
TEST_F(Loader, APrefabPlacedTwiceGivesTwoTreesOfTheirOwn) {
    SceneLoader loader(registry);
    const auto roots = loader.loadInto(scene, nlohmann::json::parse(R"({"roots":[{"name":"Canvas","children":[
            {"prefab":"prefabs/store.json","name":"A","anchoredPosition":[5,0]},
            {"prefab":"prefabs/store.json","name":"B","active":false}]}]})"),
                                       kScenes, "twice.json");
    ASSERT_EQ(roots.size(), 1u);
    Node* a = scene.findPath("Canvas/A");
    Node* b = scene.findPath("Canvas/B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->anchoredPosition().x, 5.0f);
    // B gives no position, so 0 shows that A's override of 5 did not leak into the shared prefab
    // document.
    EXPECT_EQ(b->anchoredPosition().x, 0.0f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // Each instance must refer to its own Label and Close; a reference shared between them would
    // fail for at least one of the two.
    for (Node* n : {a, b}) {
        auto* panel = n->getComponent<TestPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->title, n->find("Header/Label")->getComponent<Text>()) << n->name();
        EXPECT_EQ(panel->buttons.at(0)->node(), n->findChild("Close")) << n->name();
    }
}

TEST_F(Loader, RegistryRefusesDuplicatesAndLoadNodeGivesADetachedTree) {
    // SetUp has already registered this name, so a second add must throw rather than replace the
    // first entry.
    EXPECT_THROW(registry.add<TestPanel>("TestPanel"), std::logic_error);
    EXPECT_TRUE(registry.has("GridLayoutGroup"));
    SceneLoader loader(registry);
    auto node = loader.loadNode(kScenes / "prefabs/store.json");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name(), "StorePanel");
    // The prefab's references are resolved even though its tree was never put in a scene.
    EXPECT_EQ(node->getComponent<TestPanel>()->buttons.at(0)->node(), node->findChild("Close"));
    // The same file loads through loadInto in the first test, so the refusal comes from loadNode's
    // narrower terms and not from a broken file.
    EXPECT_THROW(loader.loadNode(kScenes / "main.json"), SceneLoadError);
}

}  // namespace
}  // namespace lollan
