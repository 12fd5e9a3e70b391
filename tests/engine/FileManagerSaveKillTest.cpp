// A WAV save killed (SIGKILL) half way through leaves the previous file at the target readable and
// byte for byte as it was -- the document save of the file store and the WAV writer alike: the new
// content only ever lived in a hidden temporary file beside the target.
#include "StoreFileTestSupport.h"

#include "CodecTestSupport.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "common/TestMain.h"
#include "fakes/FakeFileManagerReader.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace StoreFileTestSupport;

namespace FileManagerSaveKillTests {

// Tells the parent through the pipe once the operation is half done, then waits to be killed.
class StopHalfWay : public WaveViewLoadListener
{
public:
    explicit StopHalfWay(int fd) : pipeFd(fd) {}
    bool onLoadProgress(double percent) override
    {
        if (percent >= 50.0) {
            const char ready = 'r';
            (void)!::write(pipeFd, &ready, 1);
            for (;;)
                ::pause();
        }
        return true;
    }
    int pipeFd;
};

TEST(FileManagerSaveKill, KilledWavSaveLeavesThePreviousFileIdentical)
{
    const struct
    {
        const char* name;
        std::function<void(const std::string& target, WaveViewLoadListener* stop)> save;
    } cases[] = {
        {"document save",
         [](const std::string& target, WaveViewLoadListener* stop) {
             FileManagerTestSupport::Store s;
             s.fm->openRecordingFile();
             for (int second = 0; second < 40; ++second)
                 s.record(second * 48000, 48000);
             s.fm->saveAs(target, nullptr, stop, nullptr);
         }},
        {"WAV writer",
         [](const std::string& target, WaveViewLoadListener* stop) {
             FakeFileManagerReader reader([](int64_t f, int c) { return float(0.3 * std::sin(0.01 * double(f + c))); },
                                          40 * 48000, 48000, 2);
             FileManager::writeWav(target, reader, 40 * 48000, stop, nullptr, 24);
         }},
    };
    for (const auto& c : cases) {
        const QString dir = TestEnv::makeTempDir(QStringLiteral("wavkill"));
        const std::string target = (dir + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(writeStreamFile(target, 1, 96000, 7));
        const QByteArray before = StoreFileTestSupport::bytes(target);

        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            StopHalfWay stop(pipeFds[1]);
            c.save(target, &stop);
            ::_exit(3); // never reached while the test works
        }
        ::close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1) << c.name;
        ::close(pipeFds[0]);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name;

        EXPECT_EQ(StoreFileTestSupport::bytes(target), before) << c.name;
        EXPECT_EQ(fileSamples(target), streamSamples(1, 96000, 7)) << c.name;
        // The interrupted save wrote into its own hidden file beside the target.
        const QStringList hidden = QDir(dir).entryList({".take.wav.*"}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(hidden.size(), 1) << c.name;
        EXPECT_GT(QFileInfo(dir + "/" + hidden.front()).size(), 1000000) << c.name;
    }
}

} // namespace FileManagerSaveKillTests
