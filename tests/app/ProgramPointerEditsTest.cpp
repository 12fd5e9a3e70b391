// The mouse and the edits of the real program, driven only through the X server (the real
// pointer and keyboard of the test display, xdotool) and checked through what it shows and what
// its panes tell of themselves (the program's state, read over the accessibility bus): the
// shared vibrato signal (an unvoiced gap at 4.75 .. 5.25 s), once opened from the command line and
// once sung into the microphone as a take. In each:
// - a plain drag in the spectrogram and one in the time ruler's waveform select what they crossed
//   (the ruler shows the band, Edit > Set Selection the times in its fields), and under
//   the selection the spectrogram still shows the harmonics and the pitch line;
// - a click in the spectrogram places the cursor there (in both panes and in the dialog);
// - Edit > Cut of a selection over the gap removes the gap from both panes, Undo brings it back
//   where it was, Redo removes it again, Normalize makes the waveform taller and the spectrogram
//   brighter;
// - during playback the playhead (the panes' "playhead" facts, read as the frames come) moves
//   across both panes as fast as the sound plays, and in a spectrogram zoomed in to less than the
//   signal the view follows it.
// The program records from and plays to null devices of its own on the test sound server, so that
// no other test's sound reaches its take. Screenshots of each step are kept in the run's folder
// (and in LUMAREL_SCREENSHOT_DIR when set).
#include "DocumentHistory.h"
#include "ProgramPanesPixels.h"
#include "AlignmentPixels.h"
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "ShownSelection.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ProgramPointerEditsTest_detail {

constexpr double gapStart = 4.75; // s, in the vibrato signal's own time
constexpr double gapEnd = 5.25;

using ShownSelection = ::ShownSelection::Times;

class PointerEdits
{
public:
    enum class Document { opened, take };

    explicit PointerEdits(Document kind) : kind(kind), run(kind == Document::opened ? "pointer-opened" : "pointer-take")
    {
        // A reader that gives up keeps the picture it gave up on.
        run.state().onFailure = [this](const QString& reason) { shoot(reason + QStringLiteral("-failed")); };
    }

    // ---- the program on the display ----

    QImage shoot(const QString& name)
    {
        const QImage shot = x.grab(window);
        shot.save(run.root() + QStringLiteral("/") + name + QStringLiteral(".png"));
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            shot.save(dir + QStringLiteral("/") + prefix() + name + QStringLiteral(".png"));
        return shot;
    }
    QString prefix() const { return kind == Document::opened ? QStringLiteral("opened-") : QStringLiteral("take-"); }

    /// The document the program shows (the only one), else null.
    static const ProgramState::Document* documentOf(const ProgramState::Snapshot& s)
    {
        return s.documents.size() == 1 ? &s.documents.front() : nullptr;
    }

    /// The picture once the step's effect reached the program (`changed` holds for the document's
    /// facts) and the program has settled (its analysis done, every frame it asked for drawn);
    /// kept as `name`.png, and in `kept`. A step whose effect never comes fails at once with what
    /// the program said (failure()).
    template <typename Changed>
    ProgramPanesPixels settledAfter(const QString& name, Changed changed, QImage* kept = nullptr)
    {
        failed.clear();
        ProgramState& state = run.state();
        if (!state.waitFor(
                [&](const ProgramState::Snapshot& s) {
                    const ProgramState::Document* d = documentOf(s);
                    return d != nullptr && changed(*d);
                },
                30000, name)) {
            failed = name.toStdString() + ": the step's effect never reached the program: " + state.report();
        } else if (!state.settle(60000)) {
            failed = name.toStdString() + ": the program did not settle: " + state.report();
        }
        const QImage shot = x.grab(window);
        shot.save(run.root() + QStringLiteral("/") + name + QStringLiteral(".png"));
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            shot.save(dir + QStringLiteral("/") + prefix() + name + QStringLiteral(".png"));
        if (kept != nullptr)
            *kept = shot;
        return ProgramPanesPixels(shot, spectrogramColumns());
    }
    /// settledAfter with no effect to wait for.
    ProgramPanesPixels settled(const QString& name, QImage* kept = nullptr)
    {
        return settledAfter(name, [](const ProgramState::Document&) { return true; }, kept);
    }
    /// Why the last settledAfter failed; empty when it did not.
    const std::string& failure() const { return failed; }

    /// The three panes' alignment in a settled picture: where the panes lie and their time axes
    /// as the program's state of that moment gives them.
    AlignmentPixels alignment(const QImage& shot)
    {
        const ProgramState::Document* d = documentOf(run.state().last());
        return AlignmentPixels(shot, d != nullptr ? AlignmentPixels::Layout::of(*d, origin) : AlignmentPixels::Layout());
    }

    /// The spectrogram pane's columns in the window's picture, as the program's state last gave them.
    ProgramPanesPixels::Span spectrogramColumns()
    {
        return ProgramPanesPixels::spectrogramColumnsOf(run.state().last(), origin);
    }

    /// The seconds the spectrogram shows across as the program's state last read it.
    double spectrogramSpan()
    {
        const ProgramState::Document* d = documentOf(run.state().last());
        const ProgramState::Pane* spectrogram = d != nullptr ? d->pane(QStringLiteral("Spectrogram")) : nullptr;
        return spectrogram != nullptr ? spectrogram->facts.number(QStringLiteral("time end")) -
                                            spectrogram->facts.number(QStringLiteral("time start"))
                                      : std::nan("");
    }

    /// A fact of the document as the program's state last read it (NaN without one).
    double documentNumber(const char* key)
    {
        const ProgramState::Document* d = documentOf(run.state().last());
        return d != nullptr ? d->facts.number(QString::fromLatin1(key)) : std::nan("");
    }

    /// A point of the main window's screenshot on the screen.
    QPoint screen(int px, int py) const { return origin + QPoint(px, py); }
    void parkPointer() { XdoTool::park(origin + QPoint(windowSize.width() + 100, windowSize.height() + 100)); }

    /// The focus in the main window. A key given right after the focus came back to the window
    /// can be lost: the callers give their keys again until the program's state shows their effect.
    void focusMain() { keys.focus(window); }
    /// `given` typed into the main window until the program plays the document (given again when
    /// a key was lost, at most three times).
    bool playUntilRunning(const QStringList& given)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            focusMain();
            XdoTool::keys(given);
            if (run.state().waitFor(
                    [](const ProgramState::Snapshot& s) {
                        const ProgramState::Document* d = documentOf(s);
                        return d != nullptr && d->facts.text(QStringLiteral("playback")) == QStringLiteral("running");
                    },
                    5000, QStringLiteral("playing")))
                return true;
        }
        return false;
    }
    /// An entry of the Edit menu by its mnemonic, typed once the menu is open (opened again when
    /// its key was lost).
    bool editMenu(const QString& mnemonic)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
            if (ProgramWalk::menuEntry(x, run, keys, window, "alt+e", {mnemonic}))
                return true;
        return false;
    }

    std::optional<xcb_window_t> waitForWindow(const QString& title, int ms = 10000)
    {
        std::optional<xcb_window_t> found;
        auto owns = [&](long pid) { return run.ownsPid(pid); };
        ProgramRun::waitUntil([&] { return (found = x.findViewable(title, owns)).has_value(); }, ms);
        return found;
    }

    /// Edit > Set Selection, its start and end fields read, closed again.
    ShownSelection shownSelection() { return ::ShownSelection::read(x, run, keys, window); }

    /// What the panes' facts told of the playback at one read: the clock then (seconds since the
    /// caller's timer started), the GPU window's frame count, the playheads of the time ruler and
    /// of the spectrogram (NaN: none) and the times at the spectrogram's edges.
    struct Playhead
    {
        double clock = 0.0;
        double frames = 0.0;
        double ruler = std::nan("");
        double spectrogram = std::nan("");
        double viewStart = std::nan("");
        double viewEnd = std::nan("");

        std::string report() const
        {
            std::ostringstream out;
            out << "at " << clock << " s of the clock, frame " << frames << ": playhead " << ruler
                << " s in the ruler, " << spectrogram << " s in the spectrogram, which shows " << viewStart << " to "
                << viewEnd << " s";
            return out.str();
        }
    };

    /// The playhead as the frames come: a read for each frame presented or playhead moved, from
    /// the first frame that shows it in both panes until the ruler's has moved on by `sound`
    /// seconds (or `limitMs` passed, which fails the read that was waiting). The first and the
    /// last read are kept as pictures, `name`-first.png and `name`-last.png.
    std::vector<Playhead> followPlayhead(const QElapsedTimer& clock, double sound, int limitMs, const QString& name)
    {
        std::vector<Playhead> reads;
        auto read = [&](const ProgramState::Snapshot& s) -> std::optional<Playhead> {
            const ProgramState::Document* d = documentOf(s);
            const ProgramState::Pane* ruler = d != nullptr ? d->pane(QStringLiteral("Time ruler")) : nullptr;
            const ProgramState::Pane* spectrogram = d != nullptr ? d->pane(QStringLiteral("Spectrogram")) : nullptr;
            if (ruler == nullptr || spectrogram == nullptr)
                return std::nullopt;
            Playhead p;
            p.clock = clock.nsecsElapsed() / 1e9;
            p.frames = s.frames();
            p.ruler = ruler->facts.number(QStringLiteral("playhead"));
            p.spectrogram = spectrogram->facts.number(QStringLiteral("playhead"));
            p.viewStart = spectrogram->facts.number(QStringLiteral("time start"));
            p.viewEnd = spectrogram->facts.number(QStringLiteral("time end"));
            return p;
        };
        auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const int left = int(std::max<qint64>(0, limitMs - waited.elapsed()));
            const bool next = run.state().waitFor(
                [&](const ProgramState::Snapshot& s) {
                    const std::optional<Playhead> p = read(s);
                    if (!p || (reads.empty() && (std::isnan(p->ruler) || std::isnan(p->spectrogram))))
                        return false;
                    if (!reads.empty() && p->frames == reads.back().frames && same(p->ruler, reads.back().ruler) &&
                        same(p->spectrogram, reads.back().spectrogram))
                        return false;
                    reads.push_back(*p);
                    return true;
                },
                left, name);
            if (!next)
                break;
            if (reads.size() == 1)
                shoot(name + QStringLiteral("-first"));
            if (!(reads.back().ruler < reads.front().ruler + sound))
                break;
        }
        if (!reads.empty())
            shoot(name + QStringLiteral("-last"));
        return reads;
    }

    // ---- the steps ----

    bool startOpened(const QString& path)
    {
        run.start({path}, true);
        return findWindow(QStringLiteral("vibrato.wav - Lumarel"));
    }

    bool startTake(const QString& signal, const PrivateSoundDevices& devices)
    {
        run.start({}, true);
        if (!findWindow(QStringLiteral("Lumarel")) ||
            !run.state().waitFor([&](const ProgramState::Snapshot& s) { return documentOf(s) != nullptr; }, 90000,
                                 QStringLiteral("new-recording")))
            return false;
        // The key given until the program's state shows its effect (a key lost on a loaded machine
        // is given again).
        auto pressUntil = [&](const QString& key, const std::function<bool(const ProgramState::Document&)>& done,
                              const QString& what, int ms) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                focusMain();
                XdoTool::keys({key});
                if (run.state().waitFor(
                        [&](const ProgramState::Snapshot& s) { return documentOf(s) != nullptr && done(*documentOf(s)); },
                        ms, what))
                    return true;
            }
            return false;
        };
        // The take runs once the new recording grows.
        if (!pressUntil(QStringLiteral("r"),
                        [](const ProgramState::Document& d) { return d.facts.number(QStringLiteral("duration")) > 0.0; },
                        QStringLiteral("take-started"), 10000))
            return false;
        // Seven and a half seconds of the signal: the gap and two seconds after it, then half a
        // second of silence, as long as the take has them.
        const auto recorded = [&](double seconds) {
            return run.state().waitFor(
                [&](const ProgramState::Snapshot& s) {
                    const ProgramState::Document* d = documentOf(s);
                    return d != nullptr && d->facts.number(QStringLiteral("duration")) >= seconds;
                },
                int(seconds * 1000) + 30000, QStringLiteral("take-length"));
        };
        if (!recorded(0.0))
            return false;
        const double from = documentOf(run.state().last())->facts.number(QStringLiteral("duration"));
        QProcess singer;
        singer.start(QStringLiteral("paplay"), {QStringLiteral("-d"), devices.feed, signal});
        if (!singer.waitForStarted(5000))
            return false;
        const bool sung = recorded(from + 7.5);
        singer.kill();
        singer.waitForFinished(3000);
        if (!sung || !recorded(documentOf(run.state().last())->facts.number(QStringLiteral("duration")) + 0.5))
            return false;
        // The take ends as the document's history takes it as one edit (the stop's save of the take
        // can take a while on a loaded machine).
        if (!pressUntil(QStringLiteral("shift+space"),
                        [](const ProgramState::Document& d) {
                            return DocumentHistory::names(d.facts.text(QStringLiteral("undo")), QStringLiteral("Record take"));
                        },
                        QStringLiteral("take-ended"), 30000))
            return false;
        // A take ends where the live window stood: on a loaded machine the stop comes late, the
        // take outgrows the spectrogram's window and the ruler shows that window as a frame, in
        // which a press moves the window instead of selecting. Show the whole take first, as a
        // singer does before editing it.
        focusMain();
        return XdoTool::keys({QStringLiteral("4")});
    }

    bool findWindow(const QString& title)
    {
        const std::optional<xcb_window_t> found = waitForWindow(title, 90000);
        if (!found)
            return false;
        window = *found;
        const std::optional<QRect> rect = x.rectOf(window);
        if (!rect)
            return false;
        origin = rect->topLeft();
        windowSize = rect->size();
        return true;
    }

    Document kind;
    ProgramRun run;
    std::string failed;
    X11Windows x;
    X11Keys keys;
    xcb_window_t window = 0;
    QPoint origin;
    QSize windowSize;
};

/// How a region of two screenshots differs: the share of its pixels whose colour changed
/// noticeably, and how much brighter (sum of the channels) it became on average.
struct Brightening
{
    double changedShare = 0.0;
    double meanIncrease = 0.0;
};

Brightening brightening(const QImage& before, const QImage& after, const QRect& area)
{
    Brightening result;
    const QRect inside = area.intersected(before.rect()).intersected(after.rect());
    if (inside.isEmpty())
        return result;
    long changed = 0;
    double sum = 0.0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            const int delta = (qRed(b) + qGreen(b) + qBlue(b)) - (qRed(a) + qGreen(a) + qBlue(a));
            sum += delta;
            changed += std::abs(qRed(b) - qRed(a)) + std::abs(qGreen(b) - qGreen(a)) + std::abs(qBlue(b) - qBlue(a)) > 60 ? 1 : 0;
        }
    const double pixels = double(inside.width()) * inside.height();
    result.changedShare = changed / pixels;
    result.meanIncrease = sum / pixels;
    return result;
}

/// Seconds per pixel of a pane from its picture: the signal starts in the column `content.first`,
/// its gap 4.75 s later.
double pixelsPerSecond(ProgramPanesPixels::Span content, ProgramPanesPixels::Span gap)
{
    return (gap.first - content.first) / gapStart;
}

/// The playhead moved by `moved` seconds of sound in `elapsed` seconds of the clock. On a starved
/// machine the sound server's buffer runs dry and the sound plays slower than the clock, never
/// faster; the playhead follows the sound. So: it moves at least at a quarter of the clock's pace,
/// and never ahead of it by more than a frame drawn late at one end of the series (seen: half a
/// second under a load of five runnable threads per core).
void expectPlayedWithin(double moved, double elapsed, const std::string& what)
{
    EXPECT_GE(moved, 0.25 * elapsed - 0.12) << "the playhead moves with the sound; " << what;
    EXPECT_LE(moved, 1.15 * elapsed + 0.7) << "the playhead is never ahead of the sound; " << what;
}

void runPointerAndEdits(PointerEdits::Document kind)
{
    X11Windows display;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(display);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "null devices on the test sound server";

    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    const QString signal = signalFolder + QStringLiteral("/vibrato.wav");

    PointerEdits p(kind);
    const bool opened = kind == PointerEdits::Document::opened;
    ASSERT_TRUE(opened ? p.startOpened(signal) : p.startTake(signal, devices)) << p.run.diagnostics();
    p.parkPointer();

    // The signal with its gap in both panes.
    ASSERT_TRUE(p.run.stateBusStarted()) << "the private bus the program's state is read on";
    QImage shownShot;
    const ProgramPanesPixels shown = p.settled(QStringLiteral("0-shown"), &shownShot);
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    ASSERT_TRUE(shown.showsGap()) << shown.report() << "\n" << p.run.diagnostics();
    const double duration = p.documentNumber("duration");
    // Spectrogram, pitch line and waveform show the gap at one time on their own axes (an opened
    // file's gap also where the signal has it; a take's starts when the singer did).
    const AlignmentPixels shownAlignment = p.alignment(shownShot);
    EXPECT_TRUE(shownAlignment.agree()) << shownAlignment.report();
    if (opened) {
        EXPECT_TRUE(shownAlignment.agreeWithTruth()) << shownAlignment.report();
    }
    const double rulerScale = pixelsPerSecond(shown.rulerContent(), shown.rulerGap());
    const double spectrogramScale = pixelsPerSecond(shown.spectrogramContent(), shown.spectrogramGap());
    ASSERT_GT(rulerScale, 10.0) << shown.report();
    ASSERT_GT(spectrogramScale, 10.0) << shown.report();
    // A time of the opened file at a column (the file's first frame is the first column drawn).
    auto rulerTime = [&](int column) { return (column - shown.rulerContent().first) / rulerScale; };
    auto spectrogramTime = [&](int column) { return (column - shown.spectrogramContent().first) / spectrogramScale; };
    const int pressRow = shown.spectrogramRow() + 40; // the dark rows under the harmonic band

    // 1. A plain drag in the spectrogram over the gap selects what it crossed.
    const QPoint specFrom(shown.spectrogramGap().first - 60, pressRow);
    const QPoint specTo(shown.spectrogramGap().end + 60, pressRow);
    ASSERT_TRUE(XdoTool::drag(p.screen(specFrom.x(), specFrom.y()), p.screen(specTo.x(), specTo.y())));
    p.parkPointer();
    const ProgramPanesPixels specSelected = p.settledAfter(QStringLiteral("1-spectrogram-drag"), [](const ProgramState::Document& d) {
        return d.facts.span(QStringLiteral("selection")).has_value();
    });
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    const ProgramPanesPixels::Span band = specSelected.rulerSelection();
    ASSERT_GT(band.length(), 20) << "the ruler shows the selection: " << specSelected.report() << "\n"
                                 << "before the drag: " << shown.report() << "\n" << p.run.diagnostics();
    ShownSelection selection = p.shownSelection();
    ASSERT_FALSE(std::isnan(selection.start) || std::isnan(selection.end)) << "Edit > Set Selection shows it";
    const double dragged = (specTo.x() - specFrom.x()) / spectrogramScale;
    EXPECT_NEAR(selection.end - selection.start, dragged, 0.1 + 0.08 * dragged) << "the dragged length";
    EXPECT_NEAR((band.end - band.first) / rulerScale, selection.end - selection.start, 0.1)
        << "the ruler's band is the selection: " << specSelected.report();
    if (opened) {
        EXPECT_NEAR(selection.start, spectrogramTime(specFrom.x()), 0.1 + 0.05 * selection.start);
        EXPECT_NEAR(selection.end, spectrogramTime(specTo.x()), 0.1 + 0.05 * selection.end);
        EXPECT_NEAR(selection.start, rulerTime(band.first), 0.1);
    }
    // Under the selection the spectrogram keeps what it shows: the voice on both sides of the gap
    // shows its harmonic band and the pitch line over the selected background, as beside it.
    const ProgramPanesPixels::Span voiced[2] = {{specFrom.x() + 6, shown.spectrogramGap().first - 6},
                                                {shown.spectrogramGap().end + 6, specTo.x() - 6}};
    const ProgramPanesPixels under = p.settled(QStringLiteral("1-spectrogram-selection"));
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    for (const ProgramPanesPixels::Span& part : voiced) {
        const ProgramPanesPixels::Columns c = under.spectrogramColumns(part);
        const std::string where = "selected columns " + std::to_string(part.first) + ".." + std::to_string(part.end) +
                                  ": " + under.report();
        ASSERT_GT(c.count, 20) << where;
        EXPECT_GE(c.selected, c.count * 8 / 10) << "the selected background under the band; " << where;
        EXPECT_GE(c.strong, c.count * 9 / 10) << "the harmonic band under the selection; " << where;
        EXPECT_GE(c.pitchLine, c.count * 8 / 10) << "the pitch line under the selection; " << where;
    }

    // 2. A click in the spectrogram places the cursor there and leaves no selection.
    const int clickColumn = shown.spectrogramContent().first + (shown.spectrogramGap().first - shown.spectrogramContent().first) / 3;
    ASSERT_TRUE(XdoTool::click(p.screen(clickColumn, pressRow)));
    p.parkPointer();
    const ProgramPanesPixels clicked = p.settledAfter(QStringLiteral("2-click"), [](const ProgramState::Document& d) {
        return !d.facts.span(QStringLiteral("selection")).has_value();
    });
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    EXPECT_LE(std::abs(clicked.spectrogramCursor() - clickColumn), 3) << clicked.report();
    EXPECT_LT(clicked.rulerSelection().length(), 3) << clicked.report();
    ASSERT_GE(clicked.rulerCursor(), shown.rulerContent().first) << clicked.report();
    EXPECT_LT(clicked.rulerCursor(), shown.rulerGap().first) << "the ruler's cursor before the gap too: " << clicked.report();
    selection = p.shownSelection();
    if (opened) {
        // The dialog shows the cursor's time, which the ruler shows at its column.
        EXPECT_NEAR(selection.start, spectrogramTime(clickColumn), 0.1 + 0.05 * selection.start);
        EXPECT_NEAR(selection.start, rulerTime(clicked.rulerCursor()), 0.05 + 0.02 * selection.start) << clicked.report();
    }

    // 3. A plain drag along the middle of the ruler's waveform selects what it crossed.
    const int rulerRow = (shown.rulerBandTop() + shown.rulerBandBottom()) / 2;
    const QPoint rulerFrom(shown.rulerGap().first - 40, rulerRow);
    const QPoint rulerTo(shown.rulerGap().end + 40, rulerRow);
    ASSERT_TRUE(XdoTool::drag(p.screen(rulerFrom.x(), rulerFrom.y()), p.screen(rulerTo.x(), rulerTo.y())));
    p.parkPointer();
    const ProgramPanesPixels rulerSelected = p.settledAfter(QStringLiteral("3-ruler-drag"), [](const ProgramState::Document& d) {
        return d.facts.span(QStringLiteral("selection")).has_value();
    });
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    EXPECT_NEAR(rulerSelected.rulerSelection().first, rulerFrom.x(), 3) << rulerSelected.report();
    EXPECT_NEAR(rulerSelected.rulerSelection().end, rulerTo.x(), 3) << rulerSelected.report();
    EXPECT_TRUE(rulerSelected.showsGap()) << "the drag moved no window: " << rulerSelected.report();
    EXPECT_NEAR(rulerSelected.spectrogramGap().first, shown.spectrogramGap().first, 3) << rulerSelected.report();
    selection = p.shownSelection();
    ASSERT_FALSE(std::isnan(selection.start) || std::isnan(selection.end));
    EXPECT_NEAR(selection.end - selection.start, (rulerTo.x() - rulerFrom.x()) / rulerScale, 0.05 + 0.03 * (selection.end - selection.start));
    if (opened) {
        EXPECT_NEAR(selection.start, rulerTime(rulerFrom.x()), 0.05 + 0.02 * selection.start);
        EXPECT_NEAR(selection.end, rulerTime(rulerTo.x()), 0.05 + 0.02 * selection.end);
        EXPECT_LT(selection.start, gapStart);
        EXPECT_GT(selection.end, gapEnd);
    }

    // 4. Cut: the gap is gone from both panes, the signal ends earlier in the spectrogram.
    ASSERT_TRUE(p.editMenu(QStringLiteral("t")));
    p.parkPointer();
    const ProgramPanesPixels cut = p.settledAfter(QStringLiteral("4-cut"), [&](const ProgramState::Document& d) {
        return d.facts.number(QStringLiteral("duration")) < duration - 0.1;
    });
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    EXPECT_TRUE(cut.showsNoGap()) << cut.report() << "\n" << p.run.diagnostics();
    const double removed = selection.end - selection.start;
    EXPECT_NEAR(cut.spectrogramContent().end, shown.spectrogramContent().end - removed * spectrogramScale, 6 + 0.05 * removed * spectrogramScale)
        << cut.report();

    // 5. Undo: the gap is back where it was.
    ASSERT_TRUE(p.editMenu(QStringLiteral("u")));
    p.parkPointer();
    QImage undoneShot;
    const ProgramPanesPixels undone = p.settledAfter(QStringLiteral("5-undo"), [&](const ProgramState::Document& d) {
        return std::abs(d.facts.number(QStringLiteral("duration")) - duration) < 1e-3;
    }, &undoneShot);
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    EXPECT_TRUE(undone.showsGap()) << undone.report();
    EXPECT_NEAR(undone.spectrogramGap().first, shown.spectrogramGap().first, 3) << undone.report();
    EXPECT_NEAR(undone.rulerGap().first, shown.rulerGap().first, 3) << undone.report();
    EXPECT_NEAR(undone.spectrogramContent().end, shown.spectrogramContent().end, 3) << undone.report();
    // The three panes agree again (read without the selection's tint, which widens the dark noise
    // of the spectrogram's gap by a column or two).
    ASSERT_TRUE(p.editMenu(QStringLiteral("i")));
    p.parkPointer();
    p.settledAfter(QStringLiteral("5-undo-unselected"), [](const ProgramState::Document& d) {
        return !d.facts.span(QStringLiteral("selection")).has_value();
    }, &undoneShot);
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    const AlignmentPixels undoneAlignment = p.alignment(undoneShot);
    EXPECT_TRUE(undoneAlignment.agree()) << undoneAlignment.report();
    if (opened) {
        EXPECT_TRUE(undoneAlignment.agreeWithTruth()) << undoneAlignment.report();
    }

    // 6. Redo: gone again.
    ASSERT_TRUE(p.editMenu(QStringLiteral("r")));
    p.parkPointer();
    QImage redoneShot;
    const ProgramPanesPixels redone = p.settledAfter(QStringLiteral("6-redo"), [&](const ProgramState::Document& d) {
        return d.facts.number(QStringLiteral("duration")) < duration - 0.1;
    }, &redoneShot);
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    EXPECT_TRUE(redone.showsNoGap()) << redone.report();
    EXPECT_NEAR(redone.spectrogramContent().end, cut.spectrogramContent().end, 3) << redone.report();

    // 7. Normalize (to full scale; the signal peaks lower) and Reset Selection: a taller waveform,
    // a brighter spectrogram.
    std::optional<xcb_window_t> normalize;
    for (int attempt = 0; attempt < 3 && !normalize; ++attempt) {
        p.editMenu(QStringLiteral("n"));
        normalize = p.waitForWindow(QStringLiteral("Normalize"));
    }
    ASSERT_TRUE(normalize.has_value()) << "Edit > Normalize Volume shows its dialog";
    p.keys.focus(*normalize);
    XdoTool::keys({QStringLiteral("Return")});
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !p.x.findViewable(QStringLiteral("Normalize"), [&](long pid) {
                                                     return p.run.ownsPid(pid);
                                                 }).has_value(); },
                                      10000));
    ASSERT_TRUE(p.editMenu(QStringLiteral("i")));
    p.parkPointer();
    // The spectrogram's signal: its columns, from well above the band down to the ruler.
    const QRect spectrogramArea(QPoint(redone.spectrogramContent().first, std::max(0, redone.spectrogramRow() - 250)),
                                QPoint(redone.spectrogramContent().end - 1, redone.rulerBandTop() - 40));
    QImage normalizedShot;
    // The normalisation ran before its dialog went; Reset Selection is the step's last effect.
    const ProgramPanesPixels normalized = p.settledAfter(QStringLiteral("7-normalize"), [](const ProgramState::Document& d) {
        return !d.facts.span(QStringLiteral("selection")).has_value();
    }, &normalizedShot);
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    EXPECT_GE(normalized.rulerBandHeight(), redone.rulerBandHeight() + 4) << normalized.report() << "\n" << redone.report();
    const Brightening change = brightening(redoneShot, normalizedShot, spectrogramArea);
    EXPECT_GT(change.changedShare, 0.03) << "the spectrogram is drawn again";
    EXPECT_GT(change.meanIncrease, 0.0) << "and brighter";

    // 8. Playback from the start: the playhead moves across both panes as the sound plays, read
    // from the panes' facts as the frames come, over a second and a half of the sound.
    ASSERT_TRUE(p.playUntilRunning({QStringLiteral("Home"), QStringLiteral("space")})) << p.run.state().report();
    QElapsedTimer played;
    played.start();
    const std::vector<PointerEdits::Playhead> frames = p.followPlayhead(played, 1.5, 30000, QStringLiteral("8-playing"));
    XdoTool::keys({QStringLiteral("space")});
    ASSERT_GE(frames.size(), 2u) << "the playhead in both panes as the sound plays: " << p.run.state().report();
    ASSERT_GE(frames.back().ruler, frames.front().ruler + 1.5) << frames.back().report();
    // The playhead never goes back, and both panes show it at one time: the spectrogram's lines
    // take the position a frame after the ruler has it, so the two differ by at most what the
    // playhead moved since the read before. Against the clock only the whole series is compared:
    // on a loaded machine a frame can come half a second late, which one interval would read as a
    // slow playhead and the next as a fast one.
    for (size_t i = 0; i < frames.size(); ++i) {
        const PointerEdits::Playhead& b = frames[i];
        ASSERT_FALSE(std::isnan(b.ruler) || std::isnan(b.spectrogram)) << "read " << i << ": " << b.report();
        const double step = i > 0 ? std::max(0.0, b.ruler - frames[i - 1].ruler) : 0.1;
        EXPECT_NEAR(b.spectrogram, b.ruler, step + 0.03)
            << "both panes show the playhead at one time, read " << i << ": " << b.report();
        if (i > 0) {
            const PointerEdits::Playhead& a = frames[i - 1];
            EXPECT_GE(b.ruler, a.ruler) << "the ruler's playhead never goes back, read " << i << ": " << a.report()
                                        << "\n" << b.report();
            EXPECT_GE(b.spectrogram, a.spectrogram) << "the spectrogram's playhead never goes back, read " << i << ": "
                                                    << a.report() << "\n" << b.report();
        }
    }
    {
        const double elapsed = frames.back().clock - frames.front().clock;
        const std::string series = frames.front().report() + "\n" + frames.back().report();
        expectPlayedWithin(frames.back().ruler - frames.front().ruler, elapsed,
                           "the ruler's playhead over the series: " + series);
        expectPlayedWithin(frames.back().spectrogram - frames.front().spectrogram, elapsed,
                           "the spectrogram's playhead over the series: " + series);
        // Played from the start: the playhead shows the time played.
        expectPlayedWithin(frames.back().ruler, frames.back().clock, "the playhead shows the played time: " + series);
    }

    // 9. Playback in a spectrogram zoomed in to less than the signal: the view follows the
    // playhead. Undo twice (the normalization and the cut) brings the gap back as a landmark.
    ASSERT_TRUE(p.editMenu(QStringLiteral("u")));
    p.parkPointer();
    p.settled(QStringLiteral("9-undo-normalize"));
    ASSERT_TRUE(p.editMenu(QStringLiteral("u")));
    p.parkPointer();
    const ProgramPanesPixels uncut = p.settledAfter(QStringLiteral("9-undo-cut"), [&](const ProgramState::Document& d) {
        return std::abs(d.facts.number(QStringLiteral("duration")) - duration) < 1e-3;
    });
    ASSERT_TRUE(p.failure().empty()) << p.failure();
    ASSERT_TRUE(uncut.showsGap()) << uncut.report();
    // Zoomed in far enough when the sound runs on past the pane's right edge, so the playhead
    // reaches the edge while the sound plays: the column after the spectrogram's last, where the
    // program's state puts the pane. A long take (a loaded machine stops it late) needs more wheel
    // steps.
    const ProgramState::Document* laidOut = PointerEdits::documentOf(p.run.state().last());
    const ProgramState::Pane* spectrogramPane = laidOut != nullptr ? laidOut->pane(QStringLiteral("Spectrogram")) : nullptr;
    ASSERT_NE(spectrogramPane, nullptr) << p.run.state().report();
    const int paneRight = spectrogramPane->rect.left() + spectrogramPane->rect.width() - p.origin.x();
    auto zoomedIn = [&](const ProgramPanesPixels& s) {
        return s.showsGap() && s.spectrogramGap().length() > shown.spectrogramGap().length() * 5 / 4 &&
               s.spectrogramContent().end >= paneRight - 4;
    };
    const QPoint wheelAt = p.screen(shown.spectrogramContent().first + 40, pressRow);
    ProgramPanesPixels zoomed = shown;
    for (int round = 0; round < 12 && !zoomedIn(zoomed); ++round) {
        QStringList wheel = XdoTool::moveTo(wheelAt, "0.2");
        for (int step = 0; step < (round == 0 ? 4 : 2); ++step)
            wheel << QStringLiteral("click") << QStringLiteral("4") << QStringLiteral("sleep") << QStringLiteral("0.3");
        const double shownSpan = p.spectrogramSpan();
        ASSERT_TRUE(XdoTool::run(wheel));
        p.parkPointer();
        zoomed = p.settledAfter(QStringLiteral("9-zoomed"), [&](const ProgramState::Document& d) {
            const ProgramState::Pane* spectrogram = d.pane(QStringLiteral("Spectrogram"));
            return spectrogram != nullptr && spectrogram->facts.number(QStringLiteral("time end")) -
                                                     spectrogram->facts.number(QStringLiteral("time start")) <
                                                 shownSpan - 1e-6;
        });
        ASSERT_TRUE(p.failure().empty()) << p.failure();
    }
    ASSERT_TRUE(zoomedIn(zoomed)) << "zoomed in until the sound runs past the pane's edge at " << paneRight << ": "
                                  << zoomed.report();
    const double zoomedScale = zoomed.spectrogramGap().length() / (gapEnd - gapStart);
    const int startColumn = zoomed.spectrogramGap().first - int(1.8 * zoomedScale);
    ASSERT_GT(startColumn, zoomed.spectrogramContent().first) << zoomed.report();
    ASSERT_TRUE(XdoTool::click(p.screen(startColumn, pressRow)));
    p.parkPointer();
    ASSERT_TRUE(p.playUntilRunning({QStringLiteral("space")})) << p.run.state().report();
    played.restart();
    // Three and a half seconds of the sound from the start column (which lasts about seven): the
    // playhead reaches the pane's edge on the way.
    const std::vector<PointerEdits::Playhead> followed =
        p.followPlayhead(played, 3.5, 30000, QStringLiteral("9-following"));
    XdoTool::keys({QStringLiteral("space")});
    ASSERT_GE(followed.size(), 2u) << "the playhead in both panes as the sound plays: " << p.run.state().report();
    ASSERT_GE(followed.back().ruler, followed.front().ruler + 3.5) << followed.back().report();
    // The playhead stays in the spectrogram's view and grows as the sound plays, and the view has
    // moved under it.
    for (size_t i = 0; i < followed.size(); ++i) {
        const PointerEdits::Playhead& b = followed[i];
        ASSERT_FALSE(std::isnan(b.spectrogram)) << "read " << i << ": " << b.report();
        EXPECT_TRUE(b.spectrogram >= b.viewStart && b.spectrogram < b.viewEnd)
            << "the playhead stays in view, read " << i << ": " << b.report();
        if (i > 0) {
            EXPECT_GE(b.spectrogram, followed[i - 1].spectrogram)
                << "read " << i << ": " << followed[i - 1].report() << "\n" << b.report();
        }
    }
    {
        const std::string series = followed.front().report() + "\n" + followed.back().report();
        expectPlayedWithin(followed.back().spectrogram - followed.front().spectrogram,
                           followed.back().clock - followed.front().clock, "over the series: " + series);
        EXPECT_GT(followed.back().viewStart, followed.front().viewStart + 0.3)
            << "the view scrolled with the playback: " << series;
    }
}

TEST(ProgramPointerEdits, AnOpenedFile)
{
    runPointerAndEdits(PointerEdits::Document::opened);
}

TEST(ProgramPointerEdits, ATakeJustRecorded)
{
    runPointerAndEdits(PointerEdits::Document::take);
}

} // namespace ProgramPointerEditsTest_detail
