#include "platform/core/storage/JsonDepth.h"

#include <gtest/gtest.h>

namespace lollan {
namespace {

TEST(JsonDepth, CountsOnlyTheBracketsThatNest) {
    const std::string atLimit = std::string(4, '[') + std::string(4, ']');
    struct Case {
        std::string text;
        std::size_t tooDeepAt;  // at a limit of 4
    } cases[] = {
        {atLimit, std::string::npos},
        {"{\"a\":" + atLimit + "}", 5 + 3},
        {"[[[\"[[[[[\"]]]", std::string::npos},     // inside a string
        {"[[[\"\\\"[[[[\"]]]", std::string::npos},  // after an escaped quote
        {"[[[ // [[[[\n]]]", std::string::npos},    // a line comment
        {"[[[ /* {{{{ */ ]]]", std::string::npos},  // a block comment
        {"[][][][][][][][]", std::string::npos},    // wide, not deep
        {"]]]]][[[[[", 9},                          // stray closers do not go below zero
        {"\"unterminated [[[[[", std::string::npos},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonTooDeepAt(c.text, 4), c.tooDeepAt) << c.text;
}

TEST(JsonDepth, TooDeepReadsAsUnparseable) {
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    EXPECT_THROW(checkJsonDepth(deep), nlohmann::json::parse_error);
    EXPECT_TRUE(parseBoundedJson(deep).is_discarded());
    EXPECT_NO_THROW(checkJsonDepth(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
    EXPECT_EQ(parseBoundedJson("{\"a\":[1]}")["a"][0], 1);
    EXPECT_TRUE(parseBoundedJson("{\"a\":").is_discarded());
}

}  // namespace
}  // namespace lollan
