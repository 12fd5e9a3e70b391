#pragma once
// Shared by the document (file session) tests: an engine of its own with a private log (and, when
// asked, an open marker database and an application instance), WAV files with known samples, and
// readers of what a document's tracks hold.
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/session/MarkerDB.h"
#include "core/Logger.h"

#include <algorithm>
#include <QMutexLocker>

#include "common/TestMain.h"
#include "common/TestWav.h"
#include "core/LoggerTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SessionTestSupport {

using SampleFunction = std::function<short(int frame, int channel)>;

/// A distinct, never-zero 16-bit value per frame and channel.
inline short testSample(int frame, int channel)
{
    return static_cast<short>(channel == 0 ? 1 + (frame * 7) % 30000 : -(1 + (frame * 11) % 30000));
}

/// Writes a WAV file of `frames` frames; `comment` becomes the file's comment text. `subtype` is
/// SF_FORMAT_PCM_16, SF_FORMAT_PCM_24 or SF_FORMAT_FLOAT: every file holds the same values, a
/// sample s being s / 32768 of full scale (the store's own scale).
inline bool writeWav(const std::string& path, int channels, int frames, const SampleFunction& sample = testSample,
                     int rate = 48000, const char* comment = nullptr, int subtype = SF_FORMAT_PCM_16)
{
    return TestWav::write(path, {channels, rate, SF_FORMAT_WAV | subtype, comment}, frames, sample);
}

/// What a sound file holds as libsndfile reads it: samples interleaved, as floats at the store's
/// scale (a 16-bit step is 1/32768), unclipped.
struct SoundFileContent
{
    int rate = 0;
    int channels = 0;
    int format = 0; ///< libsndfile's format of the file (0 when it did not open)
    std::vector<float> samples;
    std::string comment;
};

inline SoundFileContent readSoundFile(const std::string& file)
{
    SoundFileContent out;
    SoundFile sound;
    sound.resetInfo();
    if (!sound.open(file, SFM_READ))
        return out;
    out.rate = sound.info.samplerate;
    out.channels = sound.info.channels;
    out.format = sound.info.format;
    out.samples.resize(static_cast<size_t>(sound.info.frames) * sound.info.channels);
    out.samples.resize(static_cast<size_t>(sound.readf_float(out.samples.data(), sound.info.frames)) *
                       sound.info.channels);
    if (const char* text = sf_get_string(sound.handle, SF_STR_COMMENT))
        out.comment = text;
    sound.close(true);
    return out;
}

/// Every frame of a store's time line, channels interleaved, as 16-bit values.
inline std::vector<short> trackSamples(FileManager& store)
{
    const int frames = store.getFrameCount();
    const int channels = std::max(store.getChannelCount(), 1);
    std::vector<float> floats(static_cast<size_t>(frames) * channels);
    store.readFrames(floats.data(), 0, frames, false, false);
    std::vector<short> out(floats.size());
    for (size_t i = 0; i < floats.size(); ++i)
        out[i] = static_cast<short>(std::lrint(floats[i] * 32768.0f));
    return out;
}

/// The samples writeWav writes for `frames` frames.
inline std::vector<short> expectedSamples(int channels, int frames, const SampleFunction& sample = testSample)
{
    std::vector<short> out;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(sample(i, c));
    return out;
}

/// Records `frames` frames of the test samples (from frame `first`) into the document's primary
/// track, as a take arrives, and lets the document update (and write its record). Answers whether
/// the recording file took them all.
inline bool recordFrames(FileSessionImplementation& document, int first, int frames)
{
    FileManager* track = document.getPrimaryTrack();
    if (!track->openRecordingFile())
        return false;
    const int channels = std::max(track->getChannelCount(), 1);
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(testSample(first + i, c) / 32768.0f);
    const int written = track->appendFloatFrames(samples.data(), frames, true);
    document.markDataModified(false, FrameRange(), true);
    return written == frames;
}

/// Cuts the frames of `range` out of the document's primary track, as an edit does.
inline void deleteFrames(FileSessionImplementation& document, FrameRange range)
{
    FileManager* track = document.getPrimaryTrack();
    {
        QMutexLocker lock(track->getMutex());
        track->getDataManager()->deleteRange(range, nullptr);
    }
    document.markDataModified(false, FrameRange(), true);
}

/// An engine that is not initialised (no devices), its own log, and a scratch folder. With
/// `withDatabase` the engine owns an open marker database and has an application instance, so
/// every document keeps a session record.
class SessionFixture : public ::testing::Test
{
protected:
    /// Keeps a folder and database path set before (a later run on the same database).
    void startEngine(bool withDatabase)
    {
        if (folder.isEmpty())
            folder = TestEnv::makeTempDir(QStringLiteral("session"));
        logPath = folder + QStringLiteral("/session.log");
        logger = std::make_unique<Logger>();
        logger->open(logPath.toUtf8().constData(), LogLevel::Message, true);
        MarkerDB* database = nullptr;
        if (withDatabase) {
            if (databasePath.empty())
                databasePath = (folder + QStringLiteral("/hvMetaData.db")).toStdString();
            database = new MarkerDB();
            EXPECT_TRUE(database->openOrCreateFileMarkerDB(databasePath.c_str()));
        }
        engine = std::make_unique<AppEngine>(false, database);
        if (withDatabase)
            engine->openAppInstance(-1);
    }

    void SetUp() override { startEngine(false); }

    /// The next run on the same database: a new engine with a new application instance.
    std::unique_ptr<AppEngine> nextRun() const
    {
        auto* database = new MarkerDB();
        EXPECT_TRUE(database->openOrCreateFileMarkerDB(databasePath.c_str()));
        auto run = std::make_unique<AppEngine>(false, database);
        run->openAppInstance(-1);
        return run;
    }

    void TearDown() override
    {
        engine.reset();
        logger.reset();
    }

    /// A path in the scratch folder.
    std::string path(const char* name) const { return (folder + QLatin1Char('/') + QLatin1String(name)).toStdString(); }

    /// A new document in the engine, made current, as a new empty file.
    FileSession* newDocument() { return engine->createFileSession(true, nullptr, nullptr); }

    /// A new document with `file` opened in it (the test fails when it does not open).
    FileSession* openDocument(const std::string& file)
    {
        FileSession* session = newDocument();
        EXPECT_TRUE(session->openFile(file, nullptr, std::string())) << file;
        return session;
    }

    /// The log's messages since it opened, without their stamps and tags.
    QStringList messages() const
    {
        QStringList out;
        for (const QString& line : LoggerTestSupport::fileLines(logPath)) {
            const int tagEnd = line.indexOf(QLatin1Char(')'));
            out << line.mid(tagEnd + 1).trimmed();
        }
        return out;
    }

    bool logged(const QString& text) const { return messages().contains(text); }
    /// Whether a message of the log starts with `start` (a message that ends with details).
    bool loggedStarting(const QString& start) const
    {
        const QStringList all = messages();
        return std::any_of(all.begin(), all.end(), [&](const QString& m) { return m.startsWith(start); });
    }

    QString folder;
    QString logPath;
    std::string databasePath;
    std::unique_ptr<Logger> logger;
    std::unique_ptr<AppEngine> engine;
};

} // namespace SessionTestSupport
