// levelgen: writes, checks and describes the game's level content.
//   levelgen --seed S --out DIR [--scowl DIR] [--blocklist FILE] [--levels N]
//   levelgen --check DIR [--dict FILE] [--blocklist FILE]
//   levelgen --report [DIR]
#include <algorithm>
#include <charconv>
#include <set>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "Checker.h"
#include "Generator.h"
#include "WordLists.h"

namespace {

int usage() {
    std::cerr << "usage: levelgen --seed S --out DIR [--scowl DIR] [--blocklist FILE] [--levels N]\n"
                 "       levelgen --check DIR [--dict FILE] [--blocklist FILE]\n"
                 "       levelgen --report [DIR]\n";
    return 2;
}

std::vector<levelgen::Level> readLevels(const std::filesystem::path& dir, bool& ok) {
    std::vector<std::filesystem::path> paths;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == ".json") paths.push_back(e.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<levelgen::Level> levels;
    ok = true;
    for (const auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        if (auto level = levelgen::parseLevelFile(text.str(), error)) {
            levels.push_back(std::move(*level));
        } else {
            std::cerr << p.filename().string() << ": format: " << error << "\n";
            ok = false;
        }
    }
    return levels;
}

bool parseNumber(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    std::string mode;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--report") {
            mode = "report";
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) args["report"] = argv[++i];
            continue;
        }
        static const std::set<std::string> known = {"--seed", "--out", "--scowl", "--blocklist", "--levels",
                                                    "--check", "--dict"};
        if (!known.count(a) || i + 1 >= argc) return usage();
        args[a.substr(2)] = argv[++i];
        if (a == "--check") mode = "check";
        if (a == "--out") mode = "generate";
    }

    const std::filesystem::path sourceAssets = LEVELGEN_SOURCE_ASSETS;
    const std::filesystem::path blockFile =
        args.count("blocklist") ? std::filesystem::path(args["blocklist"]) : sourceAssets / "words" / "blocklist.txt";

    try {
        if (mode == "generate") {
            if (!args.count("seed")) return usage();
            levelgen::GenOptions options;
            if (!parseNumber(args["seed"], options.seed)) return usage();
            if (args.count("levels")) {
                std::uint64_t count = 0;
                if (!parseNumber(args["levels"], count) || count < 1 || count > 9999) return usage();
                options.levelCount = static_cast<int>(count);
            }
            if (!std::filesystem::exists(blockFile)) {
                std::cerr << "levelgen: blocklist not found: " << blockFile << "\n";
                return 1;
            }
            const auto blocklist = levelgen::readBlocklist(blockFile);
            const std::filesystem::path scowl = args.count("scowl") ? args["scowl"] : "/usr/share/dict/scowl";
            const auto lists = levelgen::readScowl(scowl, blocklist);
            if (lists.filesRead.empty()) {
                std::cerr << "levelgen: no SCOWL word lists in " << scowl
                          << " (install the scowl package: LOLLAN_CONTENT_TOOLS=1 scripts/setup)\n";
                return 1;
            }
            const auto content = levelgen::generate(lists, options);
            levelgen::writeContent(content, args["out"]);
            std::cout << "levelgen: " << content.levels.size() << " levels, " << lists.sizeOf.size()
                      << " dictionary words written to " << args["out"] << "\n";
            return 0;
        }
        if (mode == "check") {
            std::set<std::string> dictionary, blocklist;
            levelgen::CheckOptions options;
            // Beside a shipped layout (<assets>/levels), the dictionary and blocklist of
            // <assets>/words apply unless given explicitly.
            const std::filesystem::path words = std::filesystem::path(args["check"]).parent_path() / "words";
            if (!args.count("dict") && std::filesystem::exists(words / "dictionary.txt")) {
                args["dict"] = (words / "dictionary.txt").string();
            }
            if (!args.count("blocklist") && std::filesystem::exists(words / "blocklist.txt")) {
                args["blocklist"] = (words / "blocklist.txt").string();
            }
            if (args.count("dict")) {
                if (!levelgen::readWordFile(args["dict"], dictionary)) {
                    std::cerr << "levelgen: cannot read dictionary " << args["dict"] << "\n";
                    return 1;
                }
                options.dictionary = &dictionary;
                std::cout << "levelgen: board words must be in " << args["dict"] << "\n";
            }
            if (args.count("blocklist")) {
                if (!std::filesystem::exists(args["blocklist"])) {
                    std::cerr << "levelgen: cannot read blocklist " << args["blocklist"] << "\n";
                    return 1;
                }
                blocklist = levelgen::readBlocklist(args["blocklist"]);
                options.blocklist = &blocklist;
                std::cout << "levelgen: board words must not be in " << args["blocklist"] << "\n";
            }
            auto problems = levelgen::checkFolder(args["check"], options);
            const auto packsFile = std::filesystem::path(args["check"]).parent_path() / "packs.json";
            if (std::filesystem::exists(packsFile)) {
                std::cout << "levelgen: checking " << packsFile.string() << " against the folder\n";
                for (auto& p : levelgen::checkPacks(packsFile, args["check"])) problems.push_back(std::move(p));
            }
            for (const auto& p : problems) std::cerr << p.file << ": " << p.rule << ": " << p.detail << "\n";
            if (!problems.empty()) {
                std::cerr << "levelgen: " << problems.size() << " problem(s) in " << args["check"] << "\n";
                return 1;
            }
            std::cout << "levelgen: " << args["check"] << " is fine\n";
            return 0;
        }
        if (mode == "report") {
            const std::filesystem::path dir = args.count("report") ? std::filesystem::path(args["report"]) : sourceAssets / "levels";
            bool ok = true;
            const auto levels = readLevels(dir, ok);
            std::cout << levelgen::report(levels);
            return ok ? 0 : 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    return usage();
}
