// The device-list fingerprint: the text's line format, both digests, order against content, and
// lines cut where the fixed line buffer ends.
#include "Engine/audio/DeviceListFingerprint.h"

#include <gtest/gtest.h>

namespace DeviceListFingerprintTests {

using Device = DeviceListFingerprint::Device;

TEST(DeviceListFingerprint, NoDevicesGiveTheDigestOfNothing)
{
    const DeviceListFingerprint fingerprint(std::vector<Device>{});
    EXPECT_EQ(fingerprint.text, "");
    EXPECT_EQ(fingerprint.hash, "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(fingerprint.sortedHash, "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(DeviceListFingerprint, OrderChangesTheHashButNotTheSortedHash)
{
    const Device mic{"ALSA", 2, 0, "USB Mic"};
    const Device speakers{"ALSA", 0, 2, "Speakers"};
    const Device pulse{"ALSA", 32, 32, "pulse"};
    const DeviceListFingerprint first({mic, speakers, pulse});
    const DeviceListFingerprint second({pulse, mic, speakers});
    EXPECT_EQ(first.text, "api:ALSA in:2 out:0 name:USB Mic;\napi:ALSA in:0 out:2 name:Speakers;\n"
                          "api:ALSA in:32 out:32 name:pulse;\n");
    EXPECT_NE(first.hash, second.hash);
    EXPECT_EQ(first.sortedHash, second.sortedHash);
    // The sorted text is the lines sorted byte-wise: upper case before lower case.
    const DeviceListFingerprint sorted({speakers, mic, pulse});
    EXPECT_EQ(sorted.hash, first.sortedHash);
    EXPECT_EQ(first.hash.size(), 40u);

    // A changed channel count or name is a different list, in either order.
    const DeviceListFingerprint changed({mic, Device{"ALSA", 0, 6, "Speakers"}, pulse});
    EXPECT_NE(changed.sortedHash, first.sortedHash);
}

TEST(DeviceListFingerprint, AShorterLineSortsBeforeALongerOneStartingWithIt)
{
    const Device shorter{"JACK", 1, 1, "system"};
    const Device longer{"JACK", 1, 1, "system2"};
    const DeviceListFingerprint list({longer, shorter});
    const DeviceListFingerprint inOrder({shorter, longer});
    EXPECT_EQ(list.sortedHash, inOrder.hash);
}

TEST(DeviceListFingerprint, ALongNameIsCutAt255BytesBeforeHashing)
{
    const Device device{"ALSA", 1, 0, std::string(400, 'n')};
    const std::string line = DeviceListFingerprint::formatLine(device);
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(line.substr(0, 25), "api:ALSA in:1 out:0 name:");
    // Two names that differ only past the cut give one fingerprint.
    const DeviceListFingerprint a({device});
    const DeviceListFingerprint b({Device{"ALSA", 1, 0, std::string(400, 'n') + "x"}});
    EXPECT_EQ(a.text, line + ";\n");
    EXPECT_EQ(a.hash, b.hash);
}

} // namespace DeviceListFingerprintTests
