#pragma once
// The server's config file: one "name = value" a line, the names of the long
// options without their dashes ("port = 8088", "trusted-proxy = 10.0.0.2",
// repeatable where the option is), "create" alone for a switch, '#' comments.
// It reads as the options it names, in place of --config on the command line,
// so an option given after --config wins.
#include <string>
#include <vector>

namespace lollan::server {

// The file's settings as command-line arguments. Throws std::invalid_argument
// naming the file and line for a line that is not a setting, and when the file
// cannot be read.
std::vector<std::string> readConfigFile(const std::string& path);

}  // namespace lollan::server
