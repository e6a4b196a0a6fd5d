/*
 * Turns an event into one line and hands it straight to a file descriptor, with no buffer of its
 * own. info() and error() meet in write(), which picks the form: text goes to stdout, or to stderr
 * for errors, and leaves out the event name and the fields; JSON goes to stderr through
 * jsonLine(). The clock is read only for JSON, so a fixed clock makes jsonLine() repeatable.
 */
#include "server/ServerLog.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

namespace lollan::server {
namespace {

// One write(2) a line, so lines of several threads never interleave.
void writeLine(int fd, const std::string& line) {
    std::size_t done = 0;
    // A call may take just part of the line; the loop sends the rest from where it stopped. If 100
    // bytes are due and 60 go out, the next call starts at byte 60.
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n <= 0) return;  // a closed log is no reason to stop serving
        done += static_cast<std::size_t>(n);
    }
}

std::string utcStamp(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace

long long ServerLog::systemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ServerLog::ServerLog(LogFormat format, WallClock clock) : format_(format), clock_(std::move(clock)) {}

void ServerLog::info(std::string_view event, const std::string& message, std::initializer_list<LogField> fields) const {
    write(false, event, message, fields);
}

void ServerLog::error(std::string_view event, const std::string& message,
                      std::initializer_list<LogField> fields) const {
    write(true, event, message, fields);
}

std::string ServerLog::jsonLine(std::string_view level, std::string_view event, const std::string& message,
                                std::initializer_list<LogField> fields) const {
    nlohmann::ordered_json line;
    line["time"] = utcStamp(clock_());
    line["level"] = level;
    line["event"] = event;
    line["message"] = message;
    // Set last, so a field named like one of the four keys above replaces that value and keeps its
    // place.
    for (const auto& f : fields) line[std::string(f.name)] = f.value;
    // Bytes that are not UTF-8 (a database's message, say) become U+FFFD rather than stop the line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ServerLog::write(bool error, std::string_view event, const std::string& message,
                      std::initializer_list<LogField> fields) const {
    if (format_ == LogFormat::Text) {
        writeLine(error ? STDERR_FILENO : STDOUT_FILENO, "lollan-server: " + message + "\n");
        return;
    }
    writeLine(STDERR_FILENO, jsonLine(error ? "error" : "info", event, message, fields) + "\n");
}

}  // namespace lollan::server
