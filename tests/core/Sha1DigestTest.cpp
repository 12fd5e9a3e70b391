// SHA-1 as FIPS 180-4 publishes it: the standard's example messages, and every padding case
// (a tail that fits the last block, one that needs a second block, exact block multiples) held to
// the system's sha1sum.
#include "core/Sha1Digest.h"
#include "common/MissingService.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Sha1DigestTests {

std::string sha1sumOf(const std::string& bytes)
{
    QProcess tool;
    tool.start(QStringLiteral("sha1sum"), {});
    if (!tool.waitForStarted(5000))
        return {};
    tool.write(bytes.data(), static_cast<qint64>(bytes.size()));
    tool.closeWriteChannel();
    if (!tool.waitForFinished(10000))
        return {};
    return tool.readAllStandardOutput().left(40).toStdString();
}

TEST(Sha1Digest, TheStandardsExampleMessages)
{
    const struct
    {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
         "mnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sha1Hex(c.message), c.digest) << "message of " << c.message.size() << " bytes";
}

TEST(Sha1Digest, EveryPaddingCaseAgreesWithSha1sum)
{
    if (sha1sumOf("abc") != "a9993e364706816aba3e25717850c26c9cd0d89d")
        SKIP_OR_FAIL_WITHOUT("coreutils") << "sha1sum is not available";
    // 55 bytes leave room for the length in the last block, 56 to 63 do not, 64 and 128 fill
    // blocks exactly; bytes above 0x7f check that the input is read unsigned.
    for (size_t length : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 127u, 128u, 129u, 1000u}) {
        std::string message(length, '\0');
        for (size_t i = 0; i < length; ++i)
            message[i] = static_cast<char>((i * 37 + 200) & 0xff);
        EXPECT_EQ(sha1Hex(message), sha1sumOf(message)) << length << " bytes";
    }
}

TEST(Sha1Digest, HexIsLowerCaseInDigestOrderAndEndsWithAZero)
{
    uint8_t digest[20];
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<uint8_t>(i * 13 + 0xA0);
    char text[41];
    std::memset(text, 'x', sizeof text);
    toHex(digest, text);
    EXPECT_STREQ(text, "a0adbac7d4e1eefb0815222f3c495663707d8a97");
}

} // namespace Sha1DigestTests
