// Drawing harmonic levels in the Generate Sound window on the test display: a stroke that starts
// over the bars' parent and crosses the bars writes custom amplitudes, the page hears of it once,
// after the last change, and the tone rendered from the record has harmonic levels that follow
// the drawn bars. The test runs itself again in a child process on the xcb platform.
#include "common/DisplayChild.h"
#include "dialogs/tonegenerator/ToneGeneratorDialogBase.h"
#include "dialogs/tonegenerator/ToneGeneratorFundamental.h"
#include "engine/AppEngineStateTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ToneGeneratorWindowSupport.h"
#include "widgets/CustomTabWidget.h"
#include "widgets/HarmonicAmplitudeEditor.h"

#include "Engine/generator/SoundGenerator.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ToneGeneratorHarmonicDrawTests {

// Level of the partial at `hz` in dB (full scale sine 0 dB), by correlation over whole periods.
double partialDb(const aligned_vector<float>& samples, size_t from, size_t count, double hz, double rate)
{
    double re = 0.0;
    double im = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * double(i) / rate;
        re += samples[from + i] * std::cos(phase);
        im += samples[from + i] * std::sin(phase);
    }
    return 20.0 * std::log10(2.0 * std::hypot(re, im) / double(count) + 1e-12);
}

TEST(ToneGeneratorHarmonicDraw, AStrokeFromTheParentDrawsTheTonesHarmonics)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    auto window = std::make_unique<MainWindow>();
    window->initialize();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
    tone.applyFormantFilter = false;
    tone.fundamentalType = 0;
    tone.fundamentalFrom = 200.0;
    tone.overtoneAmplitudeType = 2;
    engine.handle->getOptions().startPlaybackOnGenerate = false;

    ToneGeneratorDialogBase* dialog = ToneGeneratorWindowSupport::open(*window);
    ASSERT_NE(dialog, nullptr);
    auto* page = qobject_cast<ToneGeneratorFundamental*>(dialog->m_tabWidget->widget(0));
    ASSERT_NE(page, nullptr);
    HarmonicAmplitudeEditor* bars = page->m_harmonicAmplitudeEditor;
    ASSERT_NE(bars, nullptr);
    ASSERT_TRUE(bars->isVisible());
    QWidget* parent = bars->parentWidget();
    QSignalSpy committed(bars, &HarmonicAmplitudeEditor::onSetCustomAmplitudes);
    QSignalSpy changed(page, &ToneGeneratorFundamental::hasChangedHarmonics);

    // Levels for harmonics 1 to 8, in dB.
    const double drawn[] = {-6.0, -30.0, -12.0, -50.0, -20.0, -40.0, -24.0, -60.0};
    const double column = bars->width() / 45.0;
    const double h = bars->height();
    const auto rowOf = [h](double db) {
        const double level = HarmonicAmplitudeEditor::dbToLevel(db);
        return (level - 0.5) * (0.1 * h - h) + (0.1 * h + h) / 2.0;
    };
    // The stroke starts on the parent, left of the bars, and crosses them with the button held.
    const QPoint start = bars->mapTo(parent, QPoint(0, bars->height() / 2)) - QPoint(4, 0);
    ASSERT_TRUE(parent->rect().contains(start));
    // The commit follows 100 ms after the last change. A loaded machine can hold the stroke up for
    // longer between two moves, and then a commit there is right: count those pauses. A pause is
    // timed from before one move's event is sent to after the next one's was handled, so it covers
    // the time between the two changes even when the machine stalls inside the sending.
    int longPauses = 0;
    QElapsedTimer sinceMove;
    QTest::mousePress(parent, Qt::LeftButton, {}, start);
    for (int k = 1; k <= 8; ++k) {
        const QPoint at(int(std::lround(k * column)), int(std::lround(rowOf(drawn[k - 1]))));
        QElapsedTimer thisMove;
        thisMove.start();
        QTest::mouseMove(parent, bars->mapTo(parent, at));
        if (k > 1 && sinceMove.elapsed() >= 100)
            ++longPauses;
        sinceMove = thisMove;
        QTest::qWait(10);
    }
    QTest::mouseRelease(parent, Qt::LeftButton, {}, bars->mapTo(parent, QPoint(int(8 * column), 10)));
    if (sinceMove.elapsed() >= 100)
        ++longPauses;
    EXPECT_EQ(tone.overtoneAmplitudeType, 4);
    for (int k = 1; k <= 8; ++k)
        EXPECT_NEAR(20.0 * std::log10(tone.CustomAmplitudes[size_t(k - 1)]), drawn[k - 1], 1.5) << "harmonic " << k;
    ASSERT_TRUE(QTest::qWaitFor([&] { return committed.count() >= 1; }, 2000));
    QTest::qWait(300);
    // One commit after the last change; more only where the stroke itself paused that long.
    EXPECT_GE(committed.count(), 1);
    EXPECT_LE(committed.count(), 1 + longPauses) << "a commit while the stroke went on";
    EXPECT_EQ(changed.count(), committed.count());

    // The tone made from the record: harmonic levels relative to the fundamental follow the bars.
    Options::ToneGeneratorOptions record = tone;
    record.numHarmonics = 8;
    record.duration = 0.5;
    record.sampleRate = 44100.0;
    SoundGenerator generator;
    generator.setupAndPrepare(record, 0, record.sampleRate);
    ASSERT_GT(generator.generateBlock(nullptr), 0u); // one call renders the whole half second
    const aligned_vector<float>& samples = generator.getFloatOutput();
    const size_t count = 8820; // exactly 40 periods at 44.1 kHz: no leakage between the partials
    ASSERT_GT(samples.size(), count + 4410);
    const double first = partialDb(samples, 4410, count, 200.0, record.sampleRate);
    for (int k = 2; k <= 8; ++k) {
        const double level = partialDb(samples, 4410, count, 200.0 * k, record.sampleRate) - first;
        EXPECT_NEAR(level, drawn[k - 1] - drawn[0], 3.0) << "harmonic " << k;
    }
    ToneGeneratorWindowSupport::tearDown(*engine.handle, window);
}

} // namespace ToneGeneratorHarmonicDrawTests
