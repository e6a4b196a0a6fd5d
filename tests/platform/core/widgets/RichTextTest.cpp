/*
 * Checks how marked-up text is split into styled runs, how the Text widget keeps those runs and
 * counts its changes, and how colour strings are read. The parser and the colour reader are tested
 * from tables, one row per input. The widget test follows a single label through a series of
 * setters and compares revisions in between.
 */
#include <gtest/gtest.h>

#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Text.h"

namespace lollan {
namespace {

struct RunSpec {
    // The defaults describe unstyled text, so a table row names only what differs. An empty colour
    // means hasColor is false, and size 0 is what text outside a size tag reports.
    RunSpec(std::string t, std::string c = "", bool b = false, int s = 0)
        : text(std::move(t)), color(std::move(c)), bold(b), size(s) {}
    std::string text;
    std::string color;  // "" = widget colour
    bool bold;
    int size;
};

struct Case {
    std::string input;
    std::vector<RunSpec> runs;
};

TEST(RichText, TagsBecomeStyledRunsAndEverythingElseStaysLiteral) {
    // Closing a nested tag brings the outer colour back, as in the a, b, c row. An unknown,
    // unclosed or stray tag stays in the text and does not split it, so those rows expect one run.
    // Colours come back in upper case, with alpha digits only when not opaque.
    const Case cases[] = {
        {"plain", {{"plain"}}},
        {"<color=#ff0000>RED</color> rest", {{"RED", "#FF0000"}, {" rest"}}},
        {"a<color=#00ff0080>b</color>c", {{"a"}, {"b", "#00FF0080"}, {"c"}}},
        {"<color=#4f20aa>x<b>y</b></color>", {{"x", "#4F20AA"}, {"y", "#4F20AA", true}}},
        {"<color=#ff0000>a<color=#0000ff>b</color>c</color>", {{"a", "#FF0000"}, {"b", "#0000FF"}, {"c", "#FF0000"}}},
        {"<size=40>big</size>", {{"big", "", false, 40}}},
        {"<foo>x</foo>", {{"<foo>x</foo>"}}},
        {"<color=#ff0000>open", {{"<color=#ff0000>open"}}},
        {"stray</color>", {{"stray</color>"}}},
        {"<color=nothex>x</color>", {{"<color=nothex>x</color>"}}},
        {"<color=red>r</color>", {{"r", "#FF0000"}}},
        {"a < b > c", {{"a < b > c"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto runs = parseRichText(c.input);
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input;
            EXPECT_EQ(runs[i].hasColor, !c.runs[i].color.empty()) << c.input;
            if (runs[i].hasColor) {
                EXPECT_EQ(runs[i].color.toHtml(), c.runs[i].color) << c.input;
            }
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.input;
            EXPECT_EQ(runs[i].fontSize, c.runs[i].size) << c.input;
        }
    }
    // at() throws on an empty result, so a parser that returned nothing would fail the test
    // instead of reading out of bounds.
    EXPECT_EQ(parseRichText("<b>x</b>", false).at(0).text, "<b>x</b>") << "rich text off";
}

TEST(RichText, TextWidgetCachesRunsAndCountsRevisions) {
    Node n("Label");
    auto* t = n.addComponent<Text>();
    const auto r0 = t->revision();
    t->setText("<color=#ffffff>9</color>/10");
    EXPECT_EQ(t->plainText(), "9/10");
    const auto r1 = t->revision();
    EXPECT_GT(r1, r0);
    t->setText("<color=#ffffff>9</color>/10");
    EXPECT_EQ(t->revision(), r1) << "same text: nothing to re-rasterise";
    t->setColor(Color::red());
    EXPECT_EQ(t->revision(), r1) << "colour is applied at draw time";
    t->setBold(true);
    EXPECT_GT(t->revision(), r1);
    // Run 1 is "/10", which lies outside any tag, so its bold comes from the widget.
    EXPECT_TRUE(t->runs().at(1).bold);
}

TEST(ColorParse, HtmlForms) {
    struct C {
        const char* text;
        bool ok;
        Color expect;
    } cases[] = {
        {"#4f20aa", true, {0x4f / 255.f, 0x20 / 255.f, 0xaa / 255.f, 1}},
        {"#FFFFFF80", true, {1, 1, 1, 128 / 255.f}},
        {"#f00", true, {1, 0, 0, 1}},
        {"white", true, {1, 1, 1, 1}},
        {"4f20aa", false, {}},
        {"#4f20a", false, {}},
        {"#zzzzzz", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // Starts from a known colour, so a failed parse that had already written some channels
        // would show.
        Color out = Color::black();
        EXPECT_EQ(Color::tryParseHtmlString(c.text, out), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(out, Color::black()) << "left untouched: " << c.text;
            continue;
        }
        EXPECT_NEAR(out.r, c.expect.r, 1e-6) << c.text;
        EXPECT_NEAR(out.g, c.expect.g, 1e-6) << c.text;
        EXPECT_NEAR(out.b, c.expect.b, 1e-6) << c.text;
        EXPECT_NEAR(out.a, c.expect.a, 1e-6) << c.text;
    }
}

}  // namespace
}  // namespace lollan
