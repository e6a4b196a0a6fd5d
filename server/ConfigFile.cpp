/*
 * Turns each setting line into command-line arguments: the name with two dashes, then the value as
 * its own argument if the line has an equals sign.
 */
#include "server/ConfigFile.h"

#include <fstream>
#include <stdexcept>

namespace lollan::server {
namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<std::string> readConfigFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::invalid_argument("cannot read the config file " + path);
    std::vector<std::string> args;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        // Without an equals sign the count is npos, so the whole line is the name.
        const std::string name = trimmed(line.substr(0, equals));
        const bool named = !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos;
        if (!named || name == "config")
            throw std::invalid_argument(path + ":" + std::to_string(number) + ": expected name = value");
        args.push_back("--" + name);
        // Only the first equals sign splits: "a = b=c" gives "--a" and "b=c".
        if (equals != std::string::npos) args.push_back(trimmed(line.substr(equals + 1)));
    }
    // getline stops at the end and on a read error alike; bad() tells them apart.
    if (in.bad()) throw std::invalid_argument("cannot read the config file " + path);
    return args;
}

}  // namespace lollan::server
