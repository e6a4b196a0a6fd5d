/*
 * Passes each line at or above the minimum level to the sinks, on the thread that wrote it; a
 * capture is a sink that stores those lines. The log's mutex guards the sink list, and each
 * capture has its own for its lines, so a writer takes the log's first and then the capture's.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace lollan {
Log& sharedLog() {
    static Log log;
    return log;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view line) {
    if (static_cast<int>(level) < minLevel_.load()) return;
    const std::string text(line);
    // Held while the sinks run, so a sink must not write to this log or add or remove sinks on it.
    // In return, once removeSink is back the sink is not running any more.
    std::lock_guard lock(mutex_);
    for (auto& [handle, sink] : sinks_) sink(level, text);
}

int Log::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    const int handle = nextHandle_++;
    sinks_.emplace_back(handle, std::move(sink));
    return handle;
}

void Log::removeSink(int handle) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [handle](const auto& entry) { return entry.first == handle; });
}

void Log::setMinLevel(LogLevel level) { minLevel_ = static_cast<int>(level); }

// handle_ is the last member, so mutex_ and lines_ exist before another thread can reach the sink.
LogCapture::LogCapture(Log& log)
    : log_(log), handle_(log.addSink([this](LogLevel level, const std::string& text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, text});
      })) {}

LogCapture::~LogCapture() { log_.removeSink(handle_); }

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

bool LogCapture::containsSubstring(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace lollan
