// The tone generator's settings tab on the engine's real settings: the offered sampling rates, the
// store of a chosen rate into the device setting and the current tone-generator record, the
// options notification that follows, and the resonance intensity scale held within its editors.
#include "common/WidgetInput.h"
#include "dialogs/tonegenerator/ToneGeneratorSettings.h"
#include "fakes/RegisteredEngine.h"

#include "widgets/FontStyleComboBox.h"
#include "widgets/NumericEditWidget.h"

#include "Engine/audio/AppEngineListener.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTest>

#include <gtest/gtest.h>

namespace ToneGeneratorSettingsTests {

using WidgetInput::chooseEntry;
using WidgetInput::typeNumber;

struct CountingOptionsListener : Options::OptionsChangeListener
{
    void optionsChanged() override { ++count; }
    int count = 0;
};

struct CountingEngineListener : AppEngineListener
{
    void onToneGeneratorChanged(bool) override { ++count; }
    int count = 0;
};

class ToneGeneratorSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedRate = devices().waveGeneratorSamplingRate2;
        savedTop = analyzer().resonanceIntensityTop;
        savedRange = analyzer().resonanceIntensityRange;
    }
    void TearDown() override
    {
        page.reset();
        devices().waveGeneratorSamplingRate2 = savedRate;
        analyzer().resonanceIntensityTop = savedTop;
        analyzer().resonanceIntensityRange = savedRange;
    }

    DeviceOptionsManager& devices() { return engine.handle->getDeviceOptionsManager(); }
    Options::AnalyzerData& analyzer() { return engine.options().analyzerData; }

    void makePage()
    {
        page = std::make_unique<ToneGeneratorSettings>(nullptr);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }

    QStringList rates() const
    {
        QStringList texts;
        for (int i = 0; i < page->m_samplingRate->count(); ++i)
            texts << page->m_samplingRate->itemText(i);
        return texts;
    }

    RegisteredEngine engine;
    int savedRate = 0;
    double savedTop = 0.0;
    double savedRange = 0.0;
    std::unique_ptr<ToneGeneratorSettings> page;
};

TEST_F(ToneGeneratorSettingsTest, OffersTheStandardRatesAndAnUnusualCurrentOneLast)
{
    const struct
    {
        int current;
        QStringList expected;
    } cases[] = {
        {44100, {"11025", "22050", "44100", "48000"}},
        {96000, {"11025", "22050", "44100", "48000", "96000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        devices().waveGeneratorSamplingRate2 = c.current;
        makePage();
        EXPECT_EQ(rates(), c.expected);
        page->updateFromOptions();
        EXPECT_EQ(page->m_samplingRate->currentText(), QString::number(c.current));
        page.reset();
    }
}

TEST_F(ToneGeneratorSettingsTest, AChosenRateReachesTheDeviceAndTheRecordThenEveryListenerReloads)
{
    devices().waveGeneratorSamplingRate2 = 44100;
    makePage();
    page->updateFromOptions();
    CountingOptionsListener listener;

    ASSERT_TRUE(chooseEntry(page->m_samplingRate, "22050"));
    EXPECT_EQ(devices().waveGeneratorSamplingRate2, 22050);
    EXPECT_DOUBLE_EQ(engine.handle->getToneGeneratorOptions().sampleRate, 22050.0);
    EXPECT_EQ(listener.count, 1);
    // The page itself reloaded from the notification and still shows the stored rate.
    EXPECT_EQ(page->m_samplingRate->currentText(), "22050");

    // A rate changed elsewhere and announced is shown without a store of its own.
    devices().waveGeneratorSamplingRate2 = 48000;
    engine.options().notifyOptionsChanged(nullptr);
    EXPECT_EQ(page->m_samplingRate->currentText(), "48000");
    EXPECT_EQ(devices().waveGeneratorSamplingRate2, 48000);
}

TEST_F(ToneGeneratorSettingsTest, ARateThatIsNotANumberStoresNoRateButTheScale)
{
    devices().waveGeneratorSamplingRate2 = 44100;
    makePage();
    page->m_samplingRate->addItem("fast");
    {
        const QSignalBlocker blocker(page->m_samplingRate);
        page->m_samplingRate->setCurrentText("fast");
    }
    page->m_resonanceIntensityTop->setValue(-30);
    page->storeToOptions();
    EXPECT_EQ(devices().waveGeneratorSamplingRate2, 44100);
    EXPECT_DOUBLE_EQ(analyzer().resonanceIntensityTop, -30.0);
}

TEST_F(ToneGeneratorSettingsTest, TheResonanceScaleStaysWithinItsEditorsAndTellsTheEngineOncePerChange)
{
    analyzer().resonanceIntensityTop = -12.7;
    analyzer().resonanceIntensityRange = 150.0;
    makePage();
    // Construction takes the whole-dB part; a reload rounds to whole dB.
    EXPECT_DOUBLE_EQ(page->m_resonanceIntensityTop->value(), -12.0);
    page->updateFromOptions();
    EXPECT_DOUBLE_EQ(page->m_resonanceIntensityTop->value(), -13.0);

    analyzer().resonanceIntensityTop = 60.0;
    page->updateFromOptions();
    EXPECT_DOUBLE_EQ(page->m_resonanceIntensityTop->value(), 50.0);

    CountingEngineListener listener;
    typeNumber(page->m_resonanceIntensityRange, "80");
    EXPECT_EQ(listener.count, 1);
    EXPECT_DOUBLE_EQ(analyzer().resonanceIntensityRange, 80.0);
    // Both editors are stored: the shown top of 50 replaces the stored 60.
    EXPECT_DOUBLE_EQ(analyzer().resonanceIntensityTop, 50.0);

    // A number below the range is not taken.
    typeNumber(page->m_resonanceIntensityRange, "5");
    EXPECT_GE(analyzer().resonanceIntensityRange, 10.0);
}

TEST_F(ToneGeneratorSettingsTest, TheUnboundControlsStayHiddenAndUntouched)
{
    makePage();
    EXPECT_FALSE(page->m_insertModeGroup->isVisible());
    EXPECT_FALSE(page->m_specialOptionsGroup->isVisible());
    EXPECT_FALSE(page->m_insertMarkers->isVisible());
    EXPECT_FALSE(page->m_vowelChartProfile->isVisible());
    EXPECT_TRUE(page->groupBox->isVisible());
    page->storeToOptions();
    EXPECT_FALSE(page->m_insertMarkers->isChecked());
    EXPECT_FALSE(page->checkBox->isChecked());
}

} // namespace ToneGeneratorSettingsTests
