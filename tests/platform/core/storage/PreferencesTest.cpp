/*
 * Tests a key and text store kept in prefs.json, mostly by writing through one Preferences object
 * and then reading the file or opening a second object on the same folder. Changes stay in memory
 * and mark the store dirty until flush() or the destructor writes them. A file that cannot be used
 * is renamed with a time stamp, and the store starts empty. The JsonText tests check the string
 * escaping against nlohmann::json as an independent parser.
 */
#include "platform/core/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/storage/JsonText.h"
#include "platform/core/time/Clock.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

using testing::TempDir;

struct PreferencesTest : ::testing::Test {
    TempDir dir;
    // A fixed time, so the names of files moved aside can be predicted: hour 2, minute 5 and
    // second 9 end the stamp as 020509, each padded to two digits.
    FakeClock clock{LocalDateTime{2026, 12, 23, 2, 5, 9}};
    Log gameLog;
};

TEST_F(PreferencesTest, EntriesSurviveARestartAsOneJsonObjectOfTexts) {
    {
        // The inner scope ends this object before the file is read again. The flush is asserted
        // explicitly because the destructor writes pending changes too and could hide one that
        // failed.
        Preferences prefs(dir.path(), clock, gameLog);
        prefs.set("SaveData", "{\"BASEINFO\":\"{\\\"hp\\\":15}\"}");
        prefs.set("name", "Zoë \"the\" \\ player\n\t");
        prefs.set("gone", "x");
        prefs.deleteKey("gone");
        EXPECT_TRUE(prefs.isDirty());
        ASSERT_TRUE(prefs.flush());
        EXPECT_FALSE(prefs.isDirty());
    }
    auto onDisk = nlohmann::json::parse(dir.read("prefs.json"));
    // SaveData is itself JSON that holds more JSON as a string. It has to come back as one text
    // with its escapes intact, not as a nested object.
    EXPECT_EQ(onDisk, (nlohmann::json{{"SaveData", "{\"BASEINFO\":\"{\\\"hp\\\":15}\"}"},
                                      {"name", "Zoë \"the\" \\ player\n\t"}}));

    Preferences again(dir.path(), clock, gameLog);
    EXPECT_EQ(again.get("name"), "Zoë \"the\" \\ player\n\t");
    EXPECT_TRUE(again.has("SaveData"));
    EXPECT_FALSE(again.has("gone"));
    // The second argument is returned when the key is absent.
    EXPECT_EQ(again.get("gone", "fallback"), "fallback");
    EXPECT_EQ(again.keys(), (std::vector<std::string>{"SaveData", "name"}));
    EXPECT_FALSE(again.isDirty());
}

TEST_F(PreferencesTest, FlushWritesOnlyWhenSomethingChanged) {
    Preferences prefs(dir.path(), clock, gameLog);
    prefs.set("a", "1");
    ASSERT_TRUE(prefs.flush());
    auto stamp = std::filesystem::last_write_time(dir / "prefs.json");
    // Moved back an hour so that a rewrite is noticed even where file times are coarse; an
    // untouched file keeps the shifted time.
    std::filesystem::last_write_time(dir / "prefs.json", stamp - std::chrono::hours(1));
    prefs.set("a", "1");  // same value: nothing to write
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(std::filesystem::last_write_time(dir / "prefs.json"), stamp - std::chrono::hours(1));
    prefs.set("a", "2");
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(dir.read("prefs.json"), "{\"a\":\"2\"}");
}

TEST_F(PreferencesTest, WhatWasNotFlushedIsWrittenWhenTheStorageGoesAway) {
    { Preferences(dir.path(), clock, gameLog).set("late", "value"); }
    // The object above was a temporary that was destroyed at the end of its statement with no
    // flush() call, so the value can only have been written by its destructor.
    EXPECT_EQ(Preferences(dir.path(), clock, gameLog).get("late"), "value");
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheFile) {
    dir.write("prefs.json", "{\"a\":\"1\",\"b\":\"2\"}");
    Preferences prefs(dir.path(), clock, gameLog);
    prefs.deleteAll();
    ASSERT_TRUE(prefs.flush());
    // The file stays, holding an empty object, and is not deleted.
    EXPECT_EQ(dir.read("prefs.json"), "{}");
    EXPECT_TRUE(prefs.keys().empty());
}

TEST_F(PreferencesTest, AnUnreadableFileIsRenamedWithTheClockStampAndLogged) {
    // A value nested far deeper than any real entry would crash on its first use.
    const std::string deep = "{\"SaveData\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // One text is cut short and one is empty. The array and the plain string are valid JSON but
    // not the single object that the store needs, so they are set aside as well.
    struct Case {
        std::string text;
    } cases[] = {{"{\"SaveData\":\"{\\\"BASEINFO\\\""}, {"[1,2,3]"}, {""}, {"\"just text\""}, {deep}};
    for (const auto& c : cases) {
        // A new folder for each case: the clock gives the same stamp every time, and a second file
        // moved aside in one folder would get another name.
        TempDir folder;
        folder.write("prefs.json", c.text);
        LogCapture log(gameLog);
        Preferences prefs(folder.path(), clock, gameLog);
        // Messages show only the first 40 characters, since the deep case is over 200000 long.
        EXPECT_TRUE(prefs.keys().empty()) << c.text.substr(0, 40);
        ASSERT_TRUE(prefs.keptAside()) << c.text.substr(0, 40);
        EXPECT_EQ(prefs.keptAside()->filename(), "prefs.unreadable-20261223-020509.json");
        EXPECT_EQ(folder.read("prefs.unreadable-20261223-020509.json"), c.text);
        EXPECT_FALSE(folder.exists("prefs.json"));
        EXPECT_TRUE(log.containsSubstring("prefs.unreadable-20261223-020509.json")) << c.text.substr(0, 40);
        prefs.set("fresh", "start");
        ASSERT_TRUE(prefs.flush());
        // The new prefs.json is written beside the old file, whose content must survive for a
        // later rescue.
        EXPECT_EQ(folder.read("prefs.unreadable-20261223-020509.json"), c.text);
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsMovedAsideToo) {
    // A directory under the file's name can be found but not read as a file. It is renamed with
    // everything in it; left in place, it would stop each later flush from putting a file there.
    std::filesystem::create_directory(dir / "prefs.json");
    dir.write("prefs.json/inside", "keep me");
    LogCapture log(gameLog);
    Preferences prefs(dir.path(), clock, gameLog);
    ASSERT_TRUE(prefs.keptAside());
    EXPECT_EQ(dir.read("prefs.unreadable-20261223-020509.json/inside"), "keep me");
    prefs.set("a", "b");
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(dir.read("prefs.json"), "{\"a\":\"b\"}");
}

TEST_F(PreferencesTest, NonTextMembersAreKeptAsTheirJson) {
    dir.write("prefs.json", "{\"n\":5,\"o\":{\"x\":true},\"s\":\"t\"}");
    Preferences prefs(dir.path(), clock, gameLog);
    EXPECT_FALSE(prefs.keptAside());
    // Values that are not strings come back as their compact JSON text, while a string comes back
    // without its quotes.
    EXPECT_EQ(prefs.get("n"), "5");
    EXPECT_EQ(prefs.get("o"), "{\"x\":true}");
    EXPECT_EQ(prefs.get("s"), "t");
}

TEST_F(PreferencesTest, InvalidUtf8CannotMakeTheFileUnreadable) {
    Preferences prefs(dir.path(), clock, gameLog);
    // The byte 0xff never occurs in UTF-8, and 0xc3 starts a two-byte character that is missing
    // its second byte. Each is stored as U+FFFD, the bytes EF BF BD, so the file still parses.
    prefs.set("name", std::string("ab\xff\xc3", 4));
    ASSERT_TRUE(prefs.flush());
    Preferences again(dir.path(), clock, gameLog);
    EXPECT_FALSE(again.keptAside());
    EXPECT_EQ(again.get("name"), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(PreferencesTest, TheFolderIsMadeOnTheFirstFlush) {
    Preferences prefs(dir / "deep" / "er", clock, gameLog);
    // Opening a store leaves the disk alone; the flush below creates both missing levels.
    EXPECT_FALSE(std::filesystem::exists(dir / "deep"));
    prefs.set("a", "b");
    ASSERT_TRUE(prefs.flush());
    EXPECT_EQ(nlohmann::json::parse(dir.read("deep/er/prefs.json")), (nlohmann::json{{"a", "b"}}));
}

TEST_F(PreferencesTest, AFailingFlushKeepsTheFileLogsEachKindOnceAndIsRetried) {
    Preferences prefs(dir.path(), clock, gameLog);
    prefs.set("a", "1");
    ASSERT_TRUE(prefs.flush());
    LogCapture log(gameLog);
    // Stays in force until it is replaced, so all three flushes in the loop fail in the same way.
    prefs.injectWriteFault(WriteFault{WriteFailure::Step::Write, ENOSPC});
    for (int i = 0; i < 3; ++i) {
        // Memory moves on to 2, 3 and 4 while the file on disk keeps 1.
        prefs.set("a", std::to_string(2 + i));
        EXPECT_FALSE(prefs.flush());
    }
    prefs.injectWriteFault(WriteFault{WriteFailure::Step::Create, EROFS});
    EXPECT_FALSE(prefs.flush());
    EXPECT_FALSE(prefs.flush());
    EXPECT_EQ(dir.read("prefs.json"), "{\"a\":\"1\"}");
    EXPECT_FALSE(dir.exists("prefs.json.tmp"));
    std::vector<std::string> failures;
    for (const auto& line : log.texts()) {
        if (line.find("could not be written") != std::string::npos) failures.push_back(line);
    }
    // Five flushes failed but only two lines were logged: a repeat of the same failure is silent,
    // and a different step and error are reported once more.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find(std::strerror(ENOSPC)), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find(std::strerror(EROFS)), std::string::npos) << failures[1];

    // The disk has room again: the next flush writes what is in memory, unasked.
    prefs.injectWriteFault(std::nullopt);
    // A failed flush leaves the store dirty, so the retry needs no further set() and writes the
    // latest value, 4.
    EXPECT_TRUE(prefs.isDirty());
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(dir.read("prefs.json"), "{\"a\":\"4\"}");
    EXPECT_TRUE(log.containsSubstring("prefs.json written again"));
}

TEST(JsonText, EscapesWhatJsonNeedsAndKeepsTheRest) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"日本 ✓ 😀", "\"日本 ✓ 😀\""},
        {std::string("\xc0\xaf"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong
        {std::string("\xed\xa0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // surrogate
    };
    for (const auto& c : cases) {
        std::string out;
        appendJsonString(out, c.in);
        EXPECT_EQ(out, c.out);
        EXPECT_TRUE(nlohmann::json::accept(out)) << out;
        // The one-pass double escape agrees with escaping twice.
        std::string once, twice, direct;
        // Adds no quotes, unlike appendJsonString. A lone quote becomes \" in the first pass and
        // \\\" in the second, which is what the direct version must produce in one go.
        appendJsonEscaped(once, c.in);
        appendJsonEscaped(twice, once);
        appendJsonEscapedTwice(direct, c.in);
        EXPECT_EQ(direct, twice) << c.in;
    }
    // Long texts cross the eight-byte blocks at every offset.
    std::string longText;
    // The pieces are one, three or two bytes long (a quote, "é" with a newline, or "ab"), so the
    // characters that need escaping drift across the block boundaries.
    for (int i = 0; i < 2000; ++i) longText += (i % 11 == 0) ? "\"" : (i % 17 == 0 ? "é\n" : "ab");
    std::string once, twice, direct;
    appendJsonEscaped(once, longText);
    appendJsonEscaped(twice, once);
    appendJsonEscapedTwice(direct, longText);
    EXPECT_EQ(direct, twice);
    EXPECT_EQ(nlohmann::json::parse("\"" + once + "\"").get<std::string>(), longText);
}

TEST(JsonText, RandomTextsRoundTripThroughTheBlockPaths) {
    // Code points chosen to hit every kind of byte at every block offset.
    const char32_t alphabet[] = {'a',  'Z',  ' ',  '"',  '\\',   '/',     '\n', '\t',
                                 0x01, 0x1f, 0x7f, 0xe9, 0x4e2d, 0x1f600, '{',  ':'};
    // Encodes one code point as one to four bytes by its range. For example 0xe9 is below 0x800,
    // so it gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. Surrogates are not checked for; the
    // alphabet contains none.
    auto utf8 = [](std::string& out, char32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    Random random(77);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Zero is included, so the empty text is tried as well.
        const int length = random.uniformInt(0, 90);
        for (int i = 0; i < length; ++i) {
            utf8(text, alphabet[random.uniformInt(0, static_cast<int>(std::size(alphabet)) - 1)]);
        }
        std::string once, twice, direct;
        appendJsonEscaped(once, text);
        appendJsonEscaped(twice, once);
        appendJsonEscapedTwice(direct, text);
        // Parsing undoes one level of escaping: once must give back the text, and twice must give
        // back once.
        ASSERT_EQ(nlohmann::json::parse("\"" + once + "\"").get<std::string>(), text);
        ASSERT_EQ(nlohmann::json::parse("\"" + twice + "\"").get<std::string>(), once);
        ASSERT_EQ(direct, twice);
        // A stray byte anywhere still leaves a string that parses.
        std::string broken = text;
        // The upper bound is the size itself because inserting at the end is valid. Positions
        // count bytes, so the stray byte may also split a longer character and leave broken halves
        // on both sides.
        broken.insert(static_cast<std::size_t>(random.uniformInt(0, static_cast<int>(text.size()))), 1, '\xff');
        std::string fixed;
        appendJsonString(fixed, broken);
        ASSERT_TRUE(nlohmann::json::accept(fixed));
    }
}

}  // namespace
}  // namespace lollan
