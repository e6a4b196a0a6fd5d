#pragma once
// --export FILE and --import FILE: the player's backup written to a file, or a
// file's backup put in place of the progress, without a window, for scripts and
// support. What an import found is printed before it replaces anything.
#include <filesystem>

#include "app/CommandLine.h"

namespace lollan {

// Where Export writes and Import looks: $XDG_DOCUMENTS_DIR, else ~/Documents when it
// exists, else the folder the data folder is in.
std::filesystem::path backupFolder(const std::filesystem::path& dataFolder);

// The exit code: 0 done, 1 refused or failed (with a line on stderr saying why).
int runBackupCommand(const CommandLine& options, const std::filesystem::path& assetDir);

}  // namespace lollan
