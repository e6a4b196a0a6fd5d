/*
 * Passes argument lists, without a program name, to parseCommandLine and checks both parts of the
 * result: the error text, empty on success, and the options. The first test covers accepted input,
 * the second lists that must each leave an error.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace lollan {
namespace {

TEST(CommandLine, ParsesEveryFlagInBothForms) {
    auto r = parseCommandLine({"--headless", "--frames", "12", "--data-dir=/tmp/x", "--scale", "0.5", "--script",
                               "s.jsonl", "--server-url=http://127.0.0.1:8080", "--no-ads", "--level", "7",
                               "--fullscreen", "--seed=18446744073709551615"});
    // Fatal on purpose: after a failed parse, the scale dereferenced below might hold nothing.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(*r.options.scale, 0.5f);
    EXPECT_EQ(r.options.script, "s.jsonl");
    EXPECT_EQ(r.options.serverUrl, "http://127.0.0.1:8080");
    EXPECT_TRUE(r.options.noAds);
    EXPECT_EQ(r.options.level, 7);
    EXPECT_TRUE(r.options.fullscreen);
    // 2^64 - 1, the largest 64-bit unsigned value; parsing through a signed integer or a double
    // would not return it exactly.
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
    // The later of --windowed / --fullscreen wins.
    auto w = parseCommandLine({"--fullscreen", "--windowed"});
    EXPECT_TRUE(w.options.windowed);
    EXPECT_FALSE(w.options.fullscreen);
}

TEST(CommandLine, RejectsWhatItDoesNotKnow) {
    // Covers unknown words, missing or empty values, malformed or out-of-range numbers, and a
    // value given to a plain switch.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},      {"stray"},        {"--frames"},       {"--frames", "-1"}, {"--frames", "1.5"},
        {"--frames=abc"}, {"--scale", "0"}, {"--scale", "nan"}, {"--scale", "20"},  {"--data-dir"},
        {"--data-dir="},  {"--level", "0"}, {"--headless=yes"}, {"--script"},       {"--seed"},
        {"--seed", "-3"}, {"--seed", "x1"}, {"--seed="},
    };
    for (const auto& args : bad) {
        auto r = parseCommandLine(args);
        EXPECT_NE(r.error, "") << args.front();
    }
}

}  // namespace
}  // namespace lollan
