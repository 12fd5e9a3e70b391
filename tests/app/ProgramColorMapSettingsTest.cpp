// The Colormap Editor page of the settings sheet in the real program under real X input, with the
// shared sung vowel open: the displayed range's top ("Brightness", the page's first Tab stop)
// lowered by the keyboard recolours the spectrogram as soon as the sheet applies it, and put back
// it brings the picture back (the sheet has no Cancel). Pictures (colormap-*.png) are kept in the run's folder and, with
// LUMAREL_SCREENSHOT_DIR set, there too.
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace ProgramColorMapSettingsTest_detail {

using namespace ProgramAnalysisSettingsWalk;
using namespace ProgramWalk;

constexpr int colorMapPageId = 5;

/// The inside of the spectrogram in the built-in layout, away from its axes.
QRect spectrogramPane(const QImage& shot)
{
    const int w = shot.width(), h = shot.height();
    return QRect(w * 215 / 1000, h * 10 / 100, w * 440 / 1000, h * 60 / 100);
}

TEST(ProgramColorMapSettings, TheRangesTopRecoloursTheSpectrogramAndPutBackBringsItBack)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    ProgramRun run(QStringLiteral("colormap-walk"));
    QProcess& program = run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true);
    const std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vibrato.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Opened file"), 60000)) << run.diagnostics();
    XdoTool::park({1, 1});
    X11Keys keys;
    const QImage before = settledShot(x, *window, true);
    keepShot(x, *window, run, QStringLiteral("colormap-before.png"));

    auto change = [&](const QString& arrow, const QString& name) {
        const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, *window);
        if (!sheet) {
            ADD_FAILURE() << "F10 opens the settings sheet\n" << run.diagnostics();
            return QImage();
        }
        QStringList strokes{QStringLiteral("Tab")};
        for (int i = 0; i < 10; ++i)
            strokes << arrow;
        EXPECT_TRUE(typeOnPage(x, keys, *sheet, colorMapPageId, strokes));
        QThread::msleep(1200); // past the page's apply delay
        keepShot(x, *sheet, run, QStringLiteral("colormap-sheet-%1.png").arg(name));
        EXPECT_TRUE(closeSheet(x, run, keys, *sheet));
        const QImage shot = settledShot(x, *window, true);
        keepShot(x, *window, run, QStringLiteral("colormap-%1.png").arg(name));
        return shot;
    };
    const QRect pane = spectrogramPane(before);
    const QImage brighter = change(QStringLiteral("Down"), QStringLiteral("brighter"));
    ASSERT_FALSE(brighter.isNull());
    EXPECT_GT(differingPixels(before, brighter, pane), pane.width() * pane.height() / 20)
        << "a lower top of the range recolours the spectrogram";
    const QImage back = change(QStringLiteral("Up"), QStringLiteral("back"));
    ASSERT_FALSE(back.isNull());
    EXPECT_LT(differingPixels(before, back, pane), pane.width() * pane.height() / 500)
        << "the range put back brings the picture back";
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(60000)) << run.diagnostics();
}

} // namespace ProgramColorMapSettingsTest_detail
