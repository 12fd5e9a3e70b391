// The ALSA library's own error lines reach the program's log, not standard error.
#include "Engine/audio/RtMidiClients.h"
#include "core/Logger.h"
#include "core/LoggerTestSupport.h"
#include "common/TestMain.h"

#include <RtMidi.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Standard error (the descriptor, as the C library writes it) goes to a file while it lives.
class StderrToFile
{
public:
    explicit StderrToFile(const QString& path)
    {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        FILE* file = std::fopen(path.toLocal8Bit().constData(), "w");
        if (file) {
            ::dup2(::fileno(file), STDERR_FILENO);
            std::fclose(file);
        }
    }
    ~StderrToFile()
    {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }

private:
    int saved = -1;
};

TEST(AlsaErrorLog, AMissingSequencerIsReportedInTheLogOnly)
{
    if (QFileInfo::exists(QStringLiteral("/dev/snd/seq")))
        GTEST_SKIP() << "this computer has an ALSA sequencer";
    const QString folder = TestEnv::makeTempDir(QStringLiteral("alsa"));
    const QString logPath = folder + QStringLiteral("/alsa.log");
    const QString errPath = folder + QStringLiteral("/stderr.txt");
    Logger logger;
    logger.open(logPath.toUtf8().constData(), LogLevel::Message, true);

    const int previousApi = rtMidiApi();
    setRtMidiApi(RtMidi::LINUX_ALSA);
    RtMidiClientPtr<RtMidiIn> client;
    {
        StderrToFile redirect(errPath);
        client.reset(createRtMidiIn("lumarel alsa probe", 100));
    }
    setRtMidiApi(previousApi);
    EXPECT_EQ(client, nullptr) << "no sequencer, no client";

    QFile err(errPath);
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    EXPECT_FALSE(err.readAll().contains("ALSA lib")) << "nothing of ALSA's on standard error";
    const QString log = LoggerTestSupport::fileBodies(logPath).join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("ALSA lib "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("open /dev/snd/seq failed"))) << log.toStdString();
}

} // namespace
