// Export Audio in the real program on the test display: File > Export Audio over an opened WAV
// offers the recording's folder and name as FLAC, and its default button writes that FLAC; started
// again with the export choices kept in the settings file set to 16-bit WAV under a name of their
// own, the same command writes that WAV. ffprobe names each file's codec, rate, channels and
// length, and both decode back to the recording's samples exactly. Every format the window offers
// is written the same way and checked by ffprobe; ffmpeg decodes the lossless ones back to the
// recording's samples and the lossy ones (MP3 among them) to the recording's level, with no
// sample at full scale. "What you hear" at half the playback speed lasts twice as long, and "What
// you hear" over the open recording itself is refused before anything is asked or written.
#include "MessageBoxText.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SettingsEdit.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "Engine/filestore/SoundFile.h"
#include "XmlFind.h"
#include "platform/xml/XmlDocument.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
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

/// ffprobe's fields of the first audio stream and the container: codec_name, sample_rate,
/// channels, duration (the container's, in seconds); empty when ffprobe failed.
std::map<QString, QString> probeFields(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("a:0"),
                   QStringLiteral("-show_entries"), QStringLiteral("stream=codec_name,sample_rate,channels:format=duration"),
                   QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), path});
    std::map<QString, QString> fields;
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return fields;
    for (const QString& line : QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            fields[line.left(equals)] = line.mid(equals + 1).trimmed();
    }
    return fields;
}

/// The file decoded by ffmpeg into 16-bit samples (a raw file in `folder`); empty when it failed.
std::vector<short> decodeWithFfmpeg(const QString& path, const QString& folder)
{
    const QString raw = folder + QLatin1Char('/') + QFileInfo(path).fileName() + QStringLiteral(".raw");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                                            QStringLiteral("-y"), QStringLiteral("-i"), path, QStringLiteral("-f"),
                                            QStringLiteral("s16le"), QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"), raw});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    QFile file(raw);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<short> samples(size_t(bytes.size()) / sizeof(short));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(short));
    return samples;
}

/// The level of 16-bit samples in dBFS, as energy over `frames` frames of `channels` samples: the
/// silence a codec pads with adds nothing to it.
double levelDb(const std::vector<short>& samples, double frames, int channels)
{
    double energy = 0.0;
    for (short s : samples)
        energy += double(s) * s;
    return 10.0 * std::log10(energy / (frames * channels)) - 20.0 * std::log10(32768.0);
}

/// The largest magnitude of 16-bit samples.
int peakOf(const std::vector<short>& samples)
{
    int peak = 0;
    for (short s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

struct Opened
{
    QProcess* program = nullptr;
    xcb_window_t main = 0;
    xcb_window_t dialog = 0;
};

/// Starts the program on the recording and waits until it shows the recording settled (opened,
/// analysed and drawn); false when it does not within `ms`, with what was seen in `why`.
bool startOnRecording(X11Windows& x, ProgramRun& run, const QString& wav, QProcess*& program,
                      std::optional<xcb_window_t>& window, std::string& why)
{
    // The program's state is read on a bus of its own, made before the start.
    ProgramState& state = run.state();
    if (!run.stateBusStarted()) {
        why = "the private bus the program's state is read on did not start";
        return false;
    }
    program = &run.start({wav}, true);
    window = waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vibrato.wav")); }, 90000);
    if (!window) {
        why = "no window: " + titles(x, run) + "\n" + run.diagnostics();
        return false;
    }
    if (!state.settle(90000, QFileInfo(wav).fileName())) {
        why = "the recording never settled: " + state.report() + "\n" + run.diagnostics();
        return false;
    }
    if (!run.log().contains(QStringLiteral("Opening file"))) {
        why = "the opening is not logged\n" + run.diagnostics();
        return false;
    }
    return true;
}

/// Starts the program on the recording and opens File > Export Audio.
void openExportWindow(X11Windows& x, ProgramRun& run, X11Keys& keys, const QString& wav, Opened& opened)
{
    std::optional<xcb_window_t> window;
    std::string why;
    ASSERT_TRUE(startOnRecording(x, run, wav, opened.program, window, why)) << why;
    opened.main = *window;
    const std::optional<xcb_window_t> dialog =
        menuDialog(x, run, keys, *window, "alt+f", {QStringLiteral("u")}, QStringLiteral("Export Audio"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    opened.dialog = *dialog;
}

void quit(X11Windows& x, ProgramRun& run, const Opened& opened)
{
    x.requestClose(opened.main);
    ASSERT_TRUE(opened.program->waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(opened.program->exitCode(), 0);
}

/// Opens the recording, runs File > Export Audio, takes the window's offer with its default
/// button and waits for `target`; quits afterwards.
void exportOnce(X11Windows& x, ProgramRun& run, const QString& wav, const QString& target)
{
    X11Keys keys;
    Opened opened;
    openExportWindow(x, run, keys, wav, opened);
    if (::testing::Test::HasFatalFailure())
        return;
    keepShot(x, opened.dialog, run, QStringLiteral("export-audio-") + QFileInfo(target).suffix() + QStringLiteral(".png"));
    pressDefaultButton(keys, opened.dialog);
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return QFileInfo(target).size() > 0; }, 60000))
        << "no " << target.toStdString() << ": " << titles(x, run) << "\n" << run.diagnostics();
    // The writer renames its finished file into place; the export window closes once it is done.
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(opened.dialog); }, 30000))
        << "the export window stays: " << titles(x, run) << "\n" << run.diagnostics();
    quit(x, run, opened);
}

/// Starts the program on the recording and quits it, so that its settings file exists.
void firstRun(X11Windows& x, ProgramRun& run, const QString& wav)
{
    QProcess* program = nullptr;
    std::optional<xcb_window_t> window;
    std::string why;
    ASSERT_TRUE(startOnRecording(x, run, wav, program, window, why)) << why;
    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(30000)) << run.diagnostics();
}

/// The program's windows on screen titled `title` (a message box can bear its window's title).
std::vector<xcb_window_t> windowsTitled(X11Windows& x, const ProgramRun& run, const QString& title)
{
    std::vector<xcb_window_t> out;
    for (xcb_window_t window : x.topLevels())
        if (run.ownsPid(x.pidOf(window)) && x.titleOf(window) == title && x.viewable(window))
            out.push_back(window);
    return out;
}

bool available(X11Windows& x, std::string& why)
{
    if (!x.available())
        why = "no test display (DISPLAY unset or not reachable)";
    else if (!XdoTool::available())
        why = "xdotool is not installed (scripts/install-deps.sh)";
    else if (QProcess::execute(QStringLiteral("ffprobe"), {QStringLiteral("-version")}) != 0)
        why = "ffprobe is not installed";
    return why.empty();
}

TEST(ProgramAudioExport, FlacAndWavDecodeBackToTheRecording)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    if (QProcess::execute(QStringLiteral("ffprobe"), {QStringLiteral("-version")}) != 0)
        SKIP_OR_FAIL_WITHOUT("ffmpeg") << "ffprobe is not installed";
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

    editSettings(run, {{"AudioExport",
                         {{"format", QStringLiteral("0")},
                          {"bitDepth", QStringLiteral("16")},
                          {"useRecordingFilename", QStringLiteral("false")},
                          {"baseName", QStringLiteral("exported.wav")}}}});
    if (HasFatalFailure())
        return;
    const QString exported = documents + QStringLiteral("/exported.wav");
    exportOnce(x, run, wav, exported);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(probe(exported), QStringLiteral("pcm_s16le %1 %2 %3").arg(source.rate).arg(source.channels).arg(frames));
    const Decoded fromWav = decode(exported);
    EXPECT_EQ(fromWav.rate, source.rate);
    EXPECT_TRUE(fromWav.samples == source.samples) << "the WAV holds the recording's samples exactly";
}

TEST(ProgramAudioExport, EveryOfferedFormatIsWrittenWithTheRecordingsLengthAndLosslessOnesDecodeBackExactly)
{
    X11Windows x;
    if (std::string why; !available(x, why))
        SKIP_OR_FAIL_WITHOUT("Xvfb, xdotool or ffmpeg") << why;
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("audio-export-formats"));
    const QString wav = copyIntoDocuments(run, signalFolder, QStringLiteral("vibrato.wav"));
    ASSERT_FALSE(wav.isEmpty()) << "the signal copied into the user's Documents folder";
    const QString documents = QFileInfo(wav).path();
    const QString scratch = TestEnv::makeTempDir(QStringLiteral("decoded"));
    const Decoded source = decode(wav);
    ASSERT_FALSE(source.samples.empty());
    const double seconds = double(source.samples.size() / size_t(source.channels)) / source.rate;
    const double sourceLevel = levelDb(source.samples, seconds * source.rate, source.channels);
    const int sourcePeak = peakOf(source.samples);
    firstRun(x, run, wav);
    if (HasFatalFailure())
        return;

    // The window's seven formats. A lossy file may be longer by its encoder's delay and padding,
    // at most `padding` frames of its own rate; Opus always plays at 48 kHz.
    struct Format
    {
        int value;
        const char* suffix;
        const char* codec;
        bool lossless;
        int rate; ///< 0: the recording's
        int padding;
    };
    const Format formats[] = {
        {0, "wav", "pcm_s16le", true, 0, 0},  {1, "flac", "flac", true, 0, 0},
        {2, "mp3", "mp3", false, 0, 2304},    {3, "ogg", "vorbis", false, 0, 2048},
        {4, "m4a", "aac", false, 0, 2048},    {5, "m4a", "alac", true, 0, 0},
        {6, "opus", "opus", false, 48000, 960},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.codec);
        const QString name = QStringLiteral("every-%1.%2").arg(QLatin1String(f.codec), QLatin1String(f.suffix));
        editSettings(run, {{"AudioExport",
                             {{"format", QString::number(f.value)},
                              {"bitDepth", QStringLiteral("16")},
                              {"useRecordingFilename", QStringLiteral("false")},
                              {"baseName", name}}}});
        if (HasFatalFailure())
            return;
        const QString target = documents + QLatin1Char('/') + name;
        exportOnce(x, run, wav, target);
        if (HasFatalFailure())
            return;
        std::map<QString, QString> probed = probeFields(target);
        const int rate = f.rate > 0 ? f.rate : source.rate;
        EXPECT_EQ(probed[QStringLiteral("codec_name")], QLatin1String(f.codec));
        EXPECT_EQ(probed[QStringLiteral("sample_rate")], QString::number(rate));
        EXPECT_EQ(probed[QStringLiteral("channels")], QString::number(source.channels));
        bool parsed = false;
        const double duration = probed[QStringLiteral("duration")].toDouble(&parsed);
        ASSERT_TRUE(parsed) << probed[QStringLiteral("duration")].toStdString();
        // Within one frame for PCM and lossless files; never shorter than the recording.
        EXPECT_GE(duration, seconds - 1.0 / rate);
        EXPECT_LE(duration, seconds + (f.lossless ? 1.0 : double(f.padding)) / rate);
        const std::vector<short> decoded = decodeWithFfmpeg(target, scratch);
        if (f.lossless) {
            EXPECT_TRUE(decoded == source.samples) << "the " << f.codec << " file holds the recording's samples exactly";
        } else {
            // A lossy file plays as loud as the recording (-3 dBFS peak), never scaled up to full scale.
            ASSERT_FALSE(decoded.empty());
            EXPECT_NEAR(levelDb(decoded, seconds * rate, source.channels), sourceLevel, 0.25);
            EXPECT_LT(peakOf(decoded), 32767) << "a sample at full scale; the recording's peak is " << sourcePeak;
        }
    }
}

TEST(ProgramAudioExport, WhatYouHearAtHalfSpeedLastsTwiceAsLongAndNeverReplacesTheOpenRecording)
{
    X11Windows x;
    if (std::string why; !available(x, why))
        SKIP_OR_FAIL_WITHOUT("Xvfb, xdotool or ffmpeg") << why;
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("audio-export-heard"));
    const QString wav = copyIntoDocuments(run, signalFolder, QStringLiteral("vibrato.wav"));
    ASSERT_FALSE(wav.isEmpty()) << "the signal copied into the user's Documents folder";
    const QString documents = QFileInfo(wav).path();
    const Decoded source = decode(wav);
    ASSERT_FALSE(source.samples.empty());
    const double seconds = double(source.samples.size() / size_t(source.channels)) / source.rate;
    QFile sourceFile(wav);
    ASSERT_TRUE(sourceFile.open(QIODevice::ReadOnly));
    const QByteArray sourceBytes = sourceFile.readAll();
    sourceFile.close();
    firstRun(x, run, wav);
    if (HasFatalFailure())
        return;

    // "What you hear" under the recording's own name and folder: the recording itself. The window
    // refuses with its message before the replace question, and the file stays as it was.
    editSettings(run, {{"AudioExport",
                         {{"format", QStringLiteral("0")},
                          {"bitDepth", QStringLiteral("16")},
                          {"contentMode", QStringLiteral("1")},
                          {"useRecordingFilename", QStringLiteral("true")},
                          {"useRecordingFolder", QStringLiteral("true")}}},
                        {"Options", {{"playbackSpeed", QStringLiteral("0.5")}}}});
    if (HasFatalFailure())
        return;
    {
        X11Keys keys;
        Opened opened;
        openExportWindow(x, run, keys, wav, opened);
        if (HasFatalFailure())
            return;
        pressDefaultButton(keys, opened.dialog);
        std::optional<xcb_window_t> refusal;
        ProgramRun::waitUntil([&] {
            for (xcb_window_t window : windowsTitled(x, run, QStringLiteral("Export Audio")))
                if (window != opened.dialog)
                    refusal = window;
            return refusal.has_value();
        }, 15000);
        ASSERT_TRUE(refusal.has_value()) << "no refusal: " << titles(x, run) << "\n" << run.diagnostics();
        // The message's picture once the box holds its text (read through its accessibility).
        ProgramRun::waitUntil([&] { return messageBoxText(run.accessible(), x, *refusal).has_value(); }, 5000);
        keepShot(x, *refusal, run, QStringLiteral("export-audio-refusal.png"));
        EXPECT_TRUE(windowsTitled(x, run, QStringLiteral("Confirm Export")).empty()) << titles(x, run);
        pressDefaultButton(keys, *refusal);
        ASSERT_TRUE(ProgramRun::waitUntil([&] { return windowsTitled(x, run, QStringLiteral("Export Audio")).size() == 1; },
                                          15000))
            << titles(x, run);
        quit(x, run, opened);
        if (HasFatalFailure())
            return;
    }
    ASSERT_TRUE(sourceFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sourceFile.readAll() == sourceBytes) << "the open recording is unchanged";
    sourceFile.close();

    // The same under a name of its own: the recording as played at half speed, twice as long.
    editSettings(run, {{"AudioExport",
                         {{"useRecordingFilename", QStringLiteral("false")}, {"baseName", QStringLiteral("heard.wav")}}}});
    if (HasFatalFailure())
        return;
    const QString heard = documents + QStringLiteral("/heard.wav");
    exportOnce(x, run, wav, heard);
    if (HasFatalFailure())
        return;
    std::map<QString, QString> probed = probeFields(heard);
    EXPECT_EQ(probed[QStringLiteral("codec_name")], QStringLiteral("pcm_s16le"));
    EXPECT_EQ(probed[QStringLiteral("sample_rate")], QString::number(source.rate));
    EXPECT_EQ(probed[QStringLiteral("channels")], QString::number(source.channels));
    EXPECT_NEAR(probed[QStringLiteral("duration")].toDouble(), 2.0 * seconds, 1.0 / source.rate);
}

} // namespace ProgramAudioExportTest_detail
