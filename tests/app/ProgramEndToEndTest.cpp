// The program end to end, as a singer uses it: the real binary on the test display with the
// headless sound server. Record by its hotkey, sing into the microphone (a vibrato vowel played
// into the server's test microphone), stop, play it back and hear it on the output. Keys reach the
// program as the X server delivers them to its focused window.
//
// The screenshot of the main window with the recording is kept in the test's folder; with
// LUMAREL_SCREENSHOT_DIR set it is also written there as main-window.png (how docs/ gets it).
#include "ProgramRun.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "common/ToneFrequency.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ProgramEndToEndTest_detail {

constexpr int captureRate = 48000;
constexpr double vowelFundamental = 220.0; // the vibrato vowel's centre, +-50 cents at 5.5 Hz

bool soundServerAnswers()
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return false;
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return info.waitForFinished(10000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

// Energy of `samples` at `frequency`, per sample.
double energyAt(const std::vector<float>& samples, double frequency)
{
    const double power = ToneFrequency::power(samples, 0, 1, frequency, captureRate);
    return samples.empty() ? 0.0 : power / double(samples.size()) / double(samples.size());
}

// The strongest of the vibrato's range around the fundamental against a quiet band far from every
// harmonic of the vowel.
double fundamentalOverQuiet(const std::vector<float>& samples)
{
    double strongest = 0.0;
    for (double f = vowelFundamental * 0.96; f <= vowelFundamental * 1.04; f += 1.0)
        strongest = std::max(strongest, energyAt(samples, f));
    const double quiet = energyAt(samples, 3.5 * vowelFundamental) + 1e-18;
    return strongest / quiet;
}

std::vector<float> readFloats(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

std::optional<xcb_window_t> waitForMainWindow(X11Windows& x, const ProgramRun& run, int ms)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (found = x.findViewable(QStringLiteral("Lumarel"), owns)).has_value(); }, ms);
    return found;
}

TEST(ProgramEndToEnd, RecordsAVibratoVowelByItsHotkeyAndPlaysItBack)
{
    X11Windows x;
    if (!x.available())
        GTEST_SKIP() << "no test display (DISPLAY unset or not reachable)";
    if (!soundServerAnswers())
        GTEST_SKIP() << "no sound server (scripts/test-services.sh starts one)";

    // The vibrato vowel with its ground truth, made by the shared signal generator.
    const QString signalFolder = TestEnv::makeTempDir(QStringLiteral("signals"));
    QProcess generator;
    generator.start(QStringLiteral("/usr/bin/python3"),
                    {QString::fromUtf8(TestEnv::sourcePath("../shared/signals/gen_signals.py")), signalFolder});
    if (!generator.waitForFinished(120000) || generator.exitCode() != 0 ||
        !QFile::exists(signalFolder + QStringLiteral("/vibrato.wav")))
        GTEST_SKIP() << "the signal generator did not run (python3-numpy missing?): "
                     << generator.readAllStandardError().toStdString();

    ProgramRun run(QStringLiteral("e2e-record"));
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window = waitForMainWindow(x, run, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    // The first show has made the new recording's document (and connected the actions).
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Created new file"), 90000)) << run.diagnostics();

    // Without a window manager the test gives the window the focus; the program takes it as
    // activation, which window shortcuts need. Tests beside this one on the same display may take
    // the focus away in between, so a key whose effect does not show is given again with the focus.
    X11Keys keys;
    auto pressUntil = [&](const QString& key, const QString& logText) {
        const qsizetype before = run.log().count(logText);
        for (int attempt = 0; attempt < 3; ++attempt) {
            keys.focus(*window);
            QThread::msleep(1000);
            if (!keys.press(*window, key))
                return false;
            if (ProgramRun::waitUntil([&] { return run.log().count(logText) > before; }, 10000))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(pressUntil(QStringLiteral("r"), QStringLiteral("Start recording"))) << "Record by its hotkey R\n" << run.diagnostics();

    // Five seconds of singing into the microphone.
    QProcess singer;
    singer.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("ci_feed"), signalFolder + QStringLiteral("/vibrato.wav")});
    ASSERT_TRUE(singer.waitForStarted(5000));
    QThread::msleep(5000);
    singer.kill();
    singer.waitForFinished(3000);
    QThread::msleep(500);
    ASSERT_TRUE(pressUntil(QStringLiteral("s"), QStringLiteral("Stopping recording"))) << "Stop by its hotkey S\n" << run.diagnostics();
    QThread::msleep(1500);

    const QImage shot = x.grab(*window);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(run.root() + QStringLiteral("/main-window.png")));
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(dir + QStringLiteral("/main-window.png"));

    // Play by Space, heard on the output's monitor.
    const QString heard = run.root() + QStringLiteral("/heard.raw");
    QProcess ear;
    ear.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("ci_out.monitor"), QStringLiteral("--raw"),
                                        QStringLiteral("--format=float32le"), QStringLiteral("--rate=48000"),
                                        QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"), heard});
    ASSERT_TRUE(ear.waitForStarted(5000));
    keys.focus(*window);
    QThread::msleep(1000);
    ASSERT_TRUE(keys.press(*window, QStringLiteral("Home"))); // back to the start of the take
    QThread::msleep(300);
    ASSERT_TRUE(keys.press(*window, QStringLiteral(" ")));
    QThread::msleep(4000);
    ear.terminate();
    ear.waitForFinished(3000);
    const std::vector<float> output = readFloats(heard);
    ASSERT_GT(output.size(), size_t(captureRate)) << "the monitor recorded";
    EXPECT_GT(fundamentalOverQuiet(output), 100.0) << "the take plays back with the vowel's fundamental";

    // Closing would ask about the unsaved take; this run ends here.
    program.kill();
    program.waitForFinished(10000);
}

} // namespace ProgramEndToEndTest_detail
