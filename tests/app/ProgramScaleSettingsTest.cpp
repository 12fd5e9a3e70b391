// The Frequency Scale page of the settings sheet in the real program under real X input, with the
// shared sung vowel open: the scale's linear or logarithmic form chosen by the keyboard changes the
// frequency scale's labels beside the spectrogram as soon as the sheet applies it, and choosing the
// other form again brings the labels back as they were. Pictures (scale-*.png) are kept in the
// run's folder and, with LUMAREL_SCREENSHOT_DIR set, there too.
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramRun.h"
#include "ProgramState.h"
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

/// The frequency scale beside the spectrogram (its labels and ticks) of the one document shown, as
/// the program's state places it: the scale pane whose right edge lies nearest the spectrogram's
/// left one. Null when the state shows no such pane.
const ProgramState::Pane* frequencyScale(const ProgramState::Snapshot& s)
{
    const ProgramState::Pane* spectrogram =
        s.documents.size() == 1 ? s.documents.front().pane(QStringLiteral("Spectrogram")) : nullptr;
    if (spectrogram == nullptr)
        return nullptr;
    const ProgramState::Pane* nearest = nullptr;
    for (const ProgramState::Pane* scale : s.documents.front().panesNamed(QStringLiteral("Frequency scale")))
        if (scale->rect.right() <= spectrogram->rect.left() &&
            (nearest == nullptr || scale->rect.right() > nearest->rect.right()))
            nearest = scale;
    return nearest;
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
    ProgramState& state = run.state();
    const std::optional<QRect> placed = x.rectOf(window);
    ASSERT_TRUE(placed.has_value());
    // The scale's area in the window's pictures, where the program laid it out before the change.
    const ProgramState::Pane* shownScale = frequencyScale(state.read());
    ASSERT_NE(shownScale, nullptr) << state.report();
    const QRect scale = shownScale->rect.translated(-placed->topLeft());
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
        keepShot(x, *sheet, run, QStringLiteral("scale-sheet-%1.png").arg(name));
        EXPECT_TRUE(closeSheet(x, run, keys, *sheet));
        // The scale drawn on the chosen axis, once the program's panes are done.
        const bool drawn = state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                const ProgramState::Pane* shown = frequencyScale(s);
                return shown != nullptr && shown->facts.text(QStringLiteral("frequency scale")) == name;
            },
            20000, QStringLiteral("scale-") + name);
        EXPECT_TRUE(drawn) << "the frequency scale is " << name.toStdString() << ": " << state.report();
        std::string seen;
        EXPECT_TRUE(panesSettled(state, 20000, &seen)) << seen;
        return drawn ? keepShot(x, window, run, QStringLiteral("scale-%1.png").arg(name)) : QImage();
    };

    const QImage linear = choose(QStringLiteral("Up"), QStringLiteral("linear"));
    ASSERT_FALSE(linear.isNull());
    EXPECT_GT(differingPixels(before, linear, scale), 200) << "the linear scale's labels differ";

    const QImage back = choose(QStringLiteral("Down"), QStringLiteral("logarithmic"));
    ASSERT_FALSE(back.isNull());
    EXPECT_LT(differingPixels(before, back, scale), 20) << "the logarithmic scale's labels are back";

    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(60000)) << run.diagnostics();
}

} // namespace ProgramScaleSettingsTest_detail
