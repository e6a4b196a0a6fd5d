#pragma once
// The desktop machine as the game's device.
//
// The identifier is derived from /etc/machine-id the way systemd recommends for
// applications: an HMAC keyed with this game's own id, so the raw machine id never
// leaves the process and other programs cannot correlate it. No machine id (or an
// unreadable one) gives an empty identifier, which the game handles.
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Device.h"
#include "platform/core/Random.h"

namespace lollan {

class Log;

class DesktopDevice final : public Device {
public:
    using ScreenAwake = std::function<void(bool)>;

    // `screenAwake` is what keeps the display from sleeping (the SDL backend's switch).
    explicit DesktopDevice(Log& log, ScreenAwake screenAwake = {},
                           std::filesystem::path machineIdFile = "/etc/machine-id");

    std::optional<std::string> deviceUniqueIdentifier() override;
    std::string newGuid() override;
    void keepScreenOn(bool on) override;
    bool copyText(const std::string& text) override;

    // What writes the system clipboard (the SDL backend's); none: nothing is copied.
    using ClipboardWriter = std::function<bool(const std::string&)>;
    void setClipboardWriter(ClipboardWriter writer) { clipboard_ = std::move(writer); }

    // The app-specific identifier for a machine id; "" for an empty or malformed one.
    static std::string identifierFor(const std::string& machineId);

private:
    Log& log_;
    ScreenAwake screenAwake_;
    ClipboardWriter clipboard_;
    std::filesystem::path machineIdFile_;
    std::mutex mutex_;
    Random random_;
};

}  // namespace lollan
