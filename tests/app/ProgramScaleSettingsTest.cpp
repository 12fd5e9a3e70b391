// The Frequency Scale page of the settings sheet in the real program under real X input, with the
// shared sung vowel open: the scale's linear or logarithmic form chosen by the keyboard changes the
// frequency scale's labels beside the spectrogram as soon as the sheet applies it, and choosing the
// other form again brings the labels back as they were. Pictures (scale-*.png) are kept in the
// run's folder and, with LUMAREL_SCREENSHOT_DIR set, there too.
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

#include <gtest/gtest.h>

#include <optional>

namespace ProgramScaleSettingsTest_detail {

using namespace ProgramAnalysisSettingsWalk;
using namespace ProgramWalk;

constexpr int scalePageId = 6;

/// The frequency scale left of the spectrogram in the built-in layout: its labels and ticks.
QRect frequencyScale(const QImage& shot)
{
    const int w = shot.width(), h = shot.height();
    return QRect(w * 140 / 1000, h * 8 / 100, w * 65 / 1000, h * 64 / 100);
}

// From the page list, Tab reaches the scale's form at its fifth stop (after the two note lists and
// the two frequency fields): the checked one of "Linear" and "Logarithmic" (the built-in form).
// Up moves to "Linear" and Space checks it; Down and Space check "Logarithmic" again.
TEST(ProgramScaleSettings, TheScaleFormChangesTheLabelsLiveAndPutBackBringsThemBack)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    ProgramRun run(QStringLiteral("scale-walk"));
    const OpenedDocument opened =
        startOnDocument(x, run, signalFolder + QStringLiteral("/vibrato.wav"), QStringLiteral("scale-before.png"));
    ASSERT_TRUE(opened.failure.empty()) << opened.failure;
    const xcb_window_t window = opened.window;
    const QImage& before = opened.before;
    X11Keys keys;

    auto choose = [&](const QString& arrow, const QString& name) {
        const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, window);
        if (!sheet) {
            ADD_FAILURE() << "F10 opens the settings sheet\n" << run.diagnostics();
            return QImage();
        }
        QStringList strokes;
        for (int i = 0; i < 5; ++i)
            strokes << QStringLiteral("Tab");
        EXPECT_TRUE(typeOnPage(x, keys, *sheet, scalePageId, strokes << arrow << QStringLiteral("space")));
        // The page applies the form as it takes the key (no edit delays); the close applies it too.
        keep(run, stillShot(x, *sheet), QStringLiteral("scale-sheet-%1.png").arg(name));
        EXPECT_TRUE(closeSheet(x, run, keys, *sheet));
        const QImage shot = settledShot(x, run, window, true);
        keep(run, shot, QStringLiteral("scale-%1.png").arg(name));
        return shot;
    };

    const QImage linear = choose(QStringLiteral("Up"), QStringLiteral("linear"));
    ASSERT_FALSE(linear.isNull());
    const QRect scale = frequencyScale(before);
    EXPECT_GT(differingPixels(before, linear, scale), 200) << "the linear scale's labels differ";

    const QImage back = choose(QStringLiteral("Down"), QStringLiteral("logarithmic"));
    ASSERT_FALSE(back.isNull());
    EXPECT_LT(differingPixels(before, back, scale), 20) << "the logarithmic scale's labels are back";

    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(60000)) << run.diagnostics();
}

} // namespace ProgramScaleSettingsTest_detail
