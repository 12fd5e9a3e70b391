// The playback settings page in the real program, by keyboard only (real X input through
// xdotool), on a sound server of the test's own: the settings hotkey opens the sheet, Down in its
// page list shows the playback page (the second, after the recording page), the master volume and
// the loop option are changed with keys, and both are in the user settings after the program ends
// and still after a second run that only opened and closed the sheet. What the program plays
// follows the master volume: a steady tone played from the document's start is heard on the
// speaker's monitor 20*log10(0.8^2) dB quieter at 80% than at 100% (the gain is the square of the
// slider's value), and still so after the restart.
#include "PrivateSoundDevices.h"
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "engine/SessionTestSupport.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ProgramPlaybackSettingsTest_detail {

// From the sheet's page list (its initial focus, on the playback page), Tab presses to the master
// volume slider and from there to the loop box.
constexpr int tabsToMasterVolume = 7;
constexpr int tabsFromMasterToLoop = 1;

QString attribute(const QString& settings, const char* element, const char* name)
{
    const QRegularExpression pattern(QStringLiteral("<%1 [^>]*\\b%2=\"([^\"]*)\"").arg(QLatin1String(element), QLatin1String(name)));
    const QRegularExpressionMatch match = pattern.match(settings);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

constexpr int toneRate = 48000;
constexpr double toneSeconds = 3.0;

/// A steady 440 Hz tone at a quarter of full scale.
bool writeTone(const QString& path)
{
    return SessionTestSupport::writeWav(
        path.toStdString(), 1, int(toneSeconds * toneRate),
        [](int frame, int) { return short(8192.0 * std::sin(2.0 * M_PI * 440.0 * double(frame) / toneRate)); },
        toneRate);
}

/// The levels (dB full scale) of the 50 ms frames of `heard`, in order.
std::vector<double> frameLevels(const std::vector<float>& heard)
{
    constexpr size_t frame = toneRate / 20;
    std::vector<double> levels;
    for (size_t at = 0; at + frame <= heard.size(); at += frame) {
        double sum = 0.0;
        for (size_t i = at; i < at + frame; ++i)
            sum += double(heard[i]) * double(heard[i]);
        levels.push_back(10.0 * std::log10(sum / double(frame) + 1e-20));
    }
    return levels;
}

bool sounding(double db)
{
    return db > -50.0;
}

/// The levels of the frames of `heard` that hold sound.
std::vector<double> soundingFrames(const std::vector<float>& heard)
{
    std::vector<double> levels = frameLevels(heard);
    levels.erase(std::remove_if(levels.begin(), levels.end(), [](double db) { return !sounding(db); }), levels.end());
    return levels;
}

/// Whether the last quarter of a second of `heard` is silent.
bool endsInSilence(const std::vector<float>& heard)
{
    const std::vector<double> levels = frameLevels(heard);
    return levels.size() >= 5 && std::none_of(levels.end() - 5, levels.end(), sounding);
}

/// Whether `heard` holds the whole tone: all but its last 200 ms of it, or some of it (the ear can
/// connect late on a loaded machine) followed by half a second of silence.
bool toneHeard(const std::vector<float>& heard)
{
    const std::vector<double> levels = frameLevels(heard);
    const auto count = std::count_if(levels.begin(), levels.end(), sounding);
    const bool endedInSilence =
        levels.size() >= 10 && std::none_of(levels.end() - 10, levels.end(), sounding);
    return count >= long((toneSeconds - 0.2) * 20) || (count >= 10 && endedInSilence);
}

/// The level (dB full scale) of what `heard` holds: the median RMS of its 50 ms frames that hold
/// sound (the fades at the ends and the silence around the playback left out); nothing when no
/// frame does.
std::optional<double> levelOf(const std::vector<float>& heard)
{
    std::vector<double> levels = soundingFrames(heard);
    if (levels.size() < 10)
        return std::nullopt;
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
    return levels[levels.size() / 2];
}

class Session
{
public:
    Session(X11Windows& x, ProgramRun& run) : x(x), run(run) {}

    bool start(const QString& document)
    {
        // The program's state on a bus of its own, made before the start: the document opened.
        ProgramState& state = run.state();
        if (!run.stateBusStarted())
            return false;
        program = &run.start({document}, true);
        window = ProgramWalk::waitForTitle(
            x, run, [](const QString& t) { return t.startsWith(QStringLiteral("tone.wav")); }, 90000);
        return window.has_value() &&
               state.waitFor([](const ProgramState::Snapshot& s) { return s.document(QStringLiteral("tone.wav")); },
                             60000, QStringLiteral("opened"));
    }
    /// Plays the document from its start (Home, then Space) while the speaker's monitor is
    /// recorded, and stops it again (Stop, Shift+Space: with "Loop playback" on, as it is before
    /// the page turns it off, the playback would go on, and the next listen would begin in the
    /// middle of it); the level heard.
    std::optional<double> playedLevel(const PrivateSoundDevices& sound, const QString& name)
    {
        const QString heard = run.root() + QLatin1Char('/') + name + QStringLiteral(".raw");
        QProcess ear;
        ear.start(QStringLiteral("parec"), {QStringLiteral("-d"), sound.speaker + QStringLiteral(".monitor"),
                                            QStringLiteral("--raw"), QStringLiteral("--format=float32le"),
                                            QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                                            QStringLiteral("--latency-msec=20"), heard});
        if (!ear.waitForStarted(5000))
            return std::nullopt;
        // The ear hears, and hears nothing yet: what follows is the playback started here.
        if (!ProgramRun::waitUntil([&] { return endsInSilence(ProgramEndToEndSound::rawFloats(heard)); }, 15000)
            || !keys.focus(*window))
            return std::nullopt;
        XdoTool::keys({QStringLiteral("Home"), QStringLiteral("space")});
        // Listened to until the tone has sounded (a loaded machine can start the playback late),
        // not for a fixed time.
        ProgramRun::waitUntil([&] { return toneHeard(ProgramEndToEndSound::rawFloats(heard)); }, 30000);
        XdoTool::keys({QStringLiteral("shift+space")});
        ProgramRun::waitUntil([&] { return endsInSilence(ProgramEndToEndSound::rawFloats(heard)); }, 15000);
        ear.terminate();
        ear.waitForFinished(3000);
        return levelOf(ProgramEndToEndSound::rawFloats(heard));
    }
    /// Opens the settings sheet with its hotkey, with the settings' edit delays off (the page then
    /// applies a change as the program takes it); its window once it is painted, when it appeared.
    std::optional<xcb_window_t> openSheet()
    {
        const std::optional<xcb_window_t> sheet = ProgramAnalysisSettingsWalk::openSheet(x, run, keys, *window);
        if (sheet)
            keys.focus(*sheet);
        return sheet;
    }
    /// Ends the program with its quit hotkey from the main window.
    bool quit()
    {
        keys.focus(*window);
        XdoTool::keys({QStringLiteral("super+q")});
        return program->waitForFinished(60000);
    }

    X11Windows& x;
    ProgramRun& run;
    X11Keys keys;
    QProcess* program = nullptr;
    std::optional<xcb_window_t> window;
};

TEST(ProgramPlaybackSettings, KeyboardChangesSurviveARestartAndSetThePlaybackLevel)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    ProgramRun run(QStringLiteral("playback-settings"));
    const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
    const QString shots = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR");
    const QString tone = run.root() + QStringLiteral("/tone.wav");
    ASSERT_TRUE(writeTone(tone));
    // The master volume's gain rule: 80% plays at 0.64 of full gain.
    const double expectedDrop = 20.0 * std::log10(0.8 * 0.8);

    std::optional<double> full;
    {
        Session first(x, run);
        ASSERT_TRUE(first.start(tone)) << run.diagnostics();
        full = first.playedLevel(sound, QStringLiteral("heard-full"));
        ASSERT_TRUE(full.has_value()) << "the tone is heard at full master volume\n" << run.diagnostics();
        const std::optional<xcb_window_t> sheet = first.openSheet();
        ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
        if (!shots.isEmpty())
            x.grab(*sheet).save(QDir(shots).filePath(QStringLiteral("program-playback-page.png")));
        QStringList strokes{QStringLiteral("Down")};
        for (int i = 0; i < tabsToMasterVolume; ++i)
            strokes << QStringLiteral("Tab");
        ASSERT_TRUE(XdoTool::keys(strokes));
        if (!shots.isEmpty())
            x.grab(*sheet).save(QDir(shots).filePath(QStringLiteral("program-playback-page-master-focused.png")));
        strokes.clear();
        for (int i = 0; i < 20; ++i)
            strokes << QStringLiteral("Left"); // twenty steps of 1%: 80%
        for (int i = 0; i < tabsFromMasterToLoop; ++i)
            strokes << QStringLiteral("Tab");
        strokes << QStringLiteral("space"); // loop playback off
        ASSERT_TRUE(XdoTool::keys(strokes));
        // The page applies as the program takes the keys (the edit delays are off); closing the
        // sheet applies it as well.
        if (!shots.isEmpty())
            x.grab(*sheet).save(QDir(shots).filePath(QStringLiteral("program-playback-page-changed.png")));
        // Played once the sheet is gone: while it is open, the main window's keys go to it.
        ASSERT_TRUE(ProgramAnalysisSettingsWalk::closeSheet(x, run, first.keys, *sheet)) << run.diagnostics();
        const std::optional<double> lowered = first.playedLevel(sound, QStringLiteral("heard-lowered"));
        ASSERT_TRUE(lowered.has_value()) << "the tone is heard at 80%\n" << run.diagnostics();
        EXPECT_NEAR(*lowered - *full, expectedDrop, 0.5) << "full " << *full << " dB, at 80% " << *lowered << " dB";
        ASSERT_TRUE(first.quit()) << run.diagnostics();
    }
    QString settings = readFile(settingsPath);
    ASSERT_FALSE(settings.isEmpty()) << run.diagnostics();
    EXPECT_EQ(attribute(settings, "DeviceOptions", "playbackVolume").toStdString(), "0.8");
    EXPECT_EQ(attribute(settings, "Options", "loopSelection").toStdString(), "false");

    {
        Session second(x, run);
        ASSERT_TRUE(second.start(tone)) << run.diagnostics();
        const std::optional<xcb_window_t> sheet = second.openSheet();
        ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
        if (!shots.isEmpty())
            x.grab(*sheet).save(QDir(shots).filePath(QStringLiteral("program-playback-page-restarted.png")));
        ASSERT_TRUE(ProgramAnalysisSettingsWalk::closeSheet(x, run, second.keys, *sheet)) << run.diagnostics();
        const std::optional<double> restarted = second.playedLevel(sound, QStringLiteral("heard-restarted"));
        ASSERT_TRUE(restarted.has_value()) << "the tone is heard after the restart\n" << run.diagnostics();
        EXPECT_NEAR(*restarted - *full, expectedDrop, 0.5) << "the stored 80% plays after the restart";
        ASSERT_TRUE(second.quit()) << run.diagnostics();
    }
    settings = readFile(settingsPath);
    EXPECT_EQ(attribute(settings, "DeviceOptions", "playbackVolume").toStdString(), "0.8");
    EXPECT_EQ(attribute(settings, "Options", "loopSelection").toStdString(), "false");
}

} // namespace ProgramPlaybackSettingsTest_detail
