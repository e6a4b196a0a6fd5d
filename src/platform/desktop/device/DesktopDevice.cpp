#include "platform/desktop/device/DesktopDevice.h"

#include <cctype>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/device/Sha256.h"

namespace lollan {
namespace {

// This game's application key for the machine-id HMAC. Not a secret: it only makes
// the derived id differ from what any other program derives from the same machine.
constexpr std::string_view kAppKey = "lollan-words/device-id/5f1c9e27b3a84d06";

}  // namespace

DesktopDevice::DesktopDevice(Log& log, ScreenAwake screenAwake, std::filesystem::path machineIdFile)
    : log_(log),
      screenAwake_(std::move(screenAwake)),
      machineIdFile_(std::move(machineIdFile)),
      random_(Random::fromEntropy()) {}

std::string DesktopDevice::identifierFor(const std::string& machineId) {
    // A machine id is 32 hex digits; anything else is not one.
    std::string id;
    for (char c : machineId) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
        id.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    }
    if (id.size() != 32) return {};
    const auto digest = hmacSha256(kAppKey, id);
    return toHex(digest.data(), 16);
}

std::optional<std::string> DesktopDevice::deviceUniqueIdentifier() {
    std::ifstream in(machineIdFile_);
    if (!in) {
        log_.info("device: no machine id at " + machineIdFile_.string() + ", identifier left empty");
        return std::string();
    }
    std::string line;
    std::getline(in, line);
    std::string id = identifierFor(line);
    if (id.empty()) log_.warning("device: machine id in " + machineIdFile_.string() + " is malformed");
    return id;
}

std::string DesktopDevice::newGuid() {
    std::lock_guard lock(mutex_);
    return random_.guid();
}

void DesktopDevice::keepScreenOn(bool on) {
    if (screenAwake_) screenAwake_(on);
}

bool DesktopDevice::copyText(const std::string& text) { return clipboard_ && clipboard_(text); }

}  // namespace lollan
