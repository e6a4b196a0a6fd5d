#pragma once
// The platform log: every diagnostic line of the game goes through one of these,
// owned by the app (or a test) and handed to whatever logs. Thread-safe: worker
// threads write to it too. Sinks are added by the app (stderr) and by captures.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lollan {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(LogLevel level, std::string_view line);
    void debug(std::string_view line) { write(LogLevel::Debug, line); }
    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }

    // Returns a handle for removeSink.
    int addSink(Sink sink);
    void removeSink(int handle);

    // Lines below this level are dropped before reaching any sink.
    void setMinLevel(LogLevel level);

private:
    std::mutex mutex_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextHandle_ = 1;
    std::atomic<int> minLevel_{static_cast<int>(LogLevel::Debug)};
};

// The log of the layers that are not yet handed one.
Log& sharedLog();

// Collects every line written to a log while it lives; for tests and the automation dump.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(Log& log);
    LogCapture() : LogCapture(sharedLog()) {}
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;  // a line equal to text
    bool containsSubstring(std::string_view text) const;
    void clear();

private:
    Log& log_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int handle_;
};

}  // namespace lollan
