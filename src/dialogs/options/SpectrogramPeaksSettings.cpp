#include "dialogs/options/SpectrogramPeaksSettings.h"

#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/ColorPanelButton2.h"
#include "dialogs/options/AnalyzerPageUpdate.h"
#include "widgets/NumericEditWidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Colour-table entry of the peaks line.
constexpr int peaksLineColorEntry = 20;

NumericEditWidget* peaksNumericEdit(QWidget* parent, const char* name)
{
    auto* edit = new NumericEditWidget(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* peaksLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

SpectrogramPeaksSettings::SpectrogramPeaksSettings(QWidget* parent) : OptionsPage(parent)
{
    buildForm();
    m_spectrogramPeaksColor->setColorIndex(peaksLineColorEntry);
    m_numPeaks->setup(0, 0, 0, 0, 12, 2, 1);
    m_minIntensity->setup(3, 0, 0, -120, 0, -60, 1);
    m_minFrequency->setup(1, 0, 1, 0, 20000, 10, 1);
    m_maxFrequency->setup(1, 0, 1, 0, 20000, 10000, 1);
    m_numPeaks->setToolTip(tr("Number of strongest spectral peaks to detect per analysis frame."));
    m_minIntensity->setToolTip(tr("Minimum peak intensity in dB. Spectral peaks below this level are ignored."));
    m_minFrequency->setToolTip(tr("Lowest frequency to consider when detecting peaks."));
    m_maxFrequency->setToolTip(tr("Highest frequency to consider when detecting peaks."));
    refresh();
    connect(m_displaySpectrogramPeaks, &QCheckBox::toggled, this, &SpectrogramPeaksSettings::SetModified);
    for (NumericEditWidget* edit : {m_numPeaks, m_minIntensity, m_minFrequency, m_maxFrequency})
        connect(edit, &NumericEditWidget::valueChanged, this, &SpectrogramPeaksSettings::SetModified);
}

SpectrogramPeaksSettings::~SpectrogramPeaksSettings() = default;

void SpectrogramPeaksSettings::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SpectrogramPeaksSettings"));
    resize(400, 536);
    setWindowTitle(tr("Peaks"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    outer->addLayout(grid);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_displaySpectrogramPeaks = new QCheckBox(tr("Display Peaks on Spectrogram"), this);
    m_displaySpectrogramPeaks->setObjectName(QStringLiteral("m_displaySpectrogramPeaks"));
    grid->addWidget(m_displaySpectrogramPeaks, 0, 0, 1, 5);

    grid->addWidget(peaksLabel(tr("Color:"), this, "label_color"), 1, 0);
    auto* colorRow = new QHBoxLayout;
    colorRow->setSpacing(0);
    m_spectrogramPeaksColor = new ColorPanelButton2(this);
    m_spectrogramPeaksColor->setObjectName(QStringLiteral("m_spectrogramPeaksColor"));
    m_spectrogramPeaksColor->setText(QStringLiteral("col"));
    colorRow->addWidget(m_spectrogramPeaksColor);
    colorRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(colorRow, 1, 1, 1, 4);

    grid->addWidget(peaksLabel(tr("Number of peaks:"), this, "label_numPeaks"), 2, 0);
    m_numPeaks = peaksNumericEdit(this, "m_numPeaks");
    grid->addWidget(m_numPeaks, 2, 1);
    grid->addWidget(peaksLabel(tr("Min Intensity:"), this, "label_minIntensity"), 3, 0);
    m_minIntensity = peaksNumericEdit(this, "m_minIntensity");
    grid->addWidget(m_minIntensity, 3, 1);

    m_frequencyLabel = peaksLabel(tr("Frequency Range:"), this, "m_frequencyLabel");
    grid->addWidget(m_frequencyLabel, 4, 0);
    m_minFrequency = peaksNumericEdit(this, "m_minFrequency");
    grid->addWidget(m_minFrequency, 4, 1);
    m_toLabel = peaksLabel(tr("to:"), this, "m_toLabel");
    grid->addWidget(m_toLabel, 4, 2);
    m_maxFrequency = peaksNumericEdit(this, "m_maxFrequency");
    grid->addWidget(m_maxFrequency, 4, 3);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 4);

    setTabOrder(m_displaySpectrogramPeaks, m_numPeaks);
    setTabOrder(m_numPeaks, m_minIntensity);
    setTabOrder(m_minIntensity, m_minFrequency);
    setTabOrder(m_minFrequency, m_maxFrequency);
}

std::string SpectrogramPeaksSettings::getHelpTopic() const
{
    return "ref-settings-display-peaks";
}

void SpectrogramPeaksSettings::updateFromOptions()
{
    refresh();
}

void SpectrogramPeaksSettings::optionsChanged()
{
    refresh();
}

void SpectrogramPeaksSettings::refresh()
{
    // A pending edit is the user's latest word: store it before showing the stored values.
    if (isModified()) {
        OnOK();
        // OnOK's update may already have reloaded the page through the change notification.
    }
    const Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    const Options::AnalyzerData& data = options.analyzerData;
    {
        const QSignalBlocker blocker(m_displaySpectrogramPeaks);
        m_displaySpectrogramPeaks->setChecked(options.analyzerDisplayType->displaySpectrogramPeaks);
    }
    m_numPeaks->setValue(double(data.numSpectrogramPeaks));
    m_minIntensity->setValue(data.minPeakIntensity);
    m_minFrequency->setValue(data.minPeakFrequency);
    m_maxFrequency->setValue(data.maxPeakFrequency);
}

void SpectrogramPeaksSettings::OnOK()
{
    if (!isModified())
        return;
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    options.analyzerDisplayType->setDisplaySpectrogramPeaks(m_displaySpectrogramPeaks->isChecked());
    Options::AnalyzerData& data = options.analyzerData;
    data.numSpectrogramPeaks = int(m_numPeaks->value());
    data.minPeakIntensity = m_minIntensity->value();
    data.minPeakFrequency = m_minFrequency->value();
    data.maxPeakFrequency = m_maxFrequency->value();
    // Cleared before the update: the update's change notification reloads this page.
    clearModified();
    requestAnalyzerUpdate(4);
}
