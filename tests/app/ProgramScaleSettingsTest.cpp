// The Frequency Scale page of the settings sheet in the real program under real X input, with the
// shared sung vowel open: the scale's linear or logarithmic form chosen by the keyboard changes the
// form and the labels of the frequency scale beside the spectrogram as soon as the sheet applies
// it, and choosing the other form again brings the labels back as they were. The scale's form and
// labels are read from what its pane publishes ("frequency scale", "labels"). Pictures
// (scale-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set, there too.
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

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace ProgramScaleSettingsTest_detail {

using namespace ProgramAnalysisSettingsWalk;
using namespace ProgramWalk;

constexpr int scalePageId = 6;

/// What the frequency scale beside the spectrogram (the vertical one) last drew.
struct ScaleFacts
{
    QString form;   ///< "linear" or "logarithmic"
    QString labels; ///< its "labels" fact, as published
    std::vector<double> values;
};

const ProgramState::Pane* verticalFrequencyScale(const ProgramState::Snapshot& s)
{
    for (const ProgramState::Document& d : s.documents)
        for (const ProgramState::Pane* p : d.panesNamed(QStringLiteral("Frequency scale")))
            if (p->facts.text(QStringLiteral("frequency axis")) == QStringLiteral("vertical"))
                return p;
    return nullptr;
}

/// Waits until the program's panes are done with the vertical frequency scale in `form`, then
/// reads that scale's facts; nothing (a test failure with what was seen) when that does not come.
std::optional<ScaleFacts> scaleIn(ProgramRun& run, const QString& form)
{
    ProgramState& state = run.state();
    const bool shown = state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const ProgramState::Pane* p = verticalFrequencyScale(s);
            return p && p->facts.text(QStringLiteral("frequency scale")) == form;
        },
        20000, QStringLiteral("frequency scale ") + form);
    std::string seen;
    if (!shown || !panesSettled(state, 20000, &seen)) {
        ADD_FAILURE() << "the frequency scale beside the spectrogram is not drawn " << form.toStdString() << ":\n"
                      << (shown ? seen : state.report());
        return std::nullopt;
    }
    const ProgramState::Pane* p = verticalFrequencyScale(state.last());
    if (!p || p->facts.text(QStringLiteral("frequency scale")) != form) {
        ADD_FAILURE() << "the frequency scale went back from " << form.toStdString() << ":\n" << state.report();
        return std::nullopt;
    }
    ScaleFacts f{form, p->facts.text(QStringLiteral("labels")), {}};
    for (const QString& label : f.labels.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = label.toDouble(&ok);
        EXPECT_TRUE(ok) << "a frequency label is a number: \"" << label.toStdString() << "\" of "
                        << f.labels.toStdString();
        if (ok)
            f.values.push_back(v);
    }
    return f;
}

/// The labels step by the same number of hertz from one to the next (a linear scale's labels).
bool evenlyStepped(const std::vector<double>& v)
{
    for (std::size_t i = 2; i < v.size(); ++i)
        if (std::abs((v[i] - v[i - 1]) - (v[1] - v[0])) > 1e-6)
            return false;
    return v.size() >= 3;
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
    X11Keys keys;

    auto choose = [&](const QString& arrow, const QString& name) {
        const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, window);
        if (!sheet) {
            ADD_FAILURE() << "F10 opens the settings sheet\n" << run.diagnostics();
            return false;
        }
        QStringList strokes;
        for (int i = 0; i < 5; ++i)
            strokes << QStringLiteral("Tab");
        EXPECT_TRUE(typeOnPage(x, run, keys, *sheet, scalePageId, strokes << arrow << QStringLiteral("space")));
        // The page applies the form as it takes the key (no edit delays); the close applies it too.
        keepShot(x, *sheet, run, QStringLiteral("scale-sheet-%1.png").arg(name));
        return closeSheet(x, run, keys, *sheet);
    };

    const std::optional<ScaleFacts> logarithmic = scaleIn(run, QStringLiteral("logarithmic"));
    ASSERT_TRUE(logarithmic) << "the built-in scale is logarithmic";
    ASSERT_GE(logarithmic->values.size(), 3u) << logarithmic->labels.toStdString();
    EXPECT_FALSE(evenlyStepped(logarithmic->values)) << logarithmic->labels.toStdString();

    ASSERT_TRUE(choose(QStringLiteral("Up"), QStringLiteral("linear"))) << "the sheet closes";
    const std::optional<ScaleFacts> linear = scaleIn(run, QStringLiteral("linear"));
    ASSERT_TRUE(linear);
    keep(run, x.grab(window), QStringLiteral("scale-linear.png"));
    EXPECT_TRUE(evenlyStepped(linear->values)) << "the linear scale's labels: " << linear->labels.toStdString();
    EXPECT_NE(linear->labels, logarithmic->labels);

    ASSERT_TRUE(choose(QStringLiteral("Down"), QStringLiteral("logarithmic"))) << "the sheet closes";
    const std::optional<ScaleFacts> back = scaleIn(run, QStringLiteral("logarithmic"));
    ASSERT_TRUE(back);
    keep(run, x.grab(window), QStringLiteral("scale-logarithmic.png"));
    EXPECT_EQ(back->labels, logarithmic->labels) << "the logarithmic scale's labels are back";

    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(60000)) << run.diagnostics();
}

} // namespace ProgramScaleSettingsTest_detail
