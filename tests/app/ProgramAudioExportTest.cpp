// Export Audio in the real program on the test display: File > Export Audio over an opened WAV
// offers the recording's folder and name as FLAC, and its default button writes that FLAC; started
// again with the export choices kept in the settings file set to 16-bit WAV under a name of their
// own, the same command writes that WAV. ffprobe names each file's codec, rate, channels and
// length, and both decode back to the recording's samples exactly.
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "Engine/filestore/SoundFile.h"
#include "XmlFind.h"
#include "platform/xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ProgramAudioExportTest_detail {

using namespace ProgramWalk;

struct Decoded
{
    int rate = 0;
    int channels = 0;
    std::vector<short> samples;
};

Decoded decode(const QString& path)
{
    Decoded out;
    SoundFile file;
    if (!file.open(path.toStdString(), SFM_READ))
        return out;
    out.rate = int(file.info.samplerate);
    out.channels = int(file.info.channels);
    out.samples.resize(size_t(file.info.frames * file.info.channels));
    file.readf_short(out.samples.data(), file.info.frames);
    file.close(false);
    return out;
}

/// ffprobe's view of the first audio stream: "codec rate channels samples".
QString probe(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("a:0"),
                   QStringLiteral("-count_packets"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=codec_name,sample_rate,channels,duration_ts"), QStringLiteral("-of"),
                   QStringLiteral("default=noprint_wrappers=1:nokey=1"), path});
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return QStringLiteral("ffprobe failed: ") + QString::fromUtf8(ffprobe.readAllStandardError());
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

/// Opens the recording, runs File > Export Audio, takes the window's offer with its default
/// button and waits for `target`; quits afterwards.
void exportOnce(X11Windows& x, ProgramRun& run, const QString& wav, const QString& target)
{
    QProcess& program = run.start({wav}, true);
    std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vibrato.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Opening file"), 30000)) << run.diagnostics();
    QThread::msleep(3000);
    X11Keys keys;
    const std::optional<xcb_window_t> dialog =
        menuDialog(x, run, keys, *window, "alt+f", {QStringLiteral("u")}, QStringLiteral("Export Audio"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    QThread::msleep(500);
    keepShot(x, *dialog, run, QStringLiteral("export-audio-") + QFileInfo(target).suffix() + QStringLiteral(".png"));
    pressDefaultButton(keys, *dialog);
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return QFileInfo(target).size() > 0; }, 30000))
        << "no " << target.toStdString() << ": " << titles(x, run) << "\n" << run.diagnostics();
    QThread::msleep(1000);
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(ProgramAudioExport, FlacAndWavDecodeBackToTheRecording)
{
    X11Windows x;
    if (!x.available())
        GTEST_SKIP() << "no test display (DISPLAY unset or not reachable)";
    if (!XdoTool::available())
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    if (QProcess::execute(QStringLiteral("ffprobe"), {QStringLiteral("-version")}) != 0)
        GTEST_SKIP() << "ffprobe is not installed";
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("audio-export"));
    const QString wav = copyIntoDocuments(run, signalFolder, QStringLiteral("vibrato.wav"));
    ASSERT_FALSE(wav.isEmpty()) << "the signal copied into the user's Documents folder";
    const QString documents = QFileInfo(wav).path();
    const Decoded source = decode(wav);
    ASSERT_FALSE(source.samples.empty());
    const QString frames = QString::number(source.samples.size() / size_t(source.channels));

    const QString flac = documents + QStringLiteral("/vibrato.flac");
    exportOnce(x, run, wav, flac);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(probe(flac), QStringLiteral("flac %1 %2 %3").arg(source.rate).arg(source.channels).arg(frames));
    const Decoded fromFlac = decode(flac);
    EXPECT_EQ(fromFlac.rate, source.rate);
    EXPECT_EQ(fromFlac.channels, source.channels);
    EXPECT_TRUE(fromFlac.samples == source.samples) << "the FLAC holds the recording's samples exactly";

    {
        const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        XmlDocument settings = XmlDocument::parse(file.readAll().toStdString());
        file.close();
        XmlElement choices = findElement(settings.root(), "AudioExport");
        ASSERT_FALSE(choices.isNull());
        choices.getOrCreateAttribute("format").setValue("0");
        choices.getOrCreateAttribute("bitDepth").setValue("16");
        choices.getOrCreateAttribute("useRecordingFilename").setValue("false");
        choices.getOrCreateAttribute("baseName").setValue("exported.wav");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(settings.toString()));
    }
    const QString exported = documents + QStringLiteral("/exported.wav");
    exportOnce(x, run, wav, exported);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(probe(exported), QStringLiteral("pcm_s16le %1 %2 %3").arg(source.rate).arg(source.channels).arg(frames));
    const Decoded fromWav = decode(exported);
    EXPECT_EQ(fromWav.rate, source.rate);
    EXPECT_TRUE(fromWav.samples == source.samples) << "the WAV holds the recording's samples exactly";
}

} // namespace ProgramAudioExportTest_detail
