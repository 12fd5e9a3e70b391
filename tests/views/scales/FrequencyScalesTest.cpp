// The frequency panes' scales. The frequency scale: a drag moves the shared frequency scale so
// that the frequency under the press follows the pointer, within the lowest frequency and the
// linear and logarithmic ceilings; the wheel zooms around the pointer; its clear notice reaches
// itself; the status bar reads out the frequency under the pointer and of a dragged ruler, and a
// resonance's ruler carries its tone-generator resonance along. The intensity scale: its states, drags in both spectrum kinds, and wheel steps that
// accumulate over a gesture.
#include "views/scales/FreqViewFrequencyScale.h"
#include "views/scales/FreqViewIntensityScale.h"

#include "ScaleWindowTestSupport.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/generator/FormantPathNode.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "Engine/viewmodel/StatusbarHost.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "Engine/viewmodel/StatusbarSource.h"
#include "views/framework/GuiControllerQt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace FrequencyScalesTests {

using namespace ScaleWindowTestSupport;

int currentState(ScaleWindow& s)
{
    GuiControllerQt* c = s.controller();
    for (unsigned i = 0; i < 10; ++i)
        if (c->stateAt(i) != nullptr && c->stateAt(i) == c->currentState())
            return static_cast<int>(i);
    return -1;
}

// The main window as far as the title goes: counts its refreshes.
struct TitleWatcher : FileSessionManager::MainAppWindow
{
    TitleWatcher() { FileSessionManager::setMainAppWindow(this); }
    ~TitleWatcher() override { FileSessionManager::setMainAppWindow(nullptr); }
    void updateWindowListActions() override { ++refreshes; }
    int refreshes = 0;
};

// The main window's status bar as far as the readout goes: fills the record as the main window
// does and keeps the texts it would show.
struct ReadoutHost : StatusbarHost
{
    void showReadout(StatusbarSource* source) override
    {
        StatusbarInfo* record = source->getFileSession();
        ASSERT_NE(record, nullptr);
        record->clear(false);
        source->fillStatusbarInfo(record);
        frequency = record->frequencyText;
        note = record->noteText;
        level = record->levelText;
        ++shown;
    }
    void clearReadout(bool alsoTime) override
    {
        frequency.clear();
        note.clear();
        level.clear();
        cleared += alsoTime ? 0 : 1;
    }
    QString frequency, note, level;
    int shown = 0;
    int cleared = 0;
    Registration registration{this};
};

// A vertical frequency scale 60 × 200 over pane 0 of a document the engine knows.
struct FrequencyScale : ::testing::Test
{
    Document doc;
    FileSession* session = doc.engine->createFileSession(true, nullptr, "frequency");
    LinLogConverter& converter = session->getLinLogConverter(0);
    std::unique_ptr<FreqViewFrequencyScale> scale;

    void show(int mode, double low, double high)
    {
        converter.setCountFromEnd(true);
        converter.setNumPixels(200);
        converter.setScaleMode(mode, false);
        converter.setRange(false, low, high);
        scale = std::make_unique<FreqViewFrequencyScale>(session, 0, nullptr, 12);
        scale->setGeometry(QRect(0, 0, 60, 200));
        scale->syncRangeFromConverter(200);
        scale->paintBitmap();
    }
    void TearDown() override
    {
        scale.reset();
        doc.engine->closeFileSession(session);
    }
};

TEST_F(FrequencyScale, TheFrequencyUnderThePressFollowsThePointer)
{
    show(LinLogConverter::logarithmicMode, 100.0, 1600.0);
    EXPECT_FALSE(scale->isHorizontal()) << "a converter counted from its end is a vertical axis";
    EXPECT_TRUE(scale->logLabels);
    EXPECT_DOUBLE_EQ(scale->rangeLow, 100.0);
    EXPECT_NEAR(scale->rangeHigh, 1600.0, 1e-9);
    const double pressed = scale->frequencyAt(100);
    move(*scale, {30, 100});
    press(*scale, {30, 100});
    EXPECT_EQ(currentState(*scale), 1);
    move(*scale, {30, 90}, true);
    EXPECT_NEAR(scale->frequencyAt(90), pressed, 1e-9);
    move(*scale, {30, 120}, true);
    EXPECT_NEAR(scale->frequencyAt(120), pressed, 1e-9) << "counted from the press, not the last move";
    release(*scale, {30, 120});
    EXPECT_EQ(currentState(*scale), 2);
    EXPECT_NEAR(doc.engine->getLinLogConverter().getRequiredMin(), converter.getRequiredMin(), 1e-9)
        << "the shared frequency scale changed, and the pane followed it";
}

TEST_F(FrequencyScale, DragsStopAtTheLimitsKeepingTheSpan)
{
    struct Case
    {
        int mode;
        double low, high;
        int from, to; // pane y of the press and of the release
        double wantLow, wantHigh;
    };
    const double lowest = converter.getLowestFrequency();
    const Case cases[] = {
        // Four octaves dragged up by 3.2 octaves would start below the lowest frequency.
        {LinLogConverter::logarithmicMode, 2.0 * lowest, 32.0 * lowest, 180, 20, lowest, 16.0 * lowest},
        // Two octaves near the top of a log axis dragged down by 1.6 octaves: 200 kHz at most.
        {LinLogConverter::logarithmicMode, 25000.0, 100000.0, 20, 180, 50000.0, 200000.0},
        // Linear, 20 Hz a pixel, dragged down: 2000 Hz higher would pass 20 kHz.
        {LinLogConverter::linearMode, 15000.0, 19000.0, 50, 150, 16000.0, 20000.0},
    };
    for (const Case& c : cases) {
        show(c.mode, c.low, c.high);
        drag(*scale, {30, c.from}, {{30, (c.from + c.to) / 2}, {30, c.to}});
        EXPECT_NEAR(converter.getRequiredMin(), c.wantLow, 1e-6) << c.low;
        EXPECT_NEAR(converter.getRequiredMax(), c.wantHigh, 1e-6) << c.low;
    }
}

TEST_F(FrequencyScale, TheWheelZoomsAroundThePointer)
{
    show(LinLogConverter::logarithmicMode, 100.0, 1600.0);
    const double under = scale->frequencyAt(60);
    const double octaves = converter.getValueSpan();
    move(*scale, {30, 60});
    wheel(*scale, {30, 60}, 120);
    EXPECT_NEAR(converter.getValueSpan(), octaves / 1.1, 1e-9);
    EXPECT_NEAR(std::log2(scale->frequencyAt(60) / under), 0.0, converter.getValuePerPixel())
        << "the frequency under the pointer stays there (within a pixel)";
}

TEST_F(FrequencyScale, ItsClearNoticeReachesItself)
{
    show(LinLogConverter::logarithmicMode, 100.0, 1600.0);
    scale->onUICursorMoved(4, 0, 400.0, 0.0);
    EXPECT_EQ(scale->cursorPixel, 200 - 1 - 100) << "400 Hz is two octaves up, 100 pixels";
    scale->clearUICursor();
    EXPECT_DOUBLE_EQ(scale->cursorFrequency, -1.0);
    EXPECT_LE(scale->cursorPixel, 0);
    EXPECT_FALSE(scale->isBitmapValid()) << "its own notice repainted it";
}

TEST_F(FrequencyScale, AFreeRulerDraggedOffTheAxisIsDeletedAResonanceRulerStays)
{
    show(LinLogConverter::logarithmicMode, 100.0, 1600.0);
    RulerData& rulers = doc.engine->getRulerData(session);
    rulers.freeRulers.assign(1, RulerData::Entry());
    rulers.freeRulers[0].value = 400.0f;
    rulers.freeRulers[0].pixelA = 99; // two octaves up
    rulers.indexedRulers.assign(1, RulerData::Entry());
    rulers.indexedRulers[0].index = 0;
    rulers.indexedRulers[0].value = 200.0f;
    rulers.indexedRulers[0].pixelA = 149;

    TitleWatcher window;
    move(*scale, {30, 100});
    press(*scale, {30, 100});
    EXPECT_EQ(currentState(*scale), 3);
    move(*scale, {30, 50}, true);
    EXPECT_FLOAT_EQ(rulers.freeRulers[0].value, static_cast<float>(std::lround(scale->frequencyAt(50))))
        << "in whole hertz";
    EXPECT_EQ(rulers.freeRulers[0].pixelA, 50);
    EXPECT_FALSE(session->isModified());
    move(*scale, {30, 230}, true);
    release(*scale, {30, 230});
    EXPECT_EQ(currentState(*scale), 2);
    EXPECT_TRUE(rulers.freeRulers.empty());
    EXPECT_TRUE(session->isModified());
    EXPECT_EQ(window.refreshes, 1) << "the title shows the unsaved change";

    drag(*scale, {30, 149}, {{30, 120}, {30, 230}});
    ASSERT_EQ(rulers.indexedRulers.size(), 1u) << "a resonance's ruler is never deleted";
    EXPECT_EQ(scale->draggedRuler, nullptr);
}

TEST_F(FrequencyScale, TheStatusBarReadsOutTheFrequencyUnderThePointerUntilItLeaves)
{
    show(LinLogConverter::logarithmicMode, 100.0, 1600.0);
    ReadoutHost host;
    move(*scale, {30, 99}); // two octaves up
    EXPECT_EQ(host.frequency, QStringLiteral("400 Hz"));
    EXPECT_TRUE(host.note.contains(QStringLiteral("G4"))) << host.note.toStdString() << " (392 Hz is G4)";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(scale->input(), &leave);
    EXPECT_EQ(host.cleared, 1);
}

TEST_F(FrequencyScale, AResonanceRulerCarriesItsResonanceAndTheStatusBarReadsItOut)
{
    show(LinLogConverter::logarithmicMode, 100.0, 1600.0);
    ASSERT_TRUE(doc.engine->hasImplementation());
    Options::ToneGeneratorOptions& tones = doc.engine->getToneGeneratorOptions();
    FormantPathNode& node = tones.getSelectedNode();
    const FormantPathNode saved = node;
    node.filters.assign(2, Options::FilterParam());
    node.filters[0].frequency = 200.0;
    node.filters[1].frequency = 800.0;
    for (Options::FilterParam& f : node.filters)
        f.enabled = true;
    RulerData& rulers = doc.engine->getRulerData(session);
    rulers.rebuildIndexedRulers(node.filters, 9999);
    ASSERT_EQ(rulers.indexedRulers.size(), 2u);
    rulers.indexedRulers[0].pixelA = 149;
    rulers.indexedRulers[1].pixelA = 49; // 800 Hz, three octaves up
    rulers.freeRulers.assign(1, RulerData::Entry());
    rulers.freeRulers[0].value = 1200.0f;
    rulers.freeRulers[0].pixelA = 20;

    ReadoutHost host;
    move(*scale, {30, 49});
    press(*scale, {30, 49});
    ASSERT_EQ(currentState(*scale), 3);
    move(*scale, {30, 99}, true);
    EXPECT_DOUBLE_EQ(node.filters[1].frequency, 400.0) << "the resonance follows its ruler while dragged";
    EXPECT_EQ(host.frequency, QStringLiteral("400 Hz"));
    EXPECT_TRUE(host.note.contains(QStringLiteral("G4"))) << host.note.toStdString();
    move(*scale, {30, 230}, true); // off the axis: a resonance's ruler stays and keeps following
    release(*scale, {30, 230});
    EXPECT_EQ(rulers.indexedRulers.size(), 2u);
    EXPECT_DOUBLE_EQ(node.filters[1].frequency, rulers.indexedRulers[1].value);
    EXPECT_DOUBLE_EQ(node.filters[0].frequency, 200.0) << "the other resonance stays";
    EXPECT_FALSE(session->isModified()) << "a resonance is the tone generator's, not the document's";

    drag(*scale, {30, 20}, {{30, 30}});
    EXPECT_NE(rulers.freeRulers[0].value, 1200.0f);
    EXPECT_DOUBLE_EQ(node.filters[0].frequency, 200.0) << "a free ruler moves no resonance";
    EXPECT_DOUBLE_EQ(node.filters[1].frequency, rulers.indexedRulers[1].value);
    node = saved;
}

// A vertical intensity scale 40 × 200 (the spectrum's level axis).
struct IntensityScale : ::testing::Test
{
    Document doc;
    Options::AnalyzerData& data = doc.options.analyzerData;
    std::unique_ptr<FreqViewIntensityScale> scale;

    void show(bool normalized)
    {
        doc.options.analyzerDisplayType->normalizeSpectrum = normalized;
        scale = std::make_unique<FreqViewIntensityScale>(doc.session.get(), nullptr, 13);
        scale->setHorizontal(false);
        scale->setGeometry(QRect(0, 0, 40, 200));
        scale->extentOverride = 200;
        scale->paintBitmap();
    }
};

TEST_F(IntensityScale, DragsMoveTheTopOrTheNormalizedRange)
{
    data.colorMapTop = -20.0;
    data.colorMapRange = 60.0;
    show(false);
    EXPECT_EQ(currentState(*scale), 0);
    move(*scale, {20, 50});
    press(*scale, {20, 50});
    EXPECT_EQ(currentState(*scale), 1);
    move(*scale, {20, 90}, true);
    EXPECT_DOUBLE_EQ(data.colorMapTop, -20.0 + 40 * 0.3);
    move(*scale, {20, 150}, true);
    EXPECT_DOUBLE_EQ(data.colorMapTop, 0.0) << "the top stays at or below 0 dB";
    release(*scale, {20, 150});
    EXPECT_EQ(currentState(*scale), 0);

    data.normalizedSpectrumRange = 30.0;
    show(true);
    EXPECT_DOUBLE_EQ(scale->rangeLow, -30.0);
    EXPECT_DOUBLE_EQ(scale->rangeHigh, 0.0);
    drag(*scale, {20, 50}, {{20, 90}});
    EXPECT_DOUBLE_EQ(data.normalizedSpectrumRange, 30.0 - 40 * 30.0 / 200.0);
}

TEST_F(IntensityScale, WheelStepsAtOnePixelAccumulate)
{
    data.colorMapTop = -20.0;
    data.colorMapRange = 60.0;
    show(false);
    move(*scale, {20, 100}); // 100 pixels up of 200: -50 dB
    wheel(*scale, {20, 100}, 120);
    wheel(*scale, {20, 100}, 120);
    const double factor = std::pow(1.1, -2.0);
    EXPECT_NEAR(data.colorMapTop, -50.0 + 30.0 * factor, 1e-9);
    EXPECT_NEAR(data.colorMapRange, 60.0 * factor, 1e-9);
}

} // namespace FrequencyScalesTests
