// Components that list their fields once: what the loader reads from the list, what it
// refuses, and where a clone's references point.
#include <gtest/gtest.h>

#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/Field.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/scene/Scene.h"

namespace lollan {
namespace {

// Something a listed component may hold a reference to without knowing its class.
struct Greeter {
    // Shares no base with the component classes, so a field of type Greeter* can be filled only if
    // the component found at the path is also a Greeter.
    virtual ~Greeter() = default;
    virtual std::string greeting() const = 0;
};

// Has two bases, so its Greeter part may sit at another address than the Target itself. Turning
// one pointer into the other needs a real cast, and the greeter checks below depend on that.
class Target : public ComponentBase<Target>, public Greeter {
public:
    std::string label;
    std::string greeting() const override { return "hi from " + label; }
    static const ComponentFields<Target>& fields() {
        // The static local is built on the first call and then shared by every Target. The lambda
        // takes its argument as auto&, which leaves the type of f open to whoever runs the list.
        static const ComponentFields<Target> list([](auto& f) { f.value("label", &Target::label); });
        return list;
    }
};

enum class Pace { Slow, Fast };

// Has a member for each kind of field the list can describe: node, component, plain value and
// choice, with the references both single and in vectors. Each default differs from the value in
// kEveryField, so a key that was not read shows up as a failed comparison.
class Listed : public ComponentBase<Listed> {
public:
    Node* marker = nullptr;
    std::vector<Node*> spots;
    Target* target = nullptr;
    std::vector<Target*> targets;
    Greeter* greeter = nullptr;
    int count = 7;
    float speed = 1.5f;
    std::string title = "untitled";
    bool loud = false;
    Vec2 offset{1, 2};
    Pace pace = Pace::Slow;

    static const ComponentFields<Listed>& fields() {
        static const ComponentFields<Listed> list([](auto& f) {
            f.node("marker", &Listed::marker);
            f.node("spots", &Listed::spots);
            f.component("target", &Listed::target);
            f.component("targets", &Listed::targets);
            f.component("greeter", &Listed::greeter);
            f.value("count", &Listed::count);
            f.value("speed", &Listed::speed);
            // The scene's key need not be the member's name.
            f.value("caption", &Listed::title);
            f.value("loud", &Listed::loud);
            f.value("offset", &Listed::offset);
            f.choice("pace", &Listed::pace, {{"Slow", Pace::Slow}, {"Fast", Pace::Fast}});
        });
        return list;
    }
};

// Adds a field of its own and checks what it read: the base's fields come first.
class Checked : public ComponentBase<Checked, Listed> {
public:
    int limit = 10;
    int half = 0;

    static const ComponentFields<Checked>& fields() {
        static const ComponentFields<Checked> list([](auto& f) { f.value("limit", &Checked::limit); });
        return list;
    }
    // The base call must come first, since it fills both Listed's fields and limit. Before it,
    // count and limit would still be 7 and 10 and the check would judge the defaults. With count 9
    // and limit 12 it passes and half becomes 4; with count 11 and no limit given, 11 > 10 fails.
    void configure(ComponentSettings& s) override {
        ComponentBase::configure(s);
        if (count > limit) s.fail("count", "must not pass the limit");
        half = count / 2;
    }
};

// Lists nothing of its own: it reads exactly its base's fields, once.
class Plain : public ComponentBase<Plain, Listed> {};

// Members are built in the order written, so registry has to stay above loader, which is
// constructed from it. SetUp adds the classes after the loader exists, so the tests also rely on
// the loader seeing later additions to the registry.
struct Fields : ::testing::Test {
    ComponentRegistry registry;
    Scene scene;
    SceneLoader loader{registry};
    void SetUp() override {
        registry.add<Target>("Target");
        registry.add<Listed>("Listed");
        registry.add<Checked>("Checked");
        registry.add<Plain>("Plain");
    }
    // Gives the first root or null when there is none. For documents made by tree() the first root
    // is "Outside", so the tests look up "Root" by path instead. Each successful call adds its
    // roots to the same scene.
    Node* load(const std::string& json) {
        const auto roots = loader.loadInto(scene, nlohmann::json::parse(json), ".", "fields.json");
        return roots.empty() ? nullptr : roots.front();
    }
};

// A node "Root" with two targets inside, the listed component and an outside node.
std::string tree(const std::string& klass, const std::string& settings) {
    // The comma before the settings is written only when there are some, because JSON allows no
    // trailing comma: an empty string gives just {"class":"Listed"}.
    return R"({"roots":[
        {"name":"Outside","components":[{"class":"Target","label":"out"}]},
        {"name":"Root","children":[
            {"name":"A","components":[{"class":"Target","label":"a"}]},
            {"name":"B","components":[{"class":"Target","label":"b"}]},
            {"name":"Holder","components":[{"class":")" +
           klass + R"(")" + (settings.empty() ? "" : "," + settings) + R"(}]}
        ]}]})";
}

// Paths start at Holder, the node that carries the component: "../A" is its sibling under Root,
// while a leading slash starts from the scene's roots and so reaches the node outside Root.
const char* kEveryField = R"("marker":"../A","spots":["../A","../B","/Outside"],"target":"../B",
    "targets":["../A","/Outside"],"greeter":"../A","count":3,"speed":0.25,"caption":"Hello","loud":true,
    "offset":[5,6],"pace":"Fast")";

TEST_F(Fields, EveryKindIsReadFromTheListAndAbsentKeysKeepTheirDefaults) {
    load(tree("Listed", kEveryField));
    Node* a = scene.findPath("Root/A");
    Node* b = scene.findPath("Root/B");
    Node* out = scene.findPath("Outside");
    const auto* c = scene.findPath("Root/Holder")->getComponent<Listed>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->marker, a);
    EXPECT_EQ(c->spots, (std::vector<Node*>{a, b, out}));
    EXPECT_EQ(c->target, b->getComponent<Target>());
    EXPECT_EQ(c->targets, (std::vector<Target*>{a->getComponent<Target>(), out->getComponent<Target>()}));
    ASSERT_NE(c->greeter, nullptr);
    // Calls through the interface, which gives the right text only if the pointer was converted to
    // the Greeter part of A's Target.
    EXPECT_EQ(c->greeter->greeting(), "hi from a");
    EXPECT_EQ(c->count, 3);
    EXPECT_FLOAT_EQ(c->speed, 0.25f);
    EXPECT_EQ(c->title, "Hello");
    EXPECT_TRUE(c->loud);
    EXPECT_EQ(c->offset, Vec2(5, 6));
    EXPECT_EQ(c->pace, Pace::Fast);

    // A second scene keeps "Root/Holder" unambiguous; in the first one that path already leads to
    // the filled component.
    Scene bare;
    loader.loadInto(bare, nlohmann::json::parse(tree("Listed", "")), ".", "bare.json");
    const auto* d = bare.findPath("Root/Holder")->getComponent<Listed>();
    EXPECT_EQ(d->marker, nullptr);
    EXPECT_TRUE(d->spots.empty());
    EXPECT_EQ(d->target, nullptr);
    EXPECT_EQ(d->greeter, nullptr);
    EXPECT_EQ(d->count, 7);
    EXPECT_FLOAT_EQ(d->speed, 1.5f);
    EXPECT_EQ(d->title, "untitled");
    EXPECT_FALSE(d->loud);
    EXPECT_EQ(d->offset, Vec2(1, 2));
    EXPECT_EQ(d->pace, Pace::Slow);
}

TEST_F(Fields, ADerivedComponentReadsItsBasesFieldsThenItsOwnThenChecks) {
    load(tree("Checked", R"("count":9,"limit":12,"marker":"../A")"));
    const auto* c = scene.findPath("Root/Holder")->getComponent<Checked>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->marker, scene.findPath("Root/A"));
    EXPECT_EQ(c->limit, 12);
    EXPECT_EQ(c->half, 4) << "the check after the list sees the values read";

    // The scene now holds two roots called "Root". tree() lists Root last, so roots().back() is
    // the one just loaded, whereas findPath could give the older.
    load(tree("Plain", R"("count":2,"caption":"base only")"));
    const auto plain = scene.roots().back()->find("Holder")->getComponent<Plain>();
    EXPECT_EQ(plain->count, 2);
    EXPECT_EQ(plain->title, "base only");
}

// Each case breaks one rule. "title" is refused because the list calls that member "caption", and
// Plain refuses "limit" because that key belongs to Checked, not to its base. The path ".." does
// resolve, to Root, but Root carries no Target, so the error names Root as the node that lacks it.
TEST_F(Fields, UnknownKeysWrongTypesAndFailedChecksNameTheNodePath) {
    struct Case {
        const char* klass;
        const char* settings;
        std::vector<std::string> inMessage;
    } cases[] = {
        {"Listed", R"("title":"x")", {"node \"Root/Holder\"", "unknown key \"title\""}},
        {"Plain", R"("limit":3)", {"node \"Root/Holder\"", "unknown key \"limit\""}},
        {"Listed", R"("count":"three")", {"node \"Root/Holder\"", "\"count\"", "expected an integer"}},
        {"Listed", R"("loud":1)", {"\"loud\"", "expected a boolean"}},
        {"Listed", R"("pace":"Sideways")", {"\"pace\"", "unknown value \"Sideways\""}},
        {"Listed", R"("marker":"../Nowhere")", {"Root/Holder", "unresolved path \"../Nowhere\""}},
        {"Listed", R"("target":"..")", {"node \"Root\"", "lacks the referenced component"}},
        {"Listed", R"("greeter":"..")", {"lacks the referenced component"}},
        {"Listed", R"("spots":"../A")", {"\"spots\""}},
        {"Checked", R"("count":11)", {"node \"Root/Holder\"", "\"count\"", "must not pass the limit"}},
    };
    // A load that succeeds is reported by ADD_FAILURE, which lets the remaining cases run. An
    // exception of another type would escape the loop and fail the whole test.
    for (const auto& c : cases) {
        try {
            load(tree(c.klass, c.settings));
            ADD_FAILURE() << "accepted: " << c.settings;
        } catch (const SceneLoadError& e) {
            const std::string msg = e.what();
            for (const auto& part : c.inMessage) EXPECT_NE(msg.find(part), std::string::npos) << msg;
        }
    }
    // Some of these documents fail only at a reference or at the check in configure, yet none of
    // them may leave a root behind.
    EXPECT_TRUE(scene.roots().empty());
}

// References to nodes under the cloned Root must move to their counterparts in the copy, while
// "/Outside" lies beyond the cloned tree and must keep pointing at the same node.
TEST_F(Fields, AClonesReferencesPointIntoTheCloneAndOutsideOnesStay) {
    load(tree("Checked", kEveryField));
    Node* root = scene.findPath("Root");
    Node* out = scene.findPath("Outside");
    Node* copy = scene.addRoot(root->clone());
    Node* a = copy->findChild("A");
    Node* b = copy->findChild("B");
    // Proves that the copy has an A of its own; without this the comparisons below could pass on
    // pointers to the original.
    ASSERT_NE(a, root->findChild("A"));
    const auto* c = copy->findChild("Holder")->getComponent<Checked>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->marker, a);
    EXPECT_EQ(c->spots, (std::vector<Node*>{a, b, out}));
    EXPECT_EQ(c->target, b->getComponent<Target>());
    EXPECT_EQ(c->targets, (std::vector<Target*>{a->getComponent<Target>(), out->getComponent<Target>()}));
    // The cast moves from the Target to its Greeter part, so this compares the same kind of
    // address as the one the clone stores.
    EXPECT_EQ(c->greeter, static_cast<Greeter*>(a->getComponent<Target>()));
    EXPECT_EQ(c->title, "Hello");
    // half is not in any field list and starts at 0, so 1 (3 / 2 in whole numbers) shows that the
    // clone has the derived value too.
    EXPECT_EQ(c->half, 1);
}

}  // namespace
}  // namespace lollan
