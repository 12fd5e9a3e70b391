// A FLAC save killed (SIGKILL) half way through leaves the previous file at the target readable and
// byte for byte as it was: the new content only ever lived in a temporary file beside it.
#include "Engine/filestore/FlacCodec.h"

#include "CodecTestSupport.h"
#include "common/TestMain.h"
#include "fakes/FakeFileManagerReader.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace CodecTestSupport;

TEST(FlacKill, KilledSaveLeavesThePreviousFileIdentical)
{
    const QString dir = TestEnv::makeTempDir("flackill");
    const QString target = dir + "/take.flac";
    const std::string target8 = QFile::encodeName(target).toStdString();
    auto tone = [](int64_t frame, int channel) { return float(0.4 * std::sin(0.02 * double(frame) * (channel + 1))); };

    // The previous save: two seconds of mono.
    FakeFileManagerReader previous(tone, 96000, 48000, 1);
    ASSERT_TRUE(encodeFlac(target8, previous, 96000, nullptr, nullptr, 16, 5));
    const QByteArray before = readBytes(target);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // A minute of stereo; half way through the reader tells the parent and waits to be killed,
        // with the encoder's output file open and partly written.
        const int64_t frames = 60 * 48000;
        FakeFileManagerReader longTake(tone, frames, 48000, 2);
        longTake.onRead = [&](int readNumber) {
            if (readNumber == 350) {
                const char ready = 'r';
                (void)!::write(pipeFds[1], &ready, 1);
                for (;;)
                    ::pause();
            }
        };
        encodeFlac(target8, longTake, frames, nullptr, nullptr, 24, 5);
        ::_exit(3); // never reached while the test works
    }
    ::close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);
    ::close(pipeFds[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(readBytes(target), before);
    int rate = 0, channels = 0, bits = 0;
    EXPECT_TRUE(readFlacInfo(target8, rate, channels, bits));
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bits, 16);

    // The interrupted save had written into its own hidden file beside the target.
    const QStringList hidden = QDir(dir).entryList({".take.flac.*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(hidden.size(), 1);
    EXPECT_GT(QFileInfo(dir + "/" + hidden.front()).size(), 100000);
}
