// A recording file left by a killed run: whole frames past the header's length are taken into the
// data chunk (a trailing partial frame is not), and files whose header is complete, that carry a
// chunk after their data, or that are no WAV at all stay byte for byte as they were.
#include "SessionTestSupport.h"

#include "Engine/filestore/RecordingFileRepair.h"
#include "Engine/filestore/SoundFile.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace SessionTestSupport;

namespace RecordingFileRepairTests {

QByteArray bytesOf(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Appends `frames` frames of the test signal from frame `first`, then `extraBytes` bytes of a
// frame that was being written, behind the back of the header.
void appendRaw(const std::string& path, int channels, int first, int frames, int extraBytes)
{
    QByteArray raw;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const short v = testSample(first + i, c);
            raw.append(reinterpret_cast<const char*>(&v), sizeof v);
        }
    raw.append(QByteArray(extraBytes, '\x7f'));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(raw), raw.size());
}

TEST(RecordingFileRepair, WholeFramesPastTheHeaderJoinTheDataAndNothingElseChanges)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("repair"));
    struct Case
    {
        const char* name;
        int channels;
        int framesPastHeader;
        int partialBytes;
        const char* comment; // a LIST chunk after the data
        bool wav;
        int64_t expectAdded;
    };
    const Case cases[] = {
        {"mono", 1, 48000, 1, nullptr, true, 48000},
        {"stereo", 2, 777, 3, nullptr, true, 777},
        {"complete", 2, 0, 0, nullptr, true, 0},
        {"only a partial frame", 2, 0, 2, nullptr, true, 0},
        {"chunk after the data", 1, 0, 0, "a closed file's comment", true, 0},
        {"not a wav", 1, 0, 0, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder + QLatin1Char('/') + QString::fromLatin1(c.name) + QStringLiteral(".wav")).toStdString();
        if (c.wav) {
            ASSERT_TRUE(writeWav(path, c.channels, 1000));
            if (c.comment) {
                // A chunk behind the audio, as a closed file may carry its strings.
                QFile file(QString::fromStdString(path));
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                QByteArray all = file.readAll();
                const QByteArray text = QByteArray(c.comment).leftJustified(24, '\0');
                QByteArray chunk("LIST");
                const quint32 size = quint32(text.size());
                chunk.append(reinterpret_cast<const char*>(&size), 4).append(text);
                all.append(chunk);
                const quint32 riff = quint32(all.size() - 8);
                all.replace(4, 4, QByteArray(reinterpret_cast<const char*>(&riff), 4));
                file.seek(0);
                ASSERT_EQ(file.write(all), all.size());
            }
        } else {
            QFile text(QString::fromStdString(path));
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write(QByteArray(4096, 'x'));
        }
        appendRaw(path, c.channels, 1000, c.framesPastHeader, c.partialBytes);
        const QByteArray before = bytesOf(path);

        EXPECT_EQ(RecordingFileRepair::extendToWholeFrames(path), c.expectAdded);
        if (c.expectAdded == 0) {
            EXPECT_EQ(bytesOf(path), before) << "left as it was";
            continue;
        }
        EXPECT_EQ(bytesOf(path).size(), before.size()) << "only the header changes";
        SoundFile file;
        ASSERT_TRUE(file.open(path, SFM_READ));
        const int frames = 1000 + c.framesPastHeader;
        ASSERT_EQ(file.info.frames, frames);
        std::vector<short> samples(static_cast<size_t>(frames) * c.channels);
        ASSERT_EQ(file.readf_short(samples.data(), frames), frames);
        EXPECT_TRUE(samples == expectedSamples(c.channels, frames)) << "every frame reads as written";
    }
}

} // namespace RecordingFileRepairTests
