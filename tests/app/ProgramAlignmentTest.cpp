// The spectrogram, the pitch line and the waveform of the real program stay in step with time, as
// a user sees them: the shared vibrato signal's unvoiced gap lies at the same time on each pane's
// own time axis (AlignmentPixels), and the pitch line at its 220 Hz on the frequency scale. Driven
// only by X events on the test display with the headless sound server (48 kHz): files at 22.05,
// 44.1, 48 and 96 kHz named on the command line and opened through File > Open, three window
// sizes, View > Piano twice (a pane-width change), a wheel zoom over the frequency scale; and an
// MP3 from the command line, then the WAV, an Ogg and an M4A through File > Open, all made by
// ffmpeg from the signal, show the same pitch line as the WAV.
//
// Where the panes lie and how their axes map the screen to seconds and hertz the program tells
// through its accessibility tree (ProgramState); the pictures are taken once it has settled (its
// analysis done, every frame it asked for drawn). Each case is one program start (one test
// process with its own display). The screenshots are kept in the run's folder, and in
// $LUMAREL_SCREENSHOT_DIR when set.
#include "AlignmentPixels.h"
#include "ProgramDocumentsPixels.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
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

/// What a settled window shows: its picture, the program's state then, and the panes' layout in
/// the picture.
struct Shown
{
    QImage shot;
    ProgramState::Snapshot state;
    AlignmentPixels::Layout layout;
    std::string failure; ///< what was missing, with what the program said; empty when all was there
};

/// One program start on the test display, driven by X events.
class Program
{
public:
    explicit Program(const QString& hint) : m_run(hint), m_name(hint)
    {
        // A reader that gives up keeps the picture it gave up on.
        m_run.state().onFailure = [this](const QString& reason) { keep(m_x.grab(m_window), reason + QStringLiteral("-failed")); };
    }

    bool start(const QString& file)
    {
        if (!m_run.stateBusStarted())
            return false;
        m_run.start({file}, true);
        auto owns = [&](long pid) { return m_run.ownsPid(pid); };
        std::optional<xcb_window_t> found;
        ProgramRun::waitUntil([&] { return (found = m_x.findViewable(QStringLiteral("Lumarel"), owns)).has_value(); },
                              90000);
        if (!found)
            return false;
        m_window = *found;
        m_document = QFileInfo(file).fileName();
        return waitForTitle(m_document);
    }

    std::string diagnostics() const { return m_run.diagnostics(); }
    ProgramState& state() { return m_run.state(); }

    /// The window once the document shown has its analysis done and every frame the program asked
    /// for is on the screen; its picture saved as `name`.png.
    Shown settled(const QString& name)
    {
        parkPointer();
        Shown shown;
        if (!state().settle(90000, m_document)) {
            shown.failure = "the program did not settle on " + m_document.toStdString() + ": " + state().report();
            return shown;
        }
        shown.state = state().last();
        shown.shot = m_x.grab(m_window);
        keep(shown.shot, name);
        const std::optional<QRect> frame = m_x.rectOf(m_window);
        const ProgramState::Document* document = shown.state.document(m_document);
        if (!frame || document == nullptr) {
            shown.failure = "no window or no document " + m_document.toStdString() + ": " + shown.state.describe();
            return shown;
        }
        shown.layout = AlignmentPixels::Layout::of(*document, frame->topLeft());
        if (!shown.layout.complete())
            shown.failure = shown.layout.problem + "\n" + shown.state.describe();
        return shown;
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
        if (!ProgramWalk::answerFileDialog(m_keys, m_run.accessible(), *dialog, file, false))
            return false;
        m_document = QFileInfo(file).fileName();
        return waitForTitle(m_document);
    }

    /// View > Piano from the keyboard; true once the keyboard beside the spectrogram came or went.
    bool togglePiano()
    {
        const bool shown = keyboardShown();
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_keys.focus(m_window);
            m_keys.press(m_window, QStringLiteral("Escape"));
            m_keys.press(m_window, QStringLiteral("alt+v"));
            if (!ProgramRun::waitUntil([&] { return popupShown(); }, 10000))
                continue;
            m_keys.press(m_window, QStringLiteral("p"));
            return state().waitFor(
                [&](const ProgramState::Snapshot& s) {
                    const ProgramState::Document* d = s.document(m_document);
                    return d != nullptr && (d->pane(QStringLiteral("Keyboard")) != nullptr) != shown;
                },
                20000, QStringLiteral("piano"));
        }
        return false;
    }

    /// Three wheel steps up at a point of the window; true once the frequency scale beside the
    /// spectrogram shows another range than `before`.
    bool zoomFrequencyAt(QPoint at, const AlignmentPixels::FrequencyAxis& before)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_window), QString::number(at.x()),
                 QString::number(at.y())});
        for (int i = 0; i < 3; ++i)
            xdotool({QStringLiteral("click"), QStringLiteral("4")});
        const std::optional<QRect> frame = m_x.rectOf(m_window);
        return frame && state().waitFor(
                            [&](const ProgramState::Snapshot& s) {
                                const ProgramState::Document* d = s.document(m_document);
                                if (d == nullptr)
                                    return false;
                                const AlignmentPixels::Layout l = AlignmentPixels::Layout::of(*d, frame->topLeft());
                                return l.frequencyAxis.found &&
                                       (l.frequencyAxis.high != before.high || l.frequencyAxis.low != before.low);
                            },
                            20000, QStringLiteral("frequency-zoom"));
    }

    /// The window resized as a window manager would; true once the GPU window's place follows.
    bool resize(int width, int height)
    {
        const std::optional<QRect> frame = m_x.rectOf(m_window);
        if (!frame)
            return false;
        if (frame->size() == QSize(width, height))
            return true;
        state().waitFor([](const ProgramState::Snapshot& s) { return s.found; }, 20000, QStringLiteral("panes"));
        const QSize panesBefore = state().last().rect.size();
        m_geometry.resize(m_window, width, height);
        return state().waitFor([&](const ProgramState::Snapshot& s) { return s.found && s.rect.size() != panesBefore; },
                               20000, QStringLiteral("resize"));
    }

private:
    bool waitForTitle(const QString& fileName)
    {
        return ProgramRun::waitUntil([&] { return m_x.titleOf(m_window).startsWith(fileName); }, 60000);
    }

    bool keyboardShown()
    {
        state().waitFor([](const ProgramState::Snapshot& s) { return s.found; }, 20000, QStringLiteral("panes"));
        const ProgramState::Document* d = state().last().document(m_document);
        return d != nullptr && d->pane(QStringLiteral("Keyboard")) != nullptr;
    }

    void keep(const QImage& shot, const QString& name)
    {
        shot.save(m_run.root() + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            shot.save(dir + QLatin1Char('/') + m_name + QLatin1Char('-') + name + QStringLiteral(".png"));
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
    QString m_document;
    X11Windows m_x; // first: it points DISPLAY at the test's own display
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection{xcb_connect(nullptr, nullptr)};
    X11Keys m_keys;
    ProgramDocumentsPixels m_geometry;
    xcb_window_t m_window = 0;
};

/// The three gaps agree with each other and with the signal, and the pitch line reads 220 Hz.
void expectAligned(const Shown& shown, const std::string& when)
{
    ASSERT_TRUE(shown.failure.empty()) << when << ": " << shown.failure;
    ASSERT_FALSE(shown.shot.isNull()) << when;
    const AlignmentPixels pixels(shown.shot, shown.layout);
    EXPECT_TRUE(pixels.agreeWithTruth()) << when << ": " << pixels.report();
    EXPECT_NEAR(pixels.pitchHz() / vowelFundamental, 1.0, 0.03) << when << ": " << pixels.report();
}

/// Two pitch lines of the same sound: over the voiced columns of `shown`, the other's line at the
/// same time (through each spectrogram's own time scale) lies within two rows.
void expectSamePitchLine(const Shown& shown, const Shown& reference, const std::string& when)
{
    ASSERT_TRUE(shown.failure.empty() && reference.failure.empty()) << when << ": " << shown.failure << reference.failure;
    const AlignmentPixels a(shown.shot, shown.layout);
    const AlignmentPixels b(reference.shot, reference.layout);
    int compared = 0;
    int close = 0;
    for (int i = 0; i < int(a.pitchRows().size()); ++i) {
        const double row = a.pitchRows()[std::size_t(i)];
        if (row < 0.0)
            continue;
        // The column's centre at its time, and the other pane's column at that time.
        const double x = a.spectrogramPane().left() + i + 0.5;
        const int j = int(std::floor(b.spectrogramAxis().coordinateOf(a.spectrogramAxis().timeAt(x)))) -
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
    SKIP_OR_FAIL_WITHOUT_DISPLAY(probe);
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
    const Shown opened = program.settled(QStringLiteral("command-line"));
    expectAligned(opened, first);
    if (HasFatalFailure())
        return;

    if (c.sizes) {
        for (const QSize size : {QSize(1000, 650), QSize(1300, 850), QSize(1600, 1000)}) {
            const QString name = QStringLiteral("size-%1x%2").arg(size.width()).arg(size.height());
            ASSERT_TRUE(program.resize(size.width(), size.height())) << name.toStdString() << ": " << program.state().report();
            expectAligned(program.settled(name), first + ", window " + name.toStdString());
        }
    }
    if (c.piano) {
        ASSERT_TRUE(program.togglePiano()) << "View > Piano: " << program.state().report();
        program.settled(QStringLiteral("piano-once"));
        ASSERT_TRUE(program.togglePiano()) << "View > Piano: " << program.state().report();
        expectAligned(program.settled(QStringLiteral("piano-twice")), first + ", View > Piano twice");
    }
    if (c.zoom) {
        const Shown before = program.settled(QStringLiteral("before-zoom"));
        ASSERT_TRUE(before.failure.empty()) << before.failure;
        // Over the frequency scale beside the spectrogram.
        ASSERT_TRUE(program.zoomFrequencyAt(before.layout.frequencyScale.center(), before.layout.frequencyAxis))
            << "the wheel zoomed the frequency scale: " << program.state().report();
        expectAligned(program.settled(QStringLiteral("frequency-zoom")), first + ", frequency zoom");
    }
    std::optional<Shown> wav;
    for (const char* name : c.opened) {
        const QString file = QString::fromLatin1(name);
        ASSERT_TRUE(program.openByDialog(sounds.path(file))) << name << "\n" << program.diagnostics();
        const QString shotName = QStringLiteral("opened-") + QFileInfo(file).fileName().replace(QLatin1Char('.'), QLatin1Char('-'));
        const Shown shown = program.settled(shotName);
        expectAligned(shown, std::string(name) + " through File > Open");
        if (file == QStringLiteral("vibrato.wav")) {
            wav = shown;
            if (c.compareWithWav)
                expectSamePitchLine(opened, *wav, std::string(c.commandLine) + " against the WAV");
        } else if (c.compareWithWav && wav) {
            expectSamePitchLine(shown, *wav, std::string(name) + " against the WAV");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    RatesAndFormats, ProgramAlignment,
    ::testing::Values(Case{"Wav22050", "vibrato-22050.wav", true, true, true, {"vibrato-96000-opened.wav"}, false},
                      Case{"Wav44100", "vibrato.wav", false, true, false, {"vibrato-22050-opened.wav"}, false},
                      Case{"Wav48000", "vibrato-48000.wav", false, false, true, {"vibrato-44100-opened.wav"}, false},
                      Case{"Wav96000", "vibrato-96000.wav", true, false, false, {"vibrato-48000-opened.wav"}, false},
                      // That MP3, Ogg and M4A decode to the WAV's pitch and timing the engine's
                      // own test shows; one start shows that the panes of each line up too.
                      Case{"Mp3", "vibrato.mp3", false, false, false, {"vibrato.wav", "vibrato.ogg", "vibrato.m4a"}, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace ProgramAlignmentTest_detail
