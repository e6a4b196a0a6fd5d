/*
 * Turns a list of weights into one picked entry, seconds into clock text, and a device into its
 * identifier. Nothing is kept between calls, and the random pick is split from the draw so that a
 * given draw gives a repeatable result.
 */
#include "state/Util.h"

#include <cstdint>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "state/Session.h"

namespace lollan {

const RandomItem* Util::RandomVal(const std::vector<RandomItem>& items, Random& random) {
    return PickForDraw(items, random.uniformInt(0, 999));
}

const RandomItem* Util::PickForDraw(const std::vector<RandomItem>& items, int draw) {
    std::int64_t total = 0;
    for (const auto& item : items) total += item.chance;
    if (total <= 0) return nullptr;
    // Stretches the weights to fill 1000: chances 1 and 3 give a scale of 250, so draws 0 to 249
    // pick the first and 250 to 999 the second.
    const float scale = 1000.0f / static_cast<float>(total);
    float sum = 0.0f;
    for (const auto& item : items) {
        sum += scale * static_cast<float>(item.chance);
        if (static_cast<float>(draw) < sum) return &item;
    }
    return nullptr;
}

namespace {

// The sign is set aside before padding, so the zero lands between it and the digit: -5 gives
// "-05".
std::string twoDigits(std::int64_t v) {
    std::string sign;
    if (v < 0) {
        sign = "-";
        v = -v;
    }
    std::string digits = std::to_string(v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return sign + digits;
}

}  // namespace

std::string Util::GetTime(int seconds) {
    const std::int64_t total = seconds;
    const std::int64_t m = total / 60;
    const std::int64_t s = total - 60 * m;
    return twoDigits(m) + ":" + twoDigits(s);
}

std::string Util::GetDeviceID(Device* device) {
    if (!device) {
        sharedLog().warning("Util: no device attached; the device identifier is empty");
        return std::string();
    }
    return GetDeviceID(*device);
}

std::string Util::GetDeviceID(Device& device) {
    if (auto id = device.deviceUniqueIdentifier()) return *id;
    if (auto id = device.deviceUniqueIdentifier()) return *id;
    sharedLog().warning("Util: the device identifier could not be read");
    return std::string();
}

}  // namespace lollan
