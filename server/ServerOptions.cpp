/*
 * Turns the command line into a ServerOptions in two passes. The first replaces "--config FILE" by
 * the arguments read from the file, in place; the second walks the joined list from left to right
 * and assigns, so a later option overrides an earlier one, except that trusted proxies add up.
 * Whatever is malformed, out of range or unknown ends in std::invalid_argument with a text for the
 * user.
 */
#include "server/ServerOptions.h"

#include <cstdlib>
#include <stdexcept>

#include "server/ConfigFile.h"
#include "server/HttpMessage.h"

namespace lollan::server {

const char* const SERVER_USAGE =
    "usage: lollan-server [options]\n"
    "  --host H                 address to listen on (default 127.0.0.1)\n"
    "  --port P                 port (default 8088; 0 picks a free one)\n"
    "  --db FILE_OR_URL         SQLite file, or postgresql://... (default "
    "$XDG_DATA_HOME/lollan-words-server/server.db)\n"
    "  --create                 make the SQLite file (and its folder) when missing or empty\n"
    "  --connect-timeout S      seconds to wait for PostgreSQL to answer a connection (default 5)\n"
    "  --console-token-file F   operator token for /console/ (or LOLLAN_CONSOLE_TOKEN);\n"
    "                           without either the console stays off\n"
    "  --threads N              request threads (default 64)\n"
    "  --rate-limit N           requests per second per address, bursts of 5 N (default 20; 0 = none)\n"
    "  --connections-per-address N  open connections one address may hold (default 32)\n"
    "  --max-connections N      open connections in all; an idle one gives way to a new one (default 4096)\n"
    "  --trusted-proxy A        a reverse proxy's address: its X-Forwarded-For names the client (repeatable)\n"
    "  --session-key-file F     key that signs console sessions, the same on every instance\n"
    "                           (default: a new one at each start)\n"
    "  --log-format F           text (the default) or json: one JSON object a line on stderr\n"
    "  --config FILE            read \"name = value\" lines as these options (later options win)\n"
    "  --help                   this text\n";

// A variable that is set but empty counts as unset. With neither XDG_DATA_HOME nor HOME the path
// is relative to the working directory.
std::string defaultDatabasePath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.local/share";
    else base = ".";
    return base + "/lollan-words-server/server.db";
}

namespace {

// The whole text must be the number. For "80x" stoi stops after 2 of 3 characters, so the sizes
// differ and it is refused. A failed conversion sets `used` to 0, which differs from the size of
// any text but an empty one; hence the separate test for empty.
int number(const std::string& flag, const std::string& text, int low, int high) {
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty() || n < low || n > high)
        throw std::invalid_argument(flag + " needs a number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    return n;
}

}  // namespace

ServerOptions parseServerOptions(const std::vector<std::string>& commandLine) {
    ServerOptions o;
    o.db = defaultDatabasePath();
    // A config file's settings stand where --config stood.
    std::vector<std::string> args;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        if (commandLine[i] != "--config") {
            args.push_back(commandLine[i]);
            continue;
        }
        if (i + 1 >= commandLine.size()) throw std::invalid_argument("--config needs a value");
        // The file's arguments are moved to `args` without being looked through for a further
        // --config, so files do not nest.
        for (auto& a : readConfigFile(commandLine[++i])) args.push_back(std::move(a));
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` onto it, so the loop does not read the
        // value as an option. `args` no longer changes here, which keeps `a` and the returned
        // reference valid.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // Parsing goes on after --help, so a wrong option later in the line still throws.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--host") o.http.host = value();
        else if (a == "--port") o.http.port = number(a, value(), 0, 65535);
        else if (a == "--db") o.db = value();
        else if (a == "--create") o.opening.create = true;
        else if (a == "--connect-timeout") o.opening.connectTimeoutSeconds = number(a, value(), 1, 600);
        else if (a == "--connections-per-address") o.http.connectionsPerAddress = number(a, value(), 1, 100000);
        else if (a == "--max-connections") o.http.maxConnections = number(a, value(), 1, 1000000);
        else if (a == "--trusted-proxy") {
            // Stored in canonical form, so that one address written in two ways compares equal.
            const std::string proxy = canonicalIpAddress(value());
            if (proxy.empty()) throw std::invalid_argument("--trusted-proxy needs an IP address");
            o.http.trustedProxies.push_back(proxy);
        } else if (a == "--console-token-file") o.consoleTokenFile = value();
        else if (a == "--session-key-file") o.sessionKeyFile = value();
        else if (a == "--log-format") {
            const std::string& format = value();
            if (format != "text" && format != "json") throw std::invalid_argument("--log-format is text or json");
            o.http.logFormat = format == "json" ? LogFormat::Json : LogFormat::Text;
        } else if (a == "--threads") o.http.threads = number(a, value(), 1, 1024);
        else if (a == "--rate-limit") {
            o.http.ratePerSecond = number(a, value(), 0, 1000000);
            // The burst follows the rate: 20 a second gives 100 at once. A rate of 0 gives a burst
            // of 0, which does no harm because RateLimiter lets everything through before it looks
            // at the burst.
            o.http.rateBurst = 5 * o.http.ratePerSecond;
        } else throw std::invalid_argument("unknown option " + a);
    }
    // The default path is not empty, so this catches an empty value given to --db.
    if (o.db.empty()) throw std::invalid_argument("--db needs a value");
    return o;
}

}  // namespace lollan::server
