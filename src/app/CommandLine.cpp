/*
 * Turns the argument list into a CommandLine, or into an error message at the first argument it
 * can't accept. parseCommandLine walks the list once from left to right, so when an option is
 * repeated the later value replaces the earlier one. Numbers go through two helpers that demand
 * that the whole text be a number, and range checks follow in the option's own branch.
 * informationText works on the finished result and decides whether the line only asks for text to
 * be printed.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "platform/core/scene/ScreenShape.h"

namespace lollan {
namespace {

// Reads a whole number of type N, which is int or std::uint64_t here. Text left over fails the p
// == end test, so "12x" is refused, and a number too large for N sets ec. from_chars takes no
// leading space or plus sign, and no minus sign for an unsigned type, so a seed of "-1" fails too.
template <class N>
bool parseInt(const std::string& s, N& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}

// stof throws when there is no number or it is out of range, and the catch turns that into false.
// It also stops quietly at trailing text, so "1.5x" gives used = 3 against a size of 4 and is
// refused. "inf" and "nan" do convert, which is why isfinite is tested as well.
bool parseFloat(const std::string& s, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

// The option list here is separate from the branches in parseCommandLine, so a new option has to
// be added in both places.
std::string usageText() {
    return "Usage: lollan [options]\n"
           "\n"
           "  --help             show this text and exit\n"
           "  --version          show the version and exit\n"
           "  --data-dir DIR     keep the player's data in DIR\n"
           "                     (default $XDG_DATA_HOME/lollan-words)\n"
           "  --assets PATH      play from the asset folder or archive (.zip) PATH\n"
           "  --headless         run without a window or sound (renders offscreen)\n"
           "  --frames N         run N frames of 1/60 s of game time, then quit\n"
           "  --windowed         open in a window (the default)\n"
           "  --fullscreen       fill the screen\n"
           "  --scale F          window size as F times 720 x 1280\n"
           "  --window WxH       a window of W x H pixels (headless: a screen of that shape);\n"
           "                     the screen takes the window's shape, 720 units wide or more\n"
           "  --safe-area T,B    keep buttons out of T and B at the top and bottom (a notch,\n"
           "                     a gesture bar), in screen units or with px in pixels\n"
           "  --script FILE      run the automation script FILE (one JSON command a line)\n"
           "  --server-url URL   game server base address (default: none, nothing is sent)\n"
           "  --no-ads           switch rewarded ads off\n"
           "  --level N          start puzzle level N once the game is up\n"
           "  --seed N           seed every random draw with N (a run then repeats)\n"
           "  --export FILE      write the player's backup to FILE and exit\n"
           "  --import FILE      replace the player's progress with the backup in FILE and exit\n"
           "                     (the current progress is kept aside in the data folder)\n";
}

std::optional<std::string> informationText(const CommandLineResult& parsed) {
    // The error is tested first, so "--help --bogus" gives nothing here even though help was
    // already set.
    if (!parsed.error.empty()) return std::nullopt;
    if (parsed.options.help) return usageText();
    // LOLLAN_VERSION must be a string literal macro, since it is joined to its neighbours at
    // compile time.
    if (parsed.options.version) return std::string("Lollan Words " LOLLAN_VERSION "\n");
    return std::nullopt;
}

// Every element is read as an option, including args[0], so the caller must leave the program's
// name out.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    // Returns a copy of r, so the result of a failed line still holds the options read before the
    // failure.
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // Only the first '=' splits, so "--script=a=b.txt" gives the flag "--script" and the
            // value "a=b.txt".
            if (auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // Fetches the option's value: the inline one if there is one, otherwise the next argument.
        // Advancing i consumes that argument, so the loop doesn't read it again as an option. It
        // is taken whatever it looks like, even with leading dashes, and false means only that the
        // list has ended.
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // "--help=" is refused too: its inline value is empty, but present.
        auto flagOnly = [&]() { return !inlineValue; };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            if (!flagOnly()) return fail(arg + " takes no value");
            r.options.help = true;
        } else if (arg == "--version") {
            if (!flagOnly()) return fail(arg + " takes no value");
            r.options.version = true;
        } else if (arg == "--headless") {
            if (!flagOnly()) return fail(arg + " takes no value");
            r.options.headless = true;
        } else if (arg == "--windowed") {
            if (!flagOnly()) return fail(arg + " takes no value");
            r.options.windowed = true;
            // Each of the two window options clears the other, so the last one on the line wins.
            r.options.fullscreen = false;
        } else if (arg == "--fullscreen") {
            if (!flagOnly()) return fail(arg + " takes no value");
            r.options.fullscreen = true;
            r.options.windowed = false;
        } else if (arg == "--no-ads") {
            if (!flagOnly()) return fail(arg + " takes no value");
            r.options.noAds = true;
        } else if (arg == "--data-dir") {
            // "--data-dir=" does supply a value, an empty one, so emptiness needs its own test.
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            r.options.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(v) || v.empty()) return fail("--assets needs a folder or a .zip archive");
            r.options.assets = v;
        } else if (arg == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            r.options.script = v;
        } else if (arg == "--export") {
            if (!value(v) || v.empty()) return fail("--export needs a file");
            r.options.exportFile = v;
        } else if (arg == "--import") {
            if (!value(v) || v.empty()) return fail("--import needs a file");
            r.options.importFile = v;
        } else if (arg == "--server-url") {
            // Unlike the file options, this one accepts an empty value.
            if (!value(v)) return fail("--server-url needs an address");
            r.options.serverUrl = v;
        } else if (arg == "--frames") {
            int n = 0;
            // The order matters: value fills v, parseInt then reads it into n, and only then is n
            // compared. Zero frames is allowed.
            if (!value(v) || !parseInt(v, n) || n < 0) return fail("--frames needs a whole number of frames");
            r.options.frames = n;
        } else if (arg == "--level") {
            int n = 0;
            if (!value(v) || !parseInt(v, n) || n < 1) return fail("--level needs a level number from 1");
            r.options.level = n;
        } else if (arg == "--seed") {
            std::uint64_t n = 0;
            if (!value(v) || !parseInt(v, n)) return fail("--seed needs a whole number from 0");
            r.options.seed = n;
        } else if (arg == "--window") {
            // The size is only checked here; the text itself is stored.
            if (!value(v) || !parseWindowSize(v)) return fail("--window needs WIDTHxHEIGHT in pixels, as 540x1170");
            r.options.window = v;
        } else if (arg == "--safe-area") {
            std::string error;
            if (!value(v) || !SafeInsets::parse(v, error)) return fail("--safe-area: " + error);
            r.options.safeArea = v;
        } else if (arg == "--scale") {
            float f = 0;
            if (!value(v) || !parseFloat(v, f) || f <= 0.0f || f > 8.0f)
                return fail("--scale needs a factor above 0 (at most 8)");
            r.options.scale = f;
        } else {
            // Quotes args[i] rather than arg, so the message keeps any "=value" part. No value has
            // been fetched on this path, so i still points at the option.
            return fail("unknown option " + args[i]);
        }
    }
    // Tested after the loop because the two options may come in either order.
    if (r.options.exportFile && r.options.importFile) return fail("--export and --import cannot be used together");
    return r;
}

}  // namespace lollan
