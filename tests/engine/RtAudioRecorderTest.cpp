// The shared RtAudio instances: one per API and table, created (and logged) once, switched by
// API, emptied by clearAll while holders keep theirs alive.
#include "Engine/audio/RtAudioRecorder.h"
#include "core/Logger.h"
#include "common/TestMain.h"
#include "platform/audio/RtAudioAdapter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace RtAudioRecorderTest {

QString readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

TEST(RtAudioRecorderSharedInstances, OneInstancePerApiCreatedOnce)
{
    const QString log = TestEnv::makeTempDir("log") + "/test.log";
    Logger::instance().open(log.toUtf8().constData(), LogLevel::Message, true);

    std::shared_ptr<RtAudioAdapter> first, second, output;
    RtAudioRecorder::useSharedInstance(first, RtAudioAdapter::LINUX_ALSA, true, false);
    RtAudioRecorder::useSharedInstance(second, RtAudioAdapter::LINUX_ALSA, true, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getCurrentApi(), RtAudioAdapter::LINUX_ALSA);
    EXPECT_EQ(readAll(log).count("Creating new instance of RtAudioRecorder"), 1);

    RtAudioRecorder::useSharedInstance(output, RtAudioAdapter::LINUX_ALSA, false, false); // the other table
    EXPECT_NE(output, first); // (its log line repeats the previous one exactly: the log drops it)

    // A holder of another API is moved to that API's instance.
    RtAudioRecorder::useSharedInstance(second, RtAudioAdapter::UNIX_JACK, true, false);
    EXPECT_NE(second, first);
    EXPECT_EQ(readAll(log).count("Creating new instance of RtAudioRecorder"), 2);

    // clearAll empties the tables; holders keep their instances, the next request makes new ones.
    std::shared_ptr<RtAudioAdapter> kept = first;
    RtAudioRecorder::useSharedInstance(first, 0, true, true);
    EXPECT_EQ(first, kept);
    std::shared_ptr<RtAudioAdapter> fresh;
    RtAudioRecorder::useSharedInstance(fresh, RtAudioAdapter::LINUX_ALSA, true, false);
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(readAll(log).count("Creating new instance of RtAudioRecorder"), 3);
}

} // namespace RtAudioRecorderTest
