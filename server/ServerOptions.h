#pragma once
// The server's command line.
#include <optional>
#include <string>
#include <vector>

#include "server/GameServer.h"
#include "server/Store.h"

namespace lollan::server {

struct ServerOptions {
    ServerConfig http;
    std::string db;  // SQLite file or postgresql:// address
    StoreOpening opening{.create = false};
    std::optional<std::string> consoleTokenFile;
    std::optional<std::string> sessionKeyFile;
    bool help = false;
};

// Where the SQLite file goes by default: $XDG_DATA_HOME/lollan-words-server/server.db,
// else ~/.local/share/lollan-words-server/server.db.
std::string defaultDatabasePath();

// Throws std::invalid_argument with a message for the user.
ServerOptions parseServerOptions(const std::vector<std::string>& args);

extern const char* const SERVER_USAGE;

}  // namespace lollan::server
