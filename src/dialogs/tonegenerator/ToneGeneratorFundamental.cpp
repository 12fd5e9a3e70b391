#include "dialogs/tonegenerator/ToneGeneratorFundamental.h"

#include "dialogs/tonegenerator/ToneGeneratorFormHelpers.h"

#include "widgets/ContextMenuButton.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/FreqRangeWidgetController.h"
#include "widgets/HarmonicAmplitudeEditor.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/ThemedStandaloneIconEngine.h"
#include "widgets/WidgetHelpers.h"

#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SpectrumHarmonics.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/NoteLabelFormat.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace ToneGeneratorForm;

namespace {

constexpr int fundamentalChannel = 3;
constexpr int keyboardChannel = 0;
constexpr int intervalsType = 9;
constexpr double maximumFrequency = 20000.0;

ToneDispatcher* engineDispatcher()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine ? &engine->getToneDispatcher() : nullptr;
}

} // namespace

ToneGeneratorFundamental::ToneGeneratorFundamental(QWidget* parent, Options::ToneGeneratorOptions* options)
    : QWidget(parent), MidiInputSource(engineDispatcher(), &toneOwner), toneOptions(options)
{
    buildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_loadSliderPitchButtonMac->setAttribute(Qt::WA_MacSmallSize);
    m_loadSliderPitchButtonWin->hide();
    m_swapFromToButtonMac->setAttribute(Qt::WA_MacSmallSize);
    swapButton = m_swapFromToButtonMac;
    m_swapFromToButtonWin->hide();
    swapButton->setIcon(themedIcon(QStringLiteral("swap@2x.png")));

    rangeController = new FreqRangeWidgetController(this, m_minNoteCombo, m_maxNoteCombo, m_editSpinScaleMin,
                                                    m_editSpinScaleMax, m_octavesOnly, swapButton);
    rangeController->setRange(toneOptions->fundamentalFrom, toneOptions->fundamentalTo, maximumFrequency,
                              maximumFrequency);
    m_editSpinNumHarmonics->setup(unitHz, 0, logarithmic, 1, 24000, toneOptions->maxHarmonicFrequency, 1);
    // Hidden editors keep their space, so that the rows do not jump when the type changes.
    setRetainSizeWhenHidden(m_editSpinNumHarmonics, true, false);
    setRetainSizeWhenHidden(m_editSpinLacunarity, true, false);
    setRetainSizeWhenHidden(m_editSpinAmplitudeDBDelta, true, false);
    const QMargins margins = m_verticalLayout_page1->contentsMargins();
    m_verticalLayout_page1->setContentsMargins(margins.left(), margins.top() - 1, margins.right(), margins.bottom());
    m_verticalLayout_page1->setSpacing(22);

    m_editSpinScaleTransition->setup(unitPercent, 0, linear, 0, 100, toneOptions->transitionFraction, 1);
    m_editSpinLacunarity->setup(noUnit, 2, linear, 0, 5, toneOptions->lacunarity, 0.01);
    m_editSpinAmplitudeDBDelta->setup(unitDb, 2, linear, -32, 32, toneOptions->harmonicAmplitudeDelta, 0.1);
    m_editSpinBreathiness->setup(unitPercent, 2, linear, 0, 100, toneOptions->breathiness, 1);
    buildHarmonicsMenu();
    m_harmonicAmplitudeEditor->target = toneOptions;
    m_harmonicAmplitudeEditor->refresh(true);
    m_clickTrackTempo->setup(noUnit, 0, logarithmic, 1, 1000, toneOptions->clickTempo, 1);
    m_clickTrackBeatsPerMeasure->setup(noUnit, 0, linear, 1, 20, toneOptions->beatsPerMeasure, 1);
    m_clickDuration->setup(unitMilliseconds, 0, linear, 1, 100, toneOptions->clickDuration, 1);
    fillCombos();
}

ToneGeneratorFundamental::~ToneGeneratorFundamental()
{
    // The note of the from-frequency that the page put into the selection leaves with it.
    if (dispatcher)
        dispatcher->clearSelection(true);
    delete rangeController;
    rangeController = nullptr;
}

void ToneGeneratorFundamental::hideEvent(QHideEvent*) {}

void ToneGeneratorFundamental::buildHarmonicsMenu()
{
    menu = new QMenu(this);
    connect(menu->addAction(tr("Match harmonics of current spectrum")), &QAction::triggered, this,
            &ToneGeneratorFundamental::onMatchHarmonics);
    menu->addSeparator();
    // Only shows whether the record's resonance filter is on; storeData sets it back.
    resonancesAppliedAction = menu->addAction(tr("Resonances are applied"));
    resonancesAppliedAction->setCheckable(true);
    resonancesAppliedAction->setChecked(toneOptions->applyFormantFilter);
    m_harmonicAmplitudeEditor->contextMenu = menu;
    m_harmonicEditorContextMenuButton->menu = menu;
}

void ToneGeneratorFundamental::fillCombos()
{
    isLoading = true;
    const auto cleared = qScopeGuard([this] { isLoading = false; });
    m_waveformTypeCombo->addItems({tr("Sine Wave"), tr("White Noise")});
    m_waveformTypeCombo->setCurrentIndex(toneOptions->waveformType);

    const std::pair<QString, int> types[] = {
        {tr("Constant Pitch"), 0}, {tr("Single Step"), 1},     {tr("Use note sliders"), 11}, {tr("Major triad"), 4},
        {tr("Major scale"), 2},    {tr("Minor triad"), 5},     {tr("Minor scale"), 3},       {tr("Fifth + Fourth"), 8},
        {tr("Intervals"), 9},      {tr("Sweep (linear)"), 6}, {tr("Sweep (log)"), 7},       {tr("Semitone steps"), 10},
        {tr("Click Track"), 12},
    };
    for (const auto& [text, type] : types) {
        m_fundamentalTypeCombo->addItem(text, type);
        if (type == 11)
            m_fundamentalTypeCombo->setItemFontStyle(m_fundamentalTypeCombo->count() - 1, false, true);
    }

    m_overtoneNumberCombo->addItems({tr("Specify max amount:"), tr("Up to maximum"), tr("Up to frequency:")});
    m_overtoneSpacingCombo->addItems(
        {tr("Harmonic Series"), tr("Octaves"), tr("Multiply by:"), tr("Fundamental factor:")});
    m_overtoneAmplitudeCombo->addItems({tr("Tilt (dB/Octave):"), tr("dB/Overtone:"), tr("Half intensity/Octave"),
                                        tr("Flat"), tr("Custom")});
    m_overtoneNumberCombo->setCurrentIndex(toneOptions->overtoneNumberType);
    m_overtoneSpacingCombo->setCurrentIndex(toneOptions->overtoneSpacingType);
    m_overtoneAmplitudeCombo->setCurrentIndex(toneOptions->overtoneAmplitudeType);

    onOvertoneNumberTypeChanged();
    onOvertoneSpacingTypeChanged();
    showAmplitudeDeltaEditor();
    onFundamentalTypeChanged();
    onWaveformTypeChanged();
    onFrequencyRangeChanged();

    connectHandlers();
    const QString loadTip = tr("Read the notes from your note sliders into the list below, and use them as the pitch "
                               "sequence for playback.");
    m_loadSliderPitchButtonWin->setToolTip(loadTip);
    m_loadSliderPitchButtonMac->setToolTip(loadTip);
}

void ToneGeneratorFundamental::connectHandlers()
{
    connect(m_waveformTypeCombo, &QComboBox::currentIndexChanged, this,
            &ToneGeneratorFundamental::onWaveformTypeChanged);
    connect(m_fundamentalTypeCombo, &QComboBox::currentIndexChanged, this,
            &ToneGeneratorFundamental::onFundamentalTypeChanged);
    connect(m_overtoneNumberCombo, &QComboBox::currentIndexChanged, this,
            &ToneGeneratorFundamental::onOvertoneNumberTypeChanged);
    connect(m_overtoneSpacingCombo, &QComboBox::currentIndexChanged, this,
            &ToneGeneratorFundamental::onOvertoneSpacingTypeChanged);
    connect(m_overtoneAmplitudeCombo, &QComboBox::currentIndexChanged, this,
            &ToneGeneratorFundamental::onOvertoneAmplitudeTypeChanged);
    connect(m_editSpinNumHarmonics, &NumericEditWidget::valueChanged, this, [this](double value) {
        updateHarmonicsEnabled();
        onValueChanged(value != 0.0);
    });
    for (NumericEditWidget* edit : {m_editSpinBreathiness, m_editSpinScaleTransition, m_editSpinLacunarity,
                                    m_editSpinAmplitudeDBDelta, m_clickTrackTempo, m_clickTrackBeatsPerMeasure,
                                    m_clickDuration})
        connect(edit, &NumericEditWidget::valueChanged, this, [this](double value) { onValueChanged(value != 0.0); });
    connect(m_returnToStart, &QCheckBox::clicked, this, &ToneGeneratorFundamental::onReturnToStartClicked);
    connect(m_addSliders, &QCheckBox::clicked, this, &ToneGeneratorFundamental::onValueChanged);
    connect(m_loadSliderPitchButtonWin, &QToolButton::clicked, this, &ToneGeneratorFundamental::onLoadFromNoteSliders);
    connect(m_loadSliderPitchButtonMac, &QPushButton::clicked, this, &ToneGeneratorFundamental::onLoadFromNoteSliders);
    connect(rangeController, &FreqRangeWidgetController::hasChanged, this,
            &ToneGeneratorFundamental::onFrequencyRangeChanged);
    connect(m_harmonicAmplitudeEditor, &HarmonicAmplitudeEditor::onSetCustomAmplitudes, this,
            &ToneGeneratorFundamental::onCustomAmplitudesSet);
}

int ToneGeneratorFundamental::currentFundamentalType() const
{
    return m_fundamentalTypeCombo->currentData().toInt();
}

void ToneGeneratorFundamental::onWaveformTypeChanged()
{
    qDebug() << "onWaveformTypeChanged";
    const bool noise = m_waveformTypeCombo->currentIndex() == 1;
    waveformSpacer->changeSize(20, 6, QSizePolicy::Minimum, noise ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    m_whiteNoiseLabel->setVisible(!noise);
    m_editSpinBreathiness->setVisible(!noise);
    m_scaleRange_groupBox->setVisible(!noise);
    m_stackedWidget->setCurrentWidget(noise ? page_2 : page);
    if (!isLoading) {
        emit hasChangedLayout();
        emit hasChanged();
    }
}

void ToneGeneratorFundamental::onFundamentalTypeChanged()
{
    qDebug() << "onFundamentalTypeChanged";
    const int t = currentFundamentalType();
    const bool sliders = t == 11;
    const bool ranged = t != 0 && t != 11;
    const bool stepped = ranged && t != 6 && t != 7;
    const bool click = t == 12;
    m_loadSliderPitchButtonMac->setVisible(sliders);
    m_sliderPitchText->setVisible(sliders);
    for (QWidget* w : {static_cast<QWidget*>(m_noteLabel), static_cast<QWidget*>(m_frequencyLabel),
                       static_cast<QWidget*>(m_minNoteCombo), static_cast<QWidget*>(m_editSpinScaleMin)})
        w->setVisible(!sliders);
    for (QWidget* w : {static_cast<QWidget*>(m_smoothnessLabel), static_cast<QWidget*>(m_editSpinScaleTransition),
                       static_cast<QWidget*>(m_addSliders)})
        w->setVisible(stepped && !click);
    m_returnToStart->setVisible(ranged && !click);
    m_groupBox_Overtones->setVisible(!click);
    for (QWidget* w : {static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_toLabel),
                       static_cast<QWidget*>(m_maxNoteCombo), static_cast<QWidget*>(m_editSpinScaleMax),
                       static_cast<QWidget*>(swapButton), static_cast<QWidget*>(m_octavesOnly)})
        w->setVisible(ranged);
    m_clickTrackWidget->setVisible(click);
    if (sliders)
        pitchSpacer->changeSize(0, 0, QSizePolicy::Maximum, QSizePolicy::Maximum);
    else
        pitchSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_2->invalidate();
    m_fromLabel->setText(click ? tr("Strong click:") : tr("from:"));
    m_toLabel->setText(click ? tr("Weak click:") : tr("to:"));

    {
        const QSignalBlocker returnBlocker(m_returnToStart);
        const QSignalBlocker octaveBlocker(m_octavesOnly);
        if (t == intervalsType) {
            // "Intervals" always returns to the first note and spans its own intervals.
            m_returnToStart->setEnabled(false);
            m_returnToStart->setChecked(true);
            m_octavesOnly->setEnabled(false);
            m_octavesOnly->setChecked(false);
        } else {
            m_returnToStart->setEnabled(true);
            m_returnToStart->setChecked(toneOptions->returnToStart);
            m_octavesOnly->setEnabled(true);
            m_octavesOnly->setChecked(toneOptions->limitToOneOctave);
            if (sliders)
                updateSliderPitchText();
        }
        if (!isLoading) {
            emit hasChangedLayout();
            emit hasChanged();
        }
        emit hasChangedFundamentalType();
    }
}

void ToneGeneratorFundamental::onOvertoneNumberTypeChanged()
{
    qDebug() << "onOvertoneNumberTypeChanged";
    switch (m_overtoneNumberCombo->currentIndex()) {
    case 0:
        m_editSpinNumHarmonics->show();
        m_editSpinNumHarmonics->setToolTip(m_overtoneNumberCombo->toolTip());
        m_editSpinNumHarmonics->setup(noUnit, 0, linear, 1, 100, toneOptions->numHarmonics, 1);
        break;
    case 2:
        m_editSpinNumHarmonics->show();
        m_editSpinNumHarmonics->setToolTip(richTextToolTip(
            tr("Add overtones up to this frequency (or half the sampling rate, whichever is lower).")));
        m_editSpinNumHarmonics->setup(unitHz, 0, logarithmic, 1, 24000, toneOptions->maxHarmonicFrequency, 1);
        break;
    default: m_editSpinNumHarmonics->hide(); break;
    }
    updateHarmonicsEnabled();
    if (!isLoading)
        emit hasChanged();
}

void ToneGeneratorFundamental::onOvertoneSpacingTypeChanged()
{
    qDebug() << "onOvertoneSpacingTypeChanged";
    switch (m_overtoneSpacingCombo->currentIndex()) {
    case 2:
        m_editSpinLacunarity->show();
        m_editSpinLacunarity->setToolTip(
            tr("<p>Each overtone will have the frequency of its predecessor multiplied by the entered factor. If the "
               "factor is 2.0, this is the same as selecting Octaves.</p><p>In mathematical terms:<br/>"
               "<code>frequency(n)&nbsp;=&nbsp;factor*frequency(n-1)</code></p>"));
        m_editSpinLacunarity->setup(noUnit, 2, linear, 1, 5, toneOptions->lacunarity, 0.01);
        break;
    case 3:
        m_editSpinLacunarity->show();
        m_editSpinLacunarity->setToolTip(
            tr("<p>Each overtone will have the frequency of the fundamental, multiplied by a factor and by the number "
               "of the overtone. If the factor is 1.0, this will generate the harmonic series. In other words, the "
               "factor sets the distance between consecutive overtones.</p><p>In mathematical terms:<br/>"
               "<code>frequency(n)&nbsp;=&nbsp;n*factor*fundamental</code></p>"));
        m_editSpinLacunarity->setup(noUnit, 2, linear, 0, 5, toneOptions->addFactor, 0.01);
        break;
    default: m_editSpinLacunarity->hide(); break;
    }
    if (!isLoading)
        emit hasChanged();
}

void ToneGeneratorFundamental::showAmplitudeDeltaEditor()
{
    const int type = m_overtoneAmplitudeCombo->currentIndex();
    if (type >= 2) {
        m_editSpinAmplitudeDBDelta->hide();
        return;
    }
    m_editSpinAmplitudeDBDelta->show();
    m_editSpinAmplitudeDBDelta->setValue(toneOptions->harmonicAmplitudeDelta);
}

void ToneGeneratorFundamental::onOvertoneAmplitudeTypeChanged()
{
    qDebug() << "onOvertoneAmplitudeTypeChanged";
    showAmplitudeDeltaEditor();
    if (!isLoading)
        emit hasChanged();
}

void ToneGeneratorFundamental::updateHarmonicsEnabled()
{
    // A count of 1 is the fundamental alone: no overtones to space or weigh.
    const bool enabled = !(m_overtoneNumberCombo->currentIndex() == 0 && m_editSpinNumHarmonics->value() <= 1);
    m_overtoneSpacingCombo->setEnabled(enabled);
    m_editSpinLacunarity->setEnabled(enabled);
    m_overtoneAmplitudeCombo->setEnabled(enabled);
    m_editSpinAmplitudeDBDelta->setEnabled(enabled);
}

void ToneGeneratorFundamental::onValueChanged(bool layoutToo)
{
    qDebug() << "onValueChanged";
    if (isLoading)
        return;
    if (layoutToo)
        emit hasChangedLayout();
    emit hasChanged();
}

void ToneGeneratorFundamental::onReturnToStartClicked()
{
    qDebug() << "onReturnToStartClicked";
    if (!isLoading)
        emit hasChanged();
    emit hasChangedFundamentalType();
}

void ToneGeneratorFundamental::onFrequencyRangeChanged()
{
    qDebug() << "onFrequencyRangeChanged";
    if (!isDispatchingTone && dispatcher) {
        const int n = FrequencyConverter::getInstance().getNoteIndex(rangeController->lowerFrequency(), false);
        if (n > 0) {
            isDispatchingTone = true;
            const auto cleared = qScopeGuard([this] { isDispatchingTone = false; });
            Tone tone;
            tone.setNote(n, n);
            dispatcher->updateTone(nullptr, fundamentalChannel, tone, true, true);
        }
    }
    emit hasChangedFundamentalFrequency();
}

void ToneGeneratorFundamental::onTonesChanged(ToneSelectionOwner*, int channel, int kind)
{
    if (isDispatchingTone || !dispatcher)
        return;
    isDispatchingTone = true;
    const auto cleared = qScopeGuard([this] { isDispatchingTone = false; });
    const Tone added = dispatcher->getCurrentTone();
    if (channel != keyboardChannel || kind != ToneDispatcher::ToneAdded || added.key < 0)
        return;
    const int n = FrequencyConverter::getInstance().getNoteIndex(rangeController->lowerFrequency(), false);
    if (n == added.getNoteIndex())
        return;
    Tone previous;
    previous.setNote(n, n);
    dispatcher->updateTone(nullptr, fundamentalChannel, previous, false, false);
    rangeController->setMinKeepRatio(added.frequency);
    dispatcher->updateTone(nullptr, fundamentalChannel, added, true, false);
}

void ToneGeneratorFundamental::onLoadFromNoteSliders()
{
    qDebug() << "onLoadFromNoteSliders";
    AppEngine* engine = AppEngine::getRegistered();
    if (!engine || !engine->hasCurrentFileSession())
        return;
    FileSession* session = engine->getCurrentFileSession();
    if (!session)
        return;
    toneOptions->CustomSteps = session->getSliderData();
    updateSliderPitchText();
}

void ToneGeneratorFundamental::updateSliderPitchText()
{
    const auto& sliders = toneOptions->CustomSteps.sliders;
    if (sliders.empty()) {
        m_sliderPitchText->setPlainText(
            tr("Create some note sliders, then click \"Load from note sliders\" to import them."));
        return;
    }
    bool showNote = true;
    bool showHz = false;
    if (AppEngine* engine = AppEngine::getRegistered()) {
        const SliderData& display = engine->getSliderData();
        showNote = display.showNoteName || !display.showFrequency;
        showHz = display.showFrequency;
    }
    QString text;
    char buffer[noteLabelBufferSize];
    for (size_t i = 0; i < sliders.size(); ++i) {
        formatNoteLabel(false, showNote, showHz, 0, buffer, false, sliders[i].fundamental, 0.0f, -1);
        text += QStringLiteral("%1: %2\n").arg(i + 1).arg(QString::fromUtf8(buffer).trimmed());
    }
    m_sliderPitchText->setPlainText(text);
}

void ToneGeneratorFundamental::onMatchHarmonics()
{
    qDebug() << "onMatchHarmonics";
    AppEngine* engine = AppEngine::getRegistered();
    if (!engine || !engine->hasCurrentFileSession())
        return;
    FileSession* session = engine->getCurrentFileSession();
    const SpectrumResult* state = session->getSpectrogramModel().getCurrentAnalysisState();
    std::vector<std::pair<float, float>> harmonics;
    if (state == nullptr || !findSpectrumHarmonics(*state, session->getFrequencyAnalyzer(), harmonics, 0.0)) {
        QMessageBox::warning(this, tr("Match harmonics"),
                             tr("To match the current harmonics, enable the spectrum and place the cursor at a "
                                "time position where there is a valid fundamental pitch."),
                             QMessageBox::Ok);
        return;
    }
    applyMatchedHarmonics(harmonics);
}

void ToneGeneratorFundamental::applyMatchedHarmonics(const std::vector<std::pair<float, float>>& harmonics)
{
    std::vector<double> amplitudes;
    amplitudes.reserve(harmonics.size());
    for (const auto& harmonic : harmonics)
        amplitudes.push_back(std::pow(10.0, harmonic.second * 0.05));
    toneOptions->setCustomAmplitudes(amplitudes);
    toneOptions->overtoneAmplitudeType = customAmplitudeType;
    m_harmonicAmplitudeEditor->refresh(true);
    showCustomAmplitudeType();
    emit hasChangedHarmonics();
}

void ToneGeneratorFundamental::onCustomAmplitudesSet()
{
    qDebug() << "onCustomAmplitudesSet";
    toneOptions->overtoneAmplitudeType = customAmplitudeType;
    showCustomAmplitudeType();
    emit hasChangedHarmonics();
}

void ToneGeneratorFundamental::showCustomAmplitudeType()
{
    isLoading = true;
    const auto cleared = qScopeGuard([this] { isLoading = false; });
    m_overtoneAmplitudeCombo->setCurrentIndex(customAmplitudeType);
}

void ToneGeneratorFundamental::loadData()
{
    qDebug() << "loadData";
    isLoading = true;
    const auto cleared = qScopeGuard([this] { isLoading = false; });
    m_waveformTypeCombo->setCurrentIndex(toneOptions->waveformType);
    const int typeIndex = m_fundamentalTypeCombo->findData(toneOptions->fundamentalType);
    if (typeIndex >= 0)
        m_fundamentalTypeCombo->setCurrentIndex(typeIndex);
    m_editSpinScaleTransition->setValue(toneOptions->transitionFraction);
    // "Intervals" keeps its forced return and free range, whatever the record holds.
    if (currentFundamentalType() != intervalsType) {
        m_returnToStart->setChecked(toneOptions->returnToStart);
        m_octavesOnly->setChecked(toneOptions->limitToOneOctave);
    }
    m_addSliders->setChecked(toneOptions->addSliderPerNote);
    rangeController->applyRange(true, toneOptions->fundamentalFrom, toneOptions->fundamentalTo);
    m_clickTrackTempo->setValue(toneOptions->clickTempo);
    m_clickTrackBeatsPerMeasure->setValue(toneOptions->beatsPerMeasure);
    m_clickDuration->setValue(toneOptions->clickDuration);
    m_editSpinBreathiness->setValue(toneOptions->breathiness);
    m_overtoneNumberCombo->setCurrentIndex(toneOptions->overtoneNumberType);
    m_overtoneSpacingCombo->setCurrentIndex(toneOptions->overtoneSpacingType);
    m_overtoneAmplitudeCombo->setCurrentIndex(toneOptions->overtoneAmplitudeType);
    onOvertoneNumberTypeChanged();
    onOvertoneSpacingTypeChanged();
    showAmplitudeDeltaEditor();
    m_harmonicAmplitudeEditor->refreshTimer.start();
}

void ToneGeneratorFundamental::storeData()
{
    Options::ToneGeneratorOptions& o = *toneOptions;
    o.setWaveformType(m_waveformTypeCombo->currentIndex());
    o.setFundamentalType(currentFundamentalType());
    o.transitionFraction = m_editSpinScaleTransition->value();
    o.returnToStart = m_returnToStart->isChecked();
    o.setFundamentalFrom(rangeController->lowerFrequency());
    o.setFundamentalTo(rangeController->upperFrequency());
    o.limitToOneOctave = m_octavesOnly->isChecked();
    o.addSliderPerNote = m_addSliders->isChecked();
    o.clickTempo = m_clickTrackTempo->value();
    o.beatsPerMeasure = static_cast<int>(m_clickTrackBeatsPerMeasure->value());
    o.clickDuration = static_cast<int>(m_clickDuration->value());
    o.breathiness = m_editSpinBreathiness->value();
    o.setOvertoneNumberType(m_overtoneNumberCombo->currentIndex());
    if (o.overtoneNumberType == 0)
        o.numHarmonics = static_cast<int>(m_editSpinNumHarmonics->value());
    else if (o.overtoneNumberType == 2)
        o.maxHarmonicFrequency = static_cast<int>(m_editSpinNumHarmonics->value());
    o.setOvertoneSpacingType(m_overtoneSpacingCombo->currentIndex());
    if (o.overtoneSpacingType == 2)
        o.lacunarity = m_editSpinLacunarity->value();
    else if (o.overtoneSpacingType == 3)
        o.addFactor = m_editSpinLacunarity->value();
    o.setOvertoneAmplitudeType(m_overtoneAmplitudeCombo->currentIndex());
    if (o.overtoneAmplitudeType == 0 || o.overtoneAmplitudeType == 1)
        o.harmonicAmplitudeDelta = m_editSpinAmplitudeDBDelta->value();
    m_harmonicAmplitudeEditor->refreshTimer.start();
    const QSignalBlocker blocker(resonancesAppliedAction);
    resonancesAppliedAction->setChecked(o.applyFormantFilter);
}
