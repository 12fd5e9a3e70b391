#include "dialogs/tonegenerator/ToneGeneratorSettings.h"
#include "dialogs/tonegenerator/ToneGeneratorFormHelpers.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/InputFormats.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "widgets/ApplicationSignalRelay.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/NumericEditWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ToneGeneratorSettingsDetail {

QString tr(const char* text)
{
    return QCoreApplication::translate("ToneGeneratorSettings", text);
}

} // namespace ToneGeneratorSettingsDetail

ToneGeneratorSettings::ToneGeneratorSettings(QWidget* parent)
    : QWidget(parent)
    , SchemaEditorBase(toneGeneratorSchemaTable)
{
    buildForm();
    m_insertModeGroup->hide();
    m_specialOptionsGroup->hide();
    m_insertMarkers->hide();

    AppEngine* engine = AppEngine::getRunning();
    if (engine != nullptr) {
        const Options::AnalyzerData& analyzer = engine->getOptions().analyzerData;
        m_resonanceIntensityTop->setupInt(-100, 50, static_cast<int>(analyzer.resonanceIntensityTop),
                                          ToneGeneratorForm::unitDb);
        m_resonanceIntensityRange->setupInt(10, 250, static_cast<int>(analyzer.resonanceIntensityRange),
                                            ToneGeneratorForm::unitDb);
    }
    const int current = engine ? engine->getDeviceOptionsManager().waveGeneratorSamplingRate2 : getDefaultSamplingRate();
    bool offered = false;
    for (int rate : getSupportedSamplingRates()) {
        m_samplingRate->addItem(QString::number(rate));
        offered = offered || rate == current;
    }
    if (!offered)
        m_samplingRate->addItem(QString::number(current));
    m_vowelChartProfileLabel->hide();
    m_vowelChartProfile->hide();

    connect(m_samplingRate, &QComboBox::currentIndexChanged, this, [this] { onSamplingRateChanged(); });
    connect(m_resonanceIntensityTop, &NumericEditWidget::valueChanged, this, [this] { onResonanceScaleChanged(); });
    connect(m_resonanceIntensityRange, &NumericEditWidget::valueChanged, this, [this] { onResonanceScaleChanged(); });
    ApplicationSignalRelay::connect("schemaListsRetranslated()", this, [this] { retranslateSchemaList(); });
}


ToneGeneratorSettings::~ToneGeneratorSettings() = default;

void ToneGeneratorSettings::buildForm()
{
    using ToneGeneratorForm::named;
    using ToneGeneratorSettingsDetail::tr;
    setObjectName(QStringLiteral("ToneGeneratorSettings"));
    setWindowTitle(tr("Form"));
    resize(663, 498);
    auto* horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setSpacing(12);
    horizontalLayout_3->addLayout(new QHBoxLayout());
    auto* gridLayout = new QGridLayout();
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);

    auto* horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setSpacing(4);
    horizontalLayout_4->addWidget(named(new QLabel(tr("Sampling Rate:"), this), "label"));
    m_samplingRate = named(new QComboBox(this), "m_samplingRate");
    m_samplingRate->setMinimumWidth(100);
    m_samplingRate->setEditable(false);
    horizontalLayout_4->addWidget(m_samplingRate);
    horizontalLayout_4->addWidget(named(new QLabel(QStringLiteral("Hz"), this), "label_2"));
    horizontalLayout_4->addStretch();
    gridLayout->addLayout(horizontalLayout_4, 1, 0);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 1);

    auto* horizontalLayout_5 = new QHBoxLayout();
    m_vowelChartProfileLabel = named(new QLabel(tr("Vowel Chart Profile:"), this), "m_vowelChartProfileLabel");
    m_vowelChartProfile = named(new FontStyleComboBox(this), "m_vowelChartProfile");
    horizontalLayout_5->addWidget(m_vowelChartProfileLabel);
    horizontalLayout_5->addWidget(m_vowelChartProfile);
    gridLayout->addLayout(horizontalLayout_5, 1, 2);

    auto* horizontalLayout = new QHBoxLayout();
    m_insertModeGroup = named(new QGroupBox(tr("Insert Mode"), this), "m_insertModeGroup");
    auto* verticalLayout_2 = new QVBoxLayout(m_insertModeGroup);
    m_appendMode = named(new QRadioButton(tr("append to end"), m_insertModeGroup), "m_appendMode");
    m_replaceMode = named(new QRadioButton(tr("replace existing"), m_insertModeGroup), "m_replaceMode");
    verticalLayout_2->addWidget(m_appendMode);
    verticalLayout_2->addWidget(m_replaceMode);
    horizontalLayout->addWidget(m_insertModeGroup);
    horizontalLayout->addStretch();
    gridLayout->addLayout(horizontalLayout, 2, 0);
    m_insertMarkers = named(new QCheckBox(tr("Create markers for pitch steps"), this), "m_insertMarkers");
    gridLayout->addWidget(m_insertMarkers, 3, 0);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 0);

    groupBox = named(new QGroupBox(tr("Resonance Intensity Scale"), this), "groupBox");
    auto* gridLayout_2 = new QGridLayout(groupBox);
    gridLayout_2->addWidget(named(new QLabel(tr("Top:"), groupBox), "label_3"), 0, 0);
    m_resonanceIntensityTop = named(new NumericEditWidget(groupBox), "m_resonanceIntensityTop");
    m_resonanceIntensityTop->setToolTip(QString());
    gridLayout_2->addWidget(m_resonanceIntensityTop, 0, 1);
    gridLayout_2->addWidget(named(new QLabel(tr("Range:"), groupBox), "label_4"), 1, 0);
    m_resonanceIntensityRange = named(new NumericEditWidget(groupBox), "m_resonanceIntensityRange");
    m_resonanceIntensityRange->setToolTip(QString());
    gridLayout_2->addWidget(m_resonanceIntensityRange, 1, 1);
    gridLayout->addWidget(groupBox, 5, 0);
    gridLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 5, 1);
    gridLayout->addLayout(new QHBoxLayout(), 6, 0);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);
    horizontalLayout_3->addLayout(gridLayout);
    horizontalLayout_3->addStretch();

    auto* verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->addStretch();
    m_specialOptionsGroup = named(new QGroupBox(tr("Special Options"), this), "m_specialOptionsGroup");
    auto* verticalLayout_3 = new QVBoxLayout(m_specialOptionsGroup);
    checkBox = named(new QCheckBox(tr("allow aliasing"), m_specialOptionsGroup), "checkBox");
    verticalLayout_3->addWidget(checkBox);
    verticalLayout_4->addWidget(m_specialOptionsGroup);
    horizontalLayout_3->addLayout(verticalLayout_4);

    setTabOrder(m_samplingRate, m_vowelChartProfile);
    setTabOrder(m_vowelChartProfile, m_appendMode);
    setTabOrder(m_appendMode, m_replaceMode);
    setTabOrder(m_replaceMode, m_insertMarkers);
    setTabOrder(m_insertMarkers, m_resonanceIntensityTop);
    setTabOrder(m_resonanceIntensityTop, m_resonanceIntensityRange);
    setTabOrder(m_resonanceIntensityRange, checkBox);
}

void ToneGeneratorSettings::updateFromOptions()
{
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr)
        return;
    {
        const QSignalBlocker blocker(m_samplingRate);
        m_samplingRate->setCurrentText(QString::number(engine->getDeviceOptionsManager().waveGeneratorSamplingRate2));
    }
    const Options::AnalyzerData& analyzer = engine->getOptions().analyzerData;
    m_resonanceIntensityTop->setValue(analyzer.resonanceIntensityTop);
    m_resonanceIntensityRange->setValue(analyzer.resonanceIntensityRange);
}

void ToneGeneratorSettings::storeToOptions()
{
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr)
        return;
    bool ok = false;
    const int rate = m_samplingRate->currentText().toInt(&ok, 10);
    if (ok && rate > 0) {
        engine->getDeviceOptionsManager().waveGeneratorSamplingRate2 = rate;
        engine->getToneGeneratorOptions().sampleRate = static_cast<double>(rate);
    }
    Options::AnalyzerData& analyzer = engine->getOptions().analyzerData;
    analyzer.setResonanceIntensityTop(m_resonanceIntensityTop->value());
    analyzer.setResonanceIntensityRange(m_resonanceIntensityRange->value());
}

void ToneGeneratorSettings::setVowelChartProfileMaximumWidth(int width)
{
    m_vowelChartProfile->setMaximumWidth(width);
}

void ToneGeneratorSettings::optionsChanged()
{
    updateFromOptions();
}

void ToneGeneratorSettings::showEvent(QShowEvent*)
{
    m_insertMarkers->setFocus(Qt::OtherFocusReason);
}

void ToneGeneratorSettings::onSamplingRateChanged()
{
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr)
        return;
    const int before = engine->getDeviceOptionsManager().waveGeneratorSamplingRate2;
    storeToOptions();
    if (engine->getDeviceOptionsManager().waveGeneratorSamplingRate2 != before)
        engine->reopenToneGeneratorRecorder();
    engine->getOptions().notifyOptionsChanged(nullptr);
}

void ToneGeneratorSettings::onResonanceScaleChanged()
{
    storeToOptions();
    if (AppEngine* engine = AppEngine::getRunning())
        engine->notifyToneGeneratorChanged(nullptr, false);
}
