/*
 * Covers two ways of getting more out of flawed JSON text: replacing the values a parser would
 * reject, and reporting keys that occur twice in one object. Both take the text and append
 * readable notes to a list supplied by the caller.
 */
#include "platform/core/storage/JsonSalvage.h"

#include <gtest/gtest.h>

namespace lollan {
namespace {

TEST(JsonSalvage, OnlyTheValuesJsonCannotReadAreMadeNull) {
    struct Case {
        const char* text;
        const char* mended;  // nullptr: nothing to mend
        // Looked for in the first note only; notes on further values in the same text are not
        // compared.
        const char* note;
    } cases[] = {
        {R"({"a":1e400,"b":2})", R"({"a":null,"b":2})", "1e400 is not a readable value"},
        {R"({"a":-1E+999})", R"({"a":null})", "-1E+999"},
        {R"([NaN,Infinity,-Infinity,true,null])", R"([null,null,null,true,null])", "NaN"},
        {R"({"n":"\ud800x"})", R"({"n":"\ufffdx"})", "half a character"},
        {R"({"n":"\udc00"})", R"({"n":"\ufffd"})", "half a character"},
        // Text inside strings, escaped quotes, pairs and small numbers are left as they are.
        {R"({"n":"NaN 1e400 \" \ud83d\ude00","x":1e-400,"y":-12.5e3})", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> notes;
        const auto mended = replaceUnreadableValues(c.text, notes);
        // An empty result means that nothing had to change, so a caller can keep using the
        // original text.
        if (!c.mended) {
            EXPECT_FALSE(mended) << *mended;
            EXPECT_TRUE(notes.empty());
            continue;
        }
        ASSERT_TRUE(mended);
        EXPECT_EQ(*mended, c.mended);
        // Parsed without exceptions, where a syntax error gives a discarded value: the mended text
        // must be real JSON, not just match the expected string.
        EXPECT_FALSE(nlohmann::json::parse(*mended, nullptr, false).is_discarded());
        ASSERT_FALSE(notes.empty());
        EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
    }
}

TEST(JsonSalvage, KeysGivenTwiceAreNamedAtEveryDepth) {
    std::vector<std::string> duplicates;
    const auto j = parseNotingDuplicateKeys<nlohmann::json>(R"({"a":1,"b":{"c":1,"c":2},"a":3,"d":[{"a":1},{"a":2}]})",
                                                            duplicates);
    // The order follows the text: the second "c" comes before the second outer "a". The two "a"
    // keys inside "d" belong to separate objects and are not reported.
    EXPECT_EQ(duplicates, (std::vector<std::string>{"key \"c\" given twice; the later one is read",
                                                    "key \"a\" given twice; the later one is read"}));
    EXPECT_EQ(j["a"], 3);
    // Only duplicates are tolerated; text that is cut short still throws.
    EXPECT_THROW(parseNotingDuplicateKeys<nlohmann::json>("{\"a\":", duplicates), nlohmann::json::exception);
}

}  // namespace
}  // namespace lollan
