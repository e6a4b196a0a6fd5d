/*
 * Passes each line at or above the minimum level to the sinks, in the order they were added. One
 * process-wide registry holds them, and its mutex stays locked while they run, so lines from
 * several threads arrive one at a time and a sink must not itself log, add or remove sinks.
 * LogCapture registers itself as such a sink.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace lollan {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextHandle = 1;
    std::atomic<int> minLevel{static_cast<int>(LogLevel::Debug)};
};

// Built on first use, so logging also works during static initialisation.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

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
    Registry& r = registry();
    // Checked before locking, so a dropped line costs neither the lock nor a copy.
    if (static_cast<int>(level) < r.minLevel.load()) return;
    const std::string text(line);
    std::lock_guard lock(r.mutex);
    for (auto& [handle, sink] : r.sinks) sink(level, text);
}

int Log::addSink(Sink sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const int handle = r.nextHandle++;
    r.sinks.emplace_back(handle, std::move(sink));
    return handle;
}

void Log::removeSink(int handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [handle](const auto& entry) { return entry.first == handle; });
}

void Log::setMinLevel(LogLevel level) { registry().minLevel = static_cast<int>(level); }

// handle_ is the last member, so mutex_ and lines_ are ready if another thread logs as soon as the
// sink is added.
LogCapture::LogCapture()
    : handle_(Log::addSink([this](LogLevel level, const std::string& text) {
          std::lock_guard lock(mutex_);
          lines_.push_back({level, text});
      })) {}

// Waits on the registry's mutex for a line being delivered; afterwards no sink call can reach this
// object.
LogCapture::~LogCapture() { Log::removeSink(handle_); }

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
