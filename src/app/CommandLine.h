#pragma once
// The game's command line. Values go either as "--flag value" or "--flag=value".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lollan {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool windowed = false;
    bool fullscreen = false;
    bool noAds = false;
    std::optional<std::string> dataDir;
    // The asset folder or archive (assets.zip) to play from.
    std::optional<std::string> assets;
    std::optional<int> frames;
    std::optional<float> scale;
    // The window's size in pixels ("540x1170"), which wins over the scale; headless, the
    // shape of the offscreen screen.
    std::optional<std::string> window;
    // The notch's and the gesture bar's bands ("96,48" in screen units, "132px,63px").
    std::optional<std::string> safeArea;
    std::optional<std::string> script;
    std::optional<std::string> serverUrl;
    // Starts this puzzle level once the main scene shows (through the automation
    // command "level", which the puzzle screen registers).
    std::optional<int> level;
    // Seeds the one random generator every draw of the game comes from, so a run
    // repeats; without it the seed comes from the clock at start.
    std::optional<std::uint64_t> seed;
    // Writes the player's backup to FILE, or replaces the progress with the one in
    // FILE (keeping the current one aside), then exits without a window.
    std::optional<std::string> exportFile;
    std::optional<std::string> importFile;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the line parsed
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();
// What a line that asks for --help or --version prints (help first when it asks for
// both), or nothing when the line runs the game or does not parse.
std::optional<std::string> informationText(const CommandLineResult& parsed);

}  // namespace lollan
