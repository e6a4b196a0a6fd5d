/*
 * Compares the hash helpers with fixed digests, then checks the desktop device's identifier, its
 * guids and its screen callback. The identifier tests write a machine id into a temporary folder
 * and pass that path to the device, so the result does not depend on the computer running them. An
 * identifier can come from the file or straight from identifierFor(), and both ways must agree. An
 * unusable file gives a present but empty string and a log line.
 */
#include "platform/desktop/device/DesktopDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "platform/core/Log.h"
#include "platform/services/device/Sha256.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

std::string hex(const Sha256Digest& d) { return toHex(d.data(), d.size()); }

TEST(Sha256, MatchesPublishedVectors) {
    EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Two blocks of padding.
    EXPECT_EQ(hex(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // RFC 4231, cases 2 and 6 (a key longer than a block).
    EXPECT_EQ(hex(hmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // HMAC first hashes a key of more than 64 bytes down to 32; this one has 131.
    EXPECT_EQ(hex(hmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

class DeviceId : public ::testing::Test {
protected:
    // Each call replaces the file's text and returns its path, ready for a device's constructor.
    std::filesystem::path write(const std::string& text) {
        dir.write("machine-id", text);
        return dir / "machine-id";
    }
    lollan::testing::TempDir dir{"device"};
    Log gameLog;
};

TEST_F(DeviceId, IsAnAppSpecificHashNeverTheRawId) {
    const std::string raw = "0123456789abcdef0123456789abcdef";
    // The newline must not enter the hash: the identifierFor() call below has none and gives the
    // same id.
    DesktopDevice device(gameLog, {}, write(raw + "\n"));
    const auto id = device.deviceUniqueIdentifier();
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(std::regex_match(*id, std::regex("[0-9a-f]{32}"))) << *id;
    EXPECT_NE(*id, raw);
    // Even the first eight digits of the raw id must not show up anywhere in the result.
    EXPECT_EQ(id->find(raw.substr(0, 8)), std::string::npos);
    // Stable across calls and devices, whatever the case of the file.
    EXPECT_EQ(device.deviceUniqueIdentifier(), id);
    EXPECT_EQ(DesktopDevice::identifierFor("0123456789ABCDEF0123456789ABCDEF"), *id);
    // Another machine, another id.
    EXPECT_NE(DesktopDevice::identifierFor("fedcba9876543210fedcba9876543210"), *id);
}

TEST_F(DeviceId, IsEmptyWithoutAUsableMachineId) {
    LogCapture log(gameLog);
    EXPECT_EQ(DesktopDevice(gameLog, {}, dir / "absent").deviceUniqueIdentifier(), std::string());
    EXPECT_TRUE(log.contains("device: no machine id at " + (dir / "absent").string() + ", identifier left empty"));
    // In turn: no text, a word, 16 digits instead of 32, and 32 characters whose last is not a hex
    // digit.
    for (const std::string bad : {"", "uninitialized\n", "0123456789abcdef", "0123456789abcdef0123456789abcdeg"}) {
        // Without this, a message left from an earlier round could satisfy the check.
        log.clear();
        const auto file = write(bad);
        EXPECT_EQ(DesktopDevice(gameLog, {}, file).deviceUniqueIdentifier(), std::string()) << bad;
        EXPECT_TRUE(log.contains("device: machine id in " + file.string() + " is malformed")) << bad;
    }
}

TEST(Device, GuidsAreRandom128BitIdsAndScreenStaysAwake) {
    std::vector<bool> awake;
    Log gameLog;
    DesktopDevice device(gameLog, [&](bool on) { awake.push_back(on); });
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = device.newGuid();
        // The fixed 4 and the 8, 9, a or b are the version and variant marks of a random UUID,
        // which leave 122 free bits.
        EXPECT_TRUE(
            std::regex_match(g, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << g;
        // The set drops duplicates, so a size of 200 means no guid came twice.
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);
    device.keepScreenOn(true);
    EXPECT_EQ(awake, std::vector<bool>{true});
}

}  // namespace
}  // namespace lollan
