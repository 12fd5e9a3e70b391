// The document view's splitters in the real program, dragged with real X input: the spectrum's
// width (to its limit), the timeline's height and the staff view's width change the panes and the
// layout settings, and the next start lays the panes out the same way.
#include "ProgramRun.h"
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
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace ProgramSplittersTest_detail {

/// The share of the pixels of `area` that differ clearly between the two shots.
double changedShare(const QImage& a, const QImage& b, const QRect& area)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            changed += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))}) > 24;
        }
    return double(changed) / (double(area.width()) * area.height());
}

/// The window once two shots half a second apart agree (or after 10 s).
QImage steadyShot(X11Windows& x, xcb_window_t window)
{
    QImage last = x.grab(window);
    for (int i = 0; i < 20; ++i) {
        QThread::msleep(500);
        QImage next = x.grab(window);
        if (changedShare(last, next, next.rect()) < 0.0005)
            return next;
        last = next;
    }
    return last;
}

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
    const QString title = QStringLiteral("vibrato.wav - Lumarel");
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    const QPoint parked(1590, 990);
    QProcess* program = nullptr;
    auto startAndShoot = [&](const QStringList& arguments, QImage* shot) -> std::optional<xcb_window_t> {
        program = &run.start(arguments, true);
        std::optional<xcb_window_t> window;
        ProgramRun::waitUntil([&] { return (window = x.findViewable(title, owns)).has_value(); }, 90000);
        if (!window || !run.waitForLog(QStringLiteral("Opened file"), 60000))
            return std::nullopt;
        XdoTool::park(parked);
        if (!ProgramWalk::waitForStillWindow(x, *window))
            return std::nullopt;
        *shot = steadyShot(x, *window);
        return window;
    };

    QImage start;
    std::optional<xcb_window_t> window = startAndShoot({signalFolder + QStringLiteral("/vibrato.wav")}, &start);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-start.png"));

    // The spectrum's width: from its left edge far to the left. The spectrogram keeps a tenth of
    // the row.
    const QPoint spectrumEdge(809, 300);
    ASSERT_TRUE(XdoTool::drag(spectrumEdge, QPoint(20, 300)));
    XdoTool::park(parked);
    const QImage widened = steadyShot(x, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-spectrum-widened.png"));
    EXPECT_GT(changedShare(start, widened, QRect(400, 100, 300, 300)), 0.3) << "the spectrum took the room";

    // The timeline's height (the waveform lane under the analyzer): its top edge 80 pixels up.
    const QPoint timelineTop(600, 571);
    ASSERT_TRUE(XdoTool::drag(timelineTop, timelineTop - QPoint(0, 80)));
    XdoTool::park(parked);
    const QImage taller = steadyShot(x, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-timeline-taller.png"));
    EXPECT_GT(changedShare(widened, taller, QRect(600, 500, 500, 60)), 0.3) << "the timeline took the rows";

    // The staff view's width: its right edge 40 pixels to the right.
    const QPoint staffEdge(100, 300);
    ASSERT_TRUE(XdoTool::drag(staffEdge, staffEdge + QPoint(40, 0)));
    XdoTool::park(parked);
    const QImage wider = steadyShot(x, *window);
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-staff-wider.png"));
    EXPECT_GT(changedShare(taller, wider, QRect(100, 100, 40, 300)), 0.3) << "the staff view took the columns";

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
    QImage again;
    window = startAndShoot({}, &again);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("splitters-next-start.png"));
    // Compared where only the layout shows: the staff, keyboard and frequency scale, the intensity
    // scale under the spectrum and the timeline's time axis (the spectrogram's time span and the
    // spectrum's moment are the new start's own).
    for (const QRect& area : {QRect(0, 60, 285, 400), QRect(375, 465, 780, 25), QRect(0, 675, wider.width(), 25)})
        EXPECT_LT(changedShare(wider, again, area), 0.02) << "the same layout after the next start at " << area.x()
                                                          << "," << area.y();

    program->kill();
    program->waitForFinished(10000);
}

} // namespace ProgramSplittersTest_detail
