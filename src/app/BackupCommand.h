#pragma once
// --export FILE and --import FILE: the player's backup written to a file, or a
// file's backup put in place of the progress, without a window, for scripts and
// support. What an import found is printed before it replaces anything.
#include <filesystem>

#include "app/CommandLine.h"

namespace lollan {

// The exit code: 0 done, 1 refused or failed (with a line on stderr saying why).
int runBackupCommand(const CommandLine& options, const std::filesystem::path& assetDir);

}  // namespace lollan
