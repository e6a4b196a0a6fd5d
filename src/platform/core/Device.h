#pragma once
// What the game asks of the device it runs on.
#include <deque>
#include <optional>
#include <string>

#include "platform/core/Random.h"

namespace lollan {

class Device {
public:
    virtual ~Device() = default;
    // The device's own identifier; may be empty, nullopt when asking failed.
    virtual std::optional<std::string> deviceUniqueIdentifier() = 0;
    // A fresh random 128-bit identifier as text.
    virtual std::string newGuid() = 0;
    virtual void keepScreenOn(bool on) = 0;
    // Puts `text` on the system clipboard; false where there is none (logged by the caller).
    virtual bool copyText(const std::string& text) {
        (void)text;
        return false;
    }
};

// In-memory device for tests: answers identifier requests from a script
// (the last answer repeats), makes guids from a seeded Random.
class FakeDevice final : public Device {
public:
    explicit FakeDevice(std::optional<std::string> identifier = std::string("fake-device"), std::uint64_t seed = 1)
        : random_(seed) {
        answers_.push_back(std::move(identifier));
    }

    // Replace the script of answers.
    void scriptIdentifiers(std::deque<std::optional<std::string>> answers) {
        answers_ = std::move(answers);
        if (answers_.empty()) answers_.push_back(std::string());
    }

    std::optional<std::string> deviceUniqueIdentifier() override {
        ++identifierRequests;
        auto answer = answers_.front();
        if (answers_.size() > 1) answers_.pop_front();
        return answer;
    }
    std::string newGuid() override {
        ++guidRequests;
        return random_.guid();
    }
    void keepScreenOn(bool on) override {
        screenKeptOn = on;
        ++keepScreenOnCalls;
    }
    bool copyText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    std::string clipboard;

    int identifierRequests = 0;
    int guidRequests = 0;
    int keepScreenOnCalls = 0;
    bool screenKeptOn = false;

private:
    std::deque<std::optional<std::string>> answers_;
    Random random_;
};

}  // namespace lollan
