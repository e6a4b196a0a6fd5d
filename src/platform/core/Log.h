#pragma once
// The platform log: every diagnostic line of the game goes through here.
// Thread-safe; sinks may be added by the app (stderr) and by tests (capture).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lollan {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void write(LogLevel level, std::string_view line);
    static void debug(std::string_view line) { write(LogLevel::Debug, line); }
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }

    // Returns a handle for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int handle);

    // Lines below this level are dropped before reaching any sink.
    static void setMinLevel(LogLevel level);
};

// Collects every line written while it lives; for tests and the automation dump.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;  // a line equal to text
    bool containsSubstring(std::string_view text) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int handle_;
};

}  // namespace lollan
