// The spectrogram, the pitch line and the waveform of the real program stay in step with time, as
// a user sees them: the shared vibrato signal's unvoiced gap lies at the same time on each pane's
// own time axis (AlignmentPixels), and the pitch line at its 220 Hz on the frequency scale. Driven
// only by X events on the test display with the headless sound server (48 kHz): files at 22.05,
// 44.1, 48 and 96 kHz named on the command line and opened through File > Open, three window
// sizes, View > Piano twice (a pane-width change), a wheel zoom over the frequency scale; and an
// MP3, an Ogg and an M4A made by ffmpeg from the signal show the same pitch line as the WAV.
//
// Each case is one program start (one test process with its own display). The screenshots are kept
// in the run's folder, and in $LUMAREL_SCREENSHOT_DIR when set.
#include "AlignmentPixels.h"
#include "ProgramDocumentsPixels.h"
#include "ProgramRun.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "common/MissingService.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ProgramAlignmentTest_detail {

constexpr double vowelFundamental = 220.0;

/// The shared vibrato signal and the files ffmpeg makes of it, in one folder per test process.
struct Signals
{
    QString folder = TestEnv::makeTempDir(QStringLiteral("alignment-signals"));
    QString error;

    QString path(const QString& name) const { return folder + QLatin1Char('/') + name; }

    bool make()
    {
        std::string why;
        if (SharedSignals::generateInto(folder, QStringLiteral("vibrato.wav"), why))
            return true;
        error = QString::fromStdString(why);
        return false;
    }

    /// vibrato.wav made into `name` by ffmpeg with `arguments` between input and output.
    bool convert(const QString& name, const QStringList& arguments)
    {
        if (QFile::exists(path(name)))
            return true;
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"),
                                                           QStringLiteral("error"), QStringLiteral("-i"),
                                                           path(QStringLiteral("vibrato.wav"))} +
                                                   arguments + QStringList{path(name)});
        if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0 || !QFile::exists(path(name))) {
            error = QStringLiteral("ffmpeg could not make ") + name + QStringLiteral(": ") +
                    QString::fromUtf8(ffmpeg.readAllStandardError());
            return false;
        }
        return true;
    }

    /// The signal as `name`: "vibrato-<rate>.wav" resampled, ".mp3", ".ogg", ".m4a" encoded; a
    /// name with "-opened" is a copy under another name (a second document of the same sound).
    bool file(const QString& name)
    {
        QString base = name;
        base.remove(QStringLiteral("-opened"));
        if (base != name)
            return file(base) && (QFile::exists(path(name)) || QFile::copy(path(base), path(name)));
        if (name == QStringLiteral("vibrato.wav"))
            return true;
        if (name.endsWith(QStringLiteral(".mp3")))
            return convert(name, {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                                  QStringLiteral("192k")});
        if (name.endsWith(QStringLiteral(".ogg")))
            return convert(name, {QStringLiteral("-c:a"), QStringLiteral("libvorbis"), QStringLiteral("-q:a"),
                                  QStringLiteral("6")});
        if (name.endsWith(QStringLiteral(".m4a")))
            return convert(name,
                           {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("192k")});
        const QString rate = name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0);
        return convert(name, {QStringLiteral("-ar"), rate});
    }
};

/// One program start on the test display, driven by X events.
class Program
{
public:
    explicit Program(const QString& hint) : m_run(hint), m_name(hint) {}

    bool start(const QString& file)
    {
        m_run.start({file}, true);
        auto owns = [&](long pid) { return m_run.ownsPid(pid); };
        std::optional<xcb_window_t> found;
        ProgramRun::waitUntil([&] { return (found = m_x.findViewable(QStringLiteral("Lumarel"), owns)).has_value(); },
                              90000);
        if (!found)
            return false;
        m_window = *found;
        return waitForTitle(QFileInfo(file).fileName());
    }

    std::string diagnostics() const { return m_run.diagnostics(); }

    /// What the window shows once the three gaps are drawn and the picture stands still (or as it
    /// is after 30 s). Saved as `name`.png.
    QImage settledShot(const QString& name)
    {
        parkPointer();
        QImage previous;
        QImage shot;
        ProgramRun::waitUntil(
            [&] {
                QThread::msleep(400);
                previous = shot;
                shot = m_x.grab(m_window);
                if (shot.isNull() || shot != previous)
                    return false;
                const AlignmentPixels pixels(shot);
                return pixels.spectrogramGap().found && pixels.pitchGap().found && pixels.waveformGap().found;
            },
            30000);
        shot.save(m_run.root() + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            shot.save(dir + QLatin1Char('/') + m_name + QLatin1Char('-') + name + QStringLiteral(".png"));
        return shot;
    }

    /// File > Open from the keyboard, the path typed into the dialog.
    bool openByDialog(const QString& file)
    {
        auto owns = [&](long pid) { return m_run.ownsPid(pid); };
        std::optional<xcb_window_t> dialog;
        for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
            m_keys.focus(m_window);
            m_keys.press(m_window, QStringLiteral("Escape"));
            m_keys.press(m_window, QStringLiteral("alt+f"));
            // The entry's key reaches the menu only once the menu is open.
            if (!ProgramRun::waitUntil([&] { return popupShown(); }, 10000))
                continue;
            m_keys.press(m_window, QStringLiteral("o"));
            ProgramRun::waitUntil(
                [&] {
                    return (dialog = m_x.findViewable(QStringLiteral("Open Audio or Video File"), owns)).has_value();
                },
                10000);
        }
        if (!dialog)
            return false;
        m_keys.focus(*dialog);
        m_keys.press(*dialog, QStringLiteral("ctrl+a"));
        m_keys.type(*dialog, file);
        m_keys.press(*dialog, QStringLiteral("Return"));
        return waitForTitle(QFileInfo(file).fileName());
    }

    /// View > Piano from the keyboard.
    bool togglePiano()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_keys.focus(m_window);
            m_keys.press(m_window, QStringLiteral("Escape"));
            m_keys.press(m_window, QStringLiteral("alt+v"));
            if (!ProgramRun::waitUntil([&] { return popupShown(); }, 10000))
                continue;
            m_keys.press(m_window, QStringLiteral("p"));
            return ProgramRun::waitUntil([&] { return !popupShown(); }, 10000);
        }
        return false;
    }

    /// Three wheel steps up over the frequency scale at `y`, left of the spectrogram pane.
    void zoomFrequencyAt(int x, int y)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_window), QString::number(x),
                 QString::number(y)});
        for (int i = 0; i < 3; ++i) {
            xdotool({QStringLiteral("click"), QStringLiteral("4")});
            QThread::msleep(200);
        }
    }

    /// The window resized as a window manager would.
    void resize(int width, int height) { m_geometry.resize(m_window, width, height); }

private:
    bool waitForTitle(const QString& fileName)
    {
        return ProgramRun::waitUntil([&] { return m_x.titleOf(m_window).startsWith(fileName); }, 60000);
    }

    /// Whether another window of the program than the main window is mapped (an open menu).
    bool popupShown()
    {
        const long pid = m_x.pidOf(m_window);
        xcb_connection_t* c = m_connection.get();
        for (xcb_window_t w : m_x.topLevels()) {
            if (w == m_window || m_x.pidOf(w) != pid)
                continue;
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
            const bool viewable = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            if (viewable)
                return true;
        }
        return false;
    }

    void parkPointer()
    {
        // Outside the panes: the window's top-left corner, on the menu bar's empty left edge.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_window), QStringLiteral("1"),
                 QStringLiteral("1")});
    }

    static void xdotool(const QStringList& arguments)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), arguments);
        p.waitForFinished(10000);
    }

    struct Disconnect
    {
        void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
    };

    ProgramRun m_run;
    QString m_name;
    X11Windows m_x; // first: it points DISPLAY at the test's own display
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection{xcb_connect(nullptr, nullptr)};
    X11Keys m_keys;
    ProgramDocumentsPixels m_geometry;
    xcb_window_t m_window = 0;
};

/// The three gaps agree with each other and with the signal, and the pitch line reads 220 Hz.
void expectAligned(const QImage& shot, const std::string& when)
{
    ASSERT_FALSE(shot.isNull()) << when;
    const AlignmentPixels pixels(shot);
    EXPECT_TRUE(pixels.agreeWithTruth()) << when << ": " << pixels.report();
    EXPECT_NEAR(pixels.pitchHz() / vowelFundamental, 1.0, 0.03) << when << ": " << pixels.report();
}

/// Two pitch lines of the same sound: over the voiced columns of `shot`, the other's line at the
/// same time (through each pane's own time axis) lies within two rows.
void expectSamePitchLine(const QImage& shot, const QImage& reference, const std::string& when)
{
    const AlignmentPixels a(shot);
    const AlignmentPixels b(reference);
    ASSERT_TRUE(a.spectrogramAxis().found && b.spectrogramAxis().found) << when;
    int compared = 0;
    int close = 0;
    for (int i = 0; i < int(a.pitchRows().size()); ++i) {
        const double row = a.pitchRows()[std::size_t(i)];
        if (row < 0.0)
            continue;
        const double x = a.spectrogramPane().left() + i;
        const int j = int(std::lround(b.spectrogramAxis().pixelAt(a.spectrogramAxis().valueAt(x)))) -
                      b.spectrogramPane().left();
        if (j < 0 || j >= int(b.pitchRows().size()) || b.pitchRows()[std::size_t(j)] < 0.0)
            continue;
        ++compared;
        close += std::abs(row - b.pitchRows()[std::size_t(j)]) <= 2.0 ? 1 : 0;
    }
    EXPECT_GE(compared, int(a.pitchRows().size()) * 8 / 10) << when << ": " << a.report();
    EXPECT_GE(close, compared * 95 / 100) << when << ": " << close << " of " << compared << " columns within 2 rows";
    EXPECT_NEAR(a.pitchHz() / b.pitchHz(), 1.0, 0.01) << when;
}

struct Case
{
    const char* name;
    const char* commandLine;
    bool sizes;
    bool piano;
    bool zoom;
    std::vector<const char*> opened;
    /// Compressed: the pitch lines are compared with the WAV's (opened as "vibrato.wav").
    bool compareWithWav;
};

/// The case's name in the test's name (rather than its bytes).
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramAlignment : public ::testing::TestWithParam<Case>
{
};

TEST_P(ProgramAlignment, TheThreePanesShowTheGapAtTheSameTime)
{
    const Case& c = GetParam();
    X11Windows probe;
    if (!probe.available())
        SKIP_OR_FAIL_WITHOUT(MissingService::display) << "no test display (DISPLAY unset or not reachable)";
    Signals sounds;
    if (!sounds.make()) {
        // A CI run must not pass without the alignment having been tried.
        if (qEnvironmentVariable("CI") == QStringLiteral("true"))
            FAIL() << sounds.error.toStdString();
        GTEST_SKIP() << sounds.error.toStdString();
    }
    std::vector<QString> files{QString::fromLatin1(c.commandLine)};
    for (const char* name : c.opened)
        files.push_back(QString::fromLatin1(name));
    for (const QString& name : files)
        ASSERT_TRUE(sounds.file(name)) << sounds.error.toStdString();

    Program program(QStringLiteral("alignment-") + QString::fromLatin1(c.name));
    ASSERT_TRUE(program.start(sounds.path(QString::fromLatin1(c.commandLine)))) << program.diagnostics();
    const std::string first = std::string(c.commandLine) + " from the command line";
    const QImage opened = program.settledShot(QStringLiteral("command-line"));
    expectAligned(opened, first);

    if (c.sizes) {
        for (const QSize size : {QSize(1000, 650), QSize(1300, 850), QSize(1600, 1000)}) {
            program.resize(size.width(), size.height());
            const QString name = QStringLiteral("size-%1x%2").arg(size.width()).arg(size.height());
            expectAligned(program.settledShot(name), first + ", window " + name.toStdString());
        }
    }
    if (c.piano) {
        ASSERT_TRUE(program.togglePiano()) << "View > Piano";
        program.settledShot(QStringLiteral("piano-once"));
        ASSERT_TRUE(program.togglePiano()) << "View > Piano";
        expectAligned(program.settledShot(QStringLiteral("piano-twice")), first + ", View > Piano twice");
    }
    if (c.zoom) {
        const AlignmentPixels before(program.settledShot(QStringLiteral("before-zoom")));
        ASSERT_TRUE(before.spectrogramAxis().found) << before.report();
        const QRect pane = before.spectrogramPane();
        program.zoomFrequencyAt(pane.left() - 25, pane.center().y());
        const QImage zoomed = program.settledShot(QStringLiteral("frequency-zoom"));
        expectAligned(zoomed, first + ", frequency zoom");
        const AlignmentPixels after(zoomed);
        EXPECT_NE(after.frequencyAxis().valueAt(pane.top()), before.frequencyAxis().valueAt(pane.top()))
            << "the wheel zoomed the frequency scale: " << after.report();
    }
    QImage wav;
    for (const char* name : c.opened) {
        const QString file = QString::fromLatin1(name);
        ASSERT_TRUE(program.openByDialog(sounds.path(file))) << name << "\n" << program.diagnostics();
        const QString shotName = QStringLiteral("opened-") + QFileInfo(file).fileName().replace(QLatin1Char('.'), QLatin1Char('-'));
        const QImage shot = program.settledShot(shotName);
        expectAligned(shot, std::string(name) + " through File > Open");
        if (file == QStringLiteral("vibrato.wav")) {
            wav = shot;
            if (c.compareWithWav)
                expectSamePitchLine(opened, wav, std::string(c.commandLine) + " against the WAV");
        } else if (c.compareWithWav && !wav.isNull()) {
            expectSamePitchLine(shot, wav, std::string(name) + " against the WAV");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    RatesAndFormats, ProgramAlignment,
    ::testing::Values(Case{"Wav22050", "vibrato-22050.wav", true, true, true, {"vibrato-96000-opened.wav"}, false},
                      Case{"Wav44100", "vibrato.wav", false, true, false, {"vibrato-22050-opened.wav"}, false},
                      Case{"Wav48000", "vibrato-48000.wav", false, false, true, {"vibrato-44100-opened.wav"}, false},
                      Case{"Wav96000", "vibrato-96000.wav", true, false, false, {"vibrato-48000-opened.wav"}, false},
                      Case{"Mp3", "vibrato.mp3", false, false, false, {"vibrato.wav", "vibrato.ogg", "vibrato.m4a"}, true},
                      Case{"Ogg", "vibrato.ogg", false, false, false, {"vibrato.wav", "vibrato.mp3"}, true},
                      Case{"M4a", "vibrato.m4a", false, false, false, {"vibrato.wav"}, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace ProgramAlignmentTest_detail
