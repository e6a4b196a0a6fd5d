// Scene files' compact twins: they give the very document their JSON parses to, the
// loader reads one only while it matches the JSON beside it, and what it gives is held
// to the same checks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/loader/CompactScene.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/scene/Scene.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(CompactScene, EveryShippedSceneFileDecodesToTheDocumentItsJsonParsesTo) {
    int files = 0;
    for (const auto& e :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes")) {
        if (e.path().extension() != ".json") continue;
        ++files;
        const std::string text = slurp(e.path());
        const std::string twin = packCompactScene(text);
        std::string why;
        const auto doc = readCompactScene(twin, text, why);
        ASSERT_TRUE(doc) << e.path() << ": " << why;
        EXPECT_EQ(*doc, nlohmann::json::parse(text)) << e.path();
        // The build's twin beside it, when this tree has made one, is the same bytes.
        auto built = e.path();
        built += std::string(kCompactSceneSuffix);
        if (std::filesystem::exists(built)) {
            EXPECT_EQ(slurp(built), twin) << built << " is out of date";
        }
    }
    EXPECT_GT(files, 40);
}

struct Twins : ::testing::Test {
    ComponentRegistry registry;
    Scene scene;
    testing::TempDir dir{"twins"};
    LogCapture log;
    void SetUp() override { registerCoreComponents(registry); }

    static std::string node(const std::string& name, const std::string& extra = "") {
        return R"({"name":")" + name + R"(","components":[{"class":"Text","text":"hi")" + extra + "}]}";
    }
    // A twin with the header of `headerOf` and the document of `bodyOf`.
    static std::string spliced(const std::string& headerOf, const std::string& bodyOf) {
        return packCompactScene(headerOf).substr(0, kCompactSceneHeaderBytes) +
               packCompactScene(bodyOf).substr(kCompactSceneHeaderBytes);
    }
    std::string loadedName() {
        SceneLoader loader(registry, AssetSource(dir.path()));
        return loader.loadNode(dir.path() / "s.json")->name();
    }
};

TEST_F(Twins, TheLoaderReadsTheTwinWhileItMatchesTheJson) {
    const std::string text = node("FromJson");
    dir.write("s.json", text);
    // The twin is what is read: one that says it was made from this text gives its own tree.
    dir.write("s.json.cbor", spliced(text, node("FromTwin")));
    EXPECT_EQ(loadedName(), "FromTwin");
    EXPECT_TRUE(log.texts().empty());

    // The JSON edited since: the twin is passed over, with a line saying why.
    dir.write("s.json", node("Edited"));
    EXPECT_EQ(loadedName(), "Edited");
    EXPECT_TRUE(log.containsSubstring("made from another text")) << ::testing::PrintToString(log.texts());
}

TEST_F(Twins, ABrokenTwinIsPassedOverAndTheJsonRead) {
    const std::string text = node("FromJson");
    nlohmann::json deep = 1;
    for (int i = 0; i < 400; ++i) deep = nlohmann::json::array({deep});
    std::string deepTwin = packCompactScene(text).substr(0, kCompactSceneHeaderBytes);
    nlohmann::json::to_cbor(deep, deepTwin);
    // Strings the JSON reader refuses: a lone continuation byte, an overlong slash, a
    // surrogate, a character cut short.
    auto withText = [&](const std::string& bytes) {
        std::string twin = packCompactScene(text).substr(0, kCompactSceneHeaderBytes);
        nlohmann::json::to_cbor(nlohmann::json{{"name", nlohmann::json::binary_t{}}}, twin);
        twin.resize(twin.size() - 1);               // the empty byte string
        twin += char(0x60 + bytes.size()) + bytes;  // a text string of these bytes
        return twin;
    };
    const struct {
        const char* what;
        std::string twin;
        const char* logged;
    } cases[] = {
        {"a lone continuation byte", withText("\xA1"), "does not decode"},
        {"an overlong slash", withText("\xC0\xAF"), "does not decode"},
        {"a surrogate", withText("\xED\xA0\x80"), "does not decode"},
        {"a character cut short", withText("ab\xE2\x82"), "does not decode"},
        {"cut short", packCompactScene(text).substr(0, kCompactSceneHeaderBytes + 5), "does not decode"},
        {"nested deeper than JSON may be", deepTwin, "does not decode"},
        {"an array longer than memory",
         packCompactScene(text).substr(0, kCompactSceneHeaderBytes) + "\x9b\xff\xff\xff\xff\xff\xff\xff\xff",
         "does not decode"},
        {"not a twin", "{\"name\":\"X\"}", "not a compact scene file"},
        {"empty", "", "not a compact scene file"},
    };
    dir.write("s.json", text);
    for (const auto& c : cases) {
        log.clear();
        dir.write("s.json.cbor", c.twin);
        EXPECT_EQ(loadedName(), "FromJson") << c.what;
        EXPECT_TRUE(log.containsSubstring(c.logged)) << c.what << ": " << ::testing::PrintToString(log.texts());
    }
}

TEST_F(Twins, AnUnknownKeyInATwinIsRefusedAsInTheJson) {
    const std::string text = node("A", R"(,"colour":"#ff0000")");
    dir.write("s.json", text);
    std::string fromJson;
    try {
        loadedName();
    } catch (const SceneLoadError& e) {
        fromJson = e.what();
    }
    ASSERT_NE(fromJson.find("unknown key \"colour\""), std::string::npos) << fromJson;
    dir.write("s.json.cbor", packCompactScene(text));
    try {
        loadedName();
        ADD_FAILURE() << "the twin's unknown key was taken";
    } catch (const SceneLoadError& e) {
        EXPECT_EQ(e.what(), fromJson);
    }
}

}  // namespace
}  // namespace lollan
