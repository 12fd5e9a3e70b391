// The program end to end, as a singer uses it: the real binary on the test display with the
// headless sound server. Record by its hotkey, sing into the microphone (a vibrato vowel played
// into the server's test microphone), stop, play it back and hear it on the output. Keys reach the
// program as the X server delivers them to its focused window.
//
// The screenshot of the main window with the recording is kept in the test's folder; with
// LUMAREL_SCREENSHOT_DIR set it is also written there as main-window.png (how docs/ gets it).
#include "ProgramRun.h"
#include "X11Windows.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace ProgramEndToEndTest_detail {

constexpr int captureRate = 48000;
constexpr double vowelFundamental = 220.0; // the vibrato vowel's centre, +-50 cents at 5.5 Hz

// Key presses into a window: the window gets the input focus (the program activates it), then the
// press and release of the key with that keysym.
class X11Keys
{
public:
    X11Keys() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~X11Keys() { xcb_disconnect(m_connection); }
    X11Keys(const X11Keys&) = delete;
    X11Keys& operator=(const X11Keys&) = delete;

    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    bool press(xcb_window_t window, uint32_t keysym)
    {
        const xcb_keycode_t code = keycodeOf(keysym);
        if (code == 0)
            return false;
        for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
            xcb_key_press_event_t event;
            std::memset(&event, 0, sizeof(event));
            event.response_type = type;
            event.detail = code;
            event.time = XCB_CURRENT_TIME;
            event.root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
            event.event = window;
            event.child = XCB_NONE;
            event.same_screen = 1;
            xcb_send_event(m_connection, false, window,
                           type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&event));
        }
        xcb_flush(m_connection);
        return true;
    }

private:
    xcb_keycode_t keycodeOf(uint32_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr);
        if (reply == nullptr)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        for (int code = 0; code < count && found == 0; ++code)
            if (syms[code * reply->keysyms_per_keycode] == keysym)
                found = xcb_keycode_t(setup->min_keycode + code);
        std::free(reply);
        return found;
    }

    xcb_connection_t* m_connection;
};

bool soundServerAnswers()
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return false;
    QProcess info;
    info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return info.waitForFinished(10000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

// Energy of `samples` at `frequency` (Goertzel), per sample.
double energyAt(const std::vector<float>& samples, double frequency)
{
    const double w = 2.0 * M_PI * frequency / captureRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (float x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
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
    auto pressUntil = [&](uint32_t keysym, const QString& logText) {
        const qsizetype before = run.log().count(logText);
        for (int attempt = 0; attempt < 3; ++attempt) {
            keys.focus(*window);
            QThread::msleep(1000);
            if (!keys.press(*window, keysym))
                return false;
            if (ProgramRun::waitUntil([&] { return run.log().count(logText) > before; }, 10000))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(pressUntil('r', QStringLiteral("Start recording"))) << "Record by its hotkey R\n" << run.diagnostics();

    // Five seconds of singing into the microphone.
    QProcess singer;
    singer.start(QStringLiteral("paplay"), {QStringLiteral("-d"), QStringLiteral("ci_feed"), signalFolder + QStringLiteral("/vibrato.wav")});
    ASSERT_TRUE(singer.waitForStarted(5000));
    QThread::msleep(5000);
    singer.kill();
    singer.waitForFinished(3000);
    QThread::msleep(500);
    ASSERT_TRUE(pressUntil('s', QStringLiteral("Stopping recording"))) << "Stop by its hotkey S\n" << run.diagnostics();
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
    ASSERT_TRUE(keys.press(*window, 0xff50)); // Home: back to the start of the take
    QThread::msleep(300);
    ASSERT_TRUE(keys.press(*window, ' '));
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
