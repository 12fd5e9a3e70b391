// The document view's splitters in the real program, dragged with real X input: the spectrum's
// width (to its limit), the timeline's height and the staff view's width change the panes and the
// layout settings, and the next start lays the panes out the same way.
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "XmlFind.h"
#include "platform/xml/XmlDocument.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ProgramSplittersTest_detail {

/// The layout settings the program saved (the options' own, not a profile's copy).
std::optional<XmlElement> savedLayout(const ProgramRun& run, XmlDocument& holder)
{
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    holder = XmlDocument::parse(file.readAll().toStdString());
    XmlElement layout = ProgramWalk::findElement(holder.root(), "WindowLayout");
    if (layout.isNull())
        return std::nullopt;
    return layout;
}

double attribute(const XmlElement& e, const char* name)
{
    return QString::fromStdString(e.findAttribute(name).value()).toDouble();
}

TEST(ProgramSplitters, DragsResizeThePanesWithinTheirLimitsAndTheNextStartKeepsThem)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "no xdotool";

    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("splitters"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString title = QStringLiteral("vibrato.wav - Lumarel");
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    const QPoint parked(1590, 990);
    QProcess* program = nullptr;
    // The program started and settled on the recording, its panes laid out and drawn.
    auto startSettled = [&](const QStringList& arguments) -> std::optional<xcb_window_t> {
        program = &run.start(arguments, true);
        std::optional<xcb_window_t> window;
        ProgramRun::waitUntil([&] { return (window = x.findViewable(title, owns)).has_value(); }, 90000);
        if (!window)
            return std::nullopt;
        XdoTool::park(parked);
        if (!state.settle(60000, QStringLiteral("vibrato.wav")))
            return std::nullopt;
        return window;
    };
    // Where the program lays a pane out now, on the screen.
    const auto paneRect = [&](const ProgramState::Snapshot& s, const char* kind) {
        const ProgramState::Document* d = s.document(QStringLiteral("vibrato.wav"));
        const ProgramState::Pane* pane = d != nullptr ? d->pane(QString::fromLatin1(kind)) : nullptr;
        return pane != nullptr ? pane->rect : QRect();
    };
    // A drag, then the program settled with the panes laid out anew (`moved` accepts the layout).
    const auto dragUntil = [&](QPoint from, QPoint to, const std::function<bool(const ProgramState::Snapshot&)>& moved,
                               const QString& what) {
        if (!XdoTool::drag(from, to))
            return false;
        XdoTool::park(parked);
        return state.waitFor(moved, 10000, what) && state.settle();
    };

    std::optional<xcb_window_t> window = startSettled({signalFolder + QStringLiteral("/vibrato.wav")});
    ASSERT_TRUE(window.has_value()) << state.report() << "\n" << run.diagnostics();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-start.png"));
    const QRect spectrogram = paneRect(state.last(), "Spectrogram");
    const QRect spectrum = paneRect(state.last(), "Spectrum");
    const QRect timeline = paneRect(state.last(), "Time ruler");
    const QRect staff = paneRect(state.last(), "Staff");
    const QRect keyboard = paneRect(state.last(), "Keyboard");
    ASSERT_FALSE(spectrogram.isEmpty() || spectrum.isEmpty() || timeline.isEmpty() || staff.isEmpty() ||
                 keyboard.isEmpty())
        << state.report();

    // The spectrum's width: from its left edge (the splitter between the spectrogram and it) far
    // to the left. The spectrogram keeps a tenth of the row.
    const QPoint spectrumEdge((spectrogram.right() + spectrum.left()) / 2 + 1, spectrum.center().y());
    EXPECT_TRUE(dragUntil(spectrumEdge, QPoint(20, spectrumEdge.y()),
                          [&](const ProgramState::Snapshot& s) {
                              return paneRect(s, "Spectrum").width() > spectrum.width() * 3 / 2;
                          },
                          QStringLiteral("spectrum-widened")))
        << "the spectrum took the room\n" << state.report();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-spectrum-widened.png"));
    EXPECT_LT(paneRect(state.last(), "Spectrogram").width(), spectrogram.width() / 3)
        << "the spectrogram gave it up\n" << state.report();

    // The timeline's height (the waveform lane under the analyzer): its top edge 80 pixels up.
    const QPoint timelineTop(timeline.center().x(), timeline.top() - 1);
    EXPECT_TRUE(dragUntil(timelineTop, timelineTop - QPoint(0, 80),
                          [&](const ProgramState::Snapshot& s) {
                              return paneRect(s, "Time ruler").height() >= timeline.height() + 60;
                          },
                          QStringLiteral("timeline-taller")))
        << "the timeline took the rows\n" << state.report();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-timeline-taller.png"));

    // The staff view's width: its right edge 40 pixels to the right.
    const QPoint staffEdge((staff.right() + keyboard.left()) / 2 + 1, staff.center().y());
    EXPECT_TRUE(dragUntil(staffEdge, staffEdge + QPoint(40, 0),
                          [&](const ProgramState::Snapshot& s) {
                              return std::abs(paneRect(s, "Staff").width() - (staff.width() + 40)) <= 3;
                          },
                          QStringLiteral("staff-wider")))
        << "the staff view took the columns\n" << state.report();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-staff-wider.png"));
    // The layout as it was left: every pane's place.
    const auto layoutOf = [&](const ProgramState::Snapshot& s) {
        std::vector<std::pair<QString, QRect>> panes;
        if (const ProgramState::Document* d = s.document(QStringLiteral("vibrato.wav")))
            for (const ProgramState::Pane& p : d->panes)
                panes.emplace_back(p.name, p.rect);
        return panes;
    };
    const std::vector<std::pair<QString, QRect>> left = layoutOf(state.last());

    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(30000)) << run.diagnostics();

    XmlDocument settings;
    const std::optional<XmlElement> layout = savedLayout(run, settings);
    ASSERT_TRUE(layout.has_value()) << QDir(run.dataFolder()).entryList().join(QLatin1Char(' ')).toStdString() << "\n"
                                     << run.diagnostics();
    // The spectrogram's share of the row, the timeline's of the height (0.2 at first) and the
    // staff's width in pixels.
    EXPECT_NEAR(attribute(*layout, "secondarySpectrumWidth"), 0.1, 0.01) << "the spectrogram keeps a tenth";
    EXPECT_GT(attribute(*layout, "timeRulerHeight2"), 0.25);
    EXPECT_NEAR(attribute(*layout, "maxStaffWidth"), 140.0, 3.0);

    // The next start (reopening the same recording) lays the panes out as they were left.
    window = startSettled({});
    ASSERT_TRUE(window.has_value()) << state.report() << "\n" << run.diagnostics();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-next-start.png"));
    EXPECT_EQ(layoutOf(state.last()), left) << "the same layout after the next start\n" << state.report();

    program->kill();
    program->waitForFinished(10000);
}

} // namespace ProgramSplittersTest_detail
