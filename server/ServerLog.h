#pragma once
// The server's log: one line per event. As text, the lines it has always
// written ("lollan-server: ..." on stdout, errors on stderr); as JSON, one
// object a line on stderr for journald and log shippers, with the event's
// name, its level, the time and the same message, plus its fields. Events
// carry ids, paths, addresses and counts only, never what a player wrote.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lollan::server {

enum class LogFormat { Text, Json };

struct LogField {
    std::string_view name;
    std::string value;
};

class ServerLog {
public:
    // Unix seconds, for the JSON lines' time.
    using WallClock = std::function<long long()>;
    static long long systemNow();

    explicit ServerLog(LogFormat format = LogFormat::Text, WallClock clock = systemNow);

    // `message` is the text line without its "lollan-server: " head.
    void info(std::string_view event, const std::string& message, std::initializer_list<LogField> fields = {}) const;
    void error(std::string_view event, const std::string& message, std::initializer_list<LogField> fields = {}) const;

    // The JSON line of an event, without its newline.
    std::string jsonLine(std::string_view level, std::string_view event, const std::string& message,
                         std::initializer_list<LogField> fields) const;

private:
    void write(bool error, std::string_view event, const std::string& message,
               std::initializer_list<LogField> fields) const;

    LogFormat format_;
    WallClock clock_;
};

}  // namespace lollan::server
