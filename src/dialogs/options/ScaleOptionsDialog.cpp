#include "dialogs/options/ScaleOptionsDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/StringTable.h"
#include "dialogs/ColorPanelButton2.h"
#include "dialogs/options/SettingsPageServices.h"
#include "dialogs/options/SliderOptionsDialog.h"
#include "widgets/ColorSchemeCombo.h"
#include "widgets/FughettaLabel.h"
#include "widgets/IconTile.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/ScaleWidgetController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace ScaleOptionsDialogDetail {

// The main window's slider-label commands.
constexpr int showNoteNameCommand = 163;
constexpr int showFrequencyCommand = 164;
constexpr int scaleIconStrip = 10;
constexpr int backgroundLineEntry = 10;
constexpr int scaleUnitHz = 1;
constexpr int linearSlider = 0;
constexpr int logarithmicSlider = 1;
constexpr int fixedIncrementsLineType = 2;
// The music font's sharp and flat signs.
constexpr char16_t sharpGlyph = 0xF023;
constexpr char16_t flatGlyph = 0xF062;
constexpr double standardPitch = 440.0;

AppEngine& engine()
{
    return *AppEngine::getRunning();
}

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}

// The concert pitch as the note converter keeps it: the field's value at single precision, so that
// a value read back from the settings file compares equal.
double storedPitch(double value)
{
    return double(float(value));
}

void setCheckedQuietly(QAbstractButton* button, bool on)
{
    const QSignalBlocker blocker(button);
    button->setChecked(on);
}

} // namespace ScaleOptionsDialogDetail

using namespace ScaleOptionsDialogDetail;

ScaleOptionsDialog::ScaleOptionsDialog(QWidget* parent)
    : OptionsPage(parent), m_converter(engine().getLinLogConverter())
{
    buildForm();
    setTitleLabel(m_titleLabel);
    init();
    options().addOutputZoomListener(this);
}

ScaleOptionsDialog::~ScaleOptionsDialog()
{
    options().removeOutputZoomListener(this);
}

void ScaleOptionsDialog::init()
{
    m_pitchFrequencyColormap->setMinimumWidth(300);
    m_colormapModel.attach(m_pitchFrequencyColormap, options().analyzerDisplayType->pitchFrequencyColorMap);
    m_colorPitchByFrequency->setChecked(options().analyzerDisplayType->colorPitchByFrequency);
    for (QCheckBox* unused : {m_colorPianoLabels, m_colorStaffViewNotes, m_colorSliderLabels})
        unused->hide();

    m_scaleController =
        new ScaleWidgetController(this, m_minNoteCombo, m_maxNoteCombo, m_editSpinScaleMin, m_editSpinScaleMax);
    connect(m_scaleController, &ScaleWidgetController::commitScaleChange, this, &ScaleOptionsDialog::SetModified);

    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    m_sharpLabel->setText(QString(QChar(sharpGlyph)));
    m_flatLabel->setText(QString(QChar(flatGlyph)));
    (notes.useSharpAccidental ? m_sharpButton : m_flatButton)->setChecked(true);
    m_drawTemperedButton->setChecked(options().drawTempered);
    m_scaleController->setConverter(&m_converter);
    m_scaleController->connectWidgets();
    (m_converter.getScaleMode() == LinLogConverter::linearMode ? m_scaleLinearButton : m_scaleLogButton)
        ->setChecked(true);
    m_editSpinConcertPitch->setup(scaleUnitHz, 2, linearSlider, 340.0, 540.0, notes.a1Freq, 0.1);
    for (int id = StringTable::STR_NOTES_HELMHOLTZ; id <= StringTable::STR_NOTES_SOLFEGE; ++id)
        m_pitchNotationList->addItem(tableText(StringTable::StringID(id)));
    m_pitchNotationList->setCurrentIndex(notes.getNotation());

    IconTile& strip = IconTile::getInstance(scaleIconStrip);
    m_displayNote->setIcon(strip.getIcon(4));
    m_displayFrequency->setIcon(strip.getIcon(5));
    m_drawTemperedButton->setIcon(strip.getIcon(8));
    m_backgroundLineColor->setFixedWidth(10);
    m_backgroundLineColor->setColorIndex(backgroundLineEntry);
    m_editSpinLineSpacing->setup(scaleUnitHz, 0, logarithmicSlider, 1.0, 10000.0, options().frequencyBackgroundLineSpacing,
                                 10.0);
    m_backgroundLineType->addItem(QCoreApplication::translate("ScaleOptionsForm", "Piano Notes"), 0);
    m_backgroundLineType->addItem(QCoreApplication::translate("ScaleOptionsForm", "Frequency Scale Ticks"), 1);
    m_backgroundLineType->addItem(QCoreApplication::translate("ScaleOptionsForm", "Fixed increments"), 2);
    m_backgroundLineType->setCurrentIndex(options().frequencyBackgroundLineType);
    updateFromOptions();
    setToolTips();

    connect(m_scaleLinearButton, &QRadioButton::toggled, this, &ScaleOptionsDialog::onScaleModeToggled);
    connect(m_pitchNotationList, &QComboBox::currentIndexChanged, this, &ScaleOptionsDialog::onNotationSelected);
    connect(m_editSpinConcertPitch, &NumericEditWidget::valueChanged, this, &ScaleOptionsDialog::onConcertPitchChanged);
    connect(m_resetConcertPitch, &QPushButton::clicked, this, [this] {
        // setValue never signals: the change is applied as a typed one would be, and only when
        // the pitch really changes.
        if (m_editSpinConcertPitch->value() == standardPitch)
            return;
        m_editSpinConcertPitch->setValue(standardPitch);
        onConcertPitchChanged();
    });
    connect(m_displayNote, &QCheckBox::toggled, this, [](bool on) { SliderOptionsDialog::setLabelFlag(showNoteNameCommand, on); });
    connect(m_displayFrequency, &QCheckBox::toggled, this,
            [](bool on) { SliderOptionsDialog::setLabelFlag(showFrequencyCommand, on); });
    connect(m_drawTemperedButton, &QCheckBox::toggled, this, &ScaleOptionsDialog::SetModified);
    connect(m_backgroundLineType, &QComboBox::currentIndexChanged, this, &ScaleOptionsDialog::SetModified);
    connect(m_editSpinLineSpacing, &NumericEditWidget::valueChanged, this, &ScaleOptionsDialog::SetModified);
    for (QRadioButton* button : {m_sharpButton, m_flatButton})
        connect(button, &QRadioButton::clicked, this, &ScaleOptionsDialog::SetModified);
    connect(m_colorPitchByFrequency, &QCheckBox::clicked, this, &ScaleOptionsDialog::SetModified);
    connect(&m_colormapModel, &ColorSchemeComboModel::currentSchemeChanged, this, &ScaleOptionsDialog::SetModified);
}

std::string ScaleOptionsDialog::getHelpTopic() const
{
    return "ref-settings-scale";
}

void ScaleOptionsDialog::updateFromOptions()
{
    // A pending edit (the apply timer still runs) is written before the controls show the stored
    // values again, or a change made elsewhere meanwhile would throw it away.
    if (isModified())
        OnOK();
    m_converter.assignKeepingPixels(engine().getLinLogConverter());
    {
        const QSignalBlocker linear(m_scaleLinearButton);
        const QSignalBlocker log(m_scaleLogButton);
        (m_converter.getScaleMode() == LinLogConverter::linearMode ? m_scaleLinearButton : m_scaleLogButton)
            ->setChecked(true);
    }
    m_scaleController->syncRange(false, false);

    const SliderData& sliders = engine().getSliderData();
    const Options::SkarnelOptions& o = options();
    setCheckedQuietly(m_displayNote, sliders.showNoteName);
    setCheckedQuietly(m_displayFrequency, sliders.showFrequency);
    setCheckedQuietly(m_drawTemperedButton, o.drawTempered);
    {
        const QSignalBlocker blocker(m_backgroundLineType);
        m_backgroundLineType->setCurrentIndex(o.frequencyBackgroundLineType);
    }
    m_editSpinLineSpacing->setValue(o.frequencyBackgroundLineSpacing);
    m_editSpinLineSpacing->setVisible(o.frequencyBackgroundLineType == fixedIncrementsLineType);

    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    {
        const QSignalBlocker sharp(m_sharpButton);
        const QSignalBlocker flat(m_flatButton);
        (notes.useSharpAccidental ? m_sharpButton : m_flatButton)->setChecked(true);
    }
    // The notation and the concert pitch act on the note converter at once; a profile or another
    // window may have changed them since.
    m_editSpinConcertPitch->setValue(notes.a1Freq);
    customUIChanged();
    m_colormapModel.selectScheme(o.analyzerDisplayType->pitchFrequencyColorMap);
    setCheckedQuietly(m_colorPitchByFrequency, o.analyzerDisplayType->colorPitchByFrequency);
}

void ScaleOptionsDialog::customUIChanged()
{
    const QSignalBlocker blocker(m_pitchNotationList);
    m_pitchNotationList->setCurrentIndex(FrequencyConverter::getInstance().getNotation());
}

void ScaleOptionsDialog::onOutputZoomSlot1()
{
    m_scaleController->syncRange(false, false);
}

void ScaleOptionsDialog::onScaleModeToggled()
{
    m_converter.setScaleMode(m_scaleLinearButton->isChecked() ? LinLogConverter::linearMode
                                                               : LinLogConverter::logarithmicMode,
                             true);
    m_scaleController->setConverter(&m_converter);
    m_scaleController->updateRange(true, true);
    SetModified();
}

void ScaleOptionsDialog::onNotationSelected(int position)
{
    FrequencyConverter& notes = FrequencyConverter::getInstance();
    if (position < 0 || position == notes.getNotation())
        return;
    notes.setNotation(unsigned(position));
    notes.buildNoteTables();
    refillNoteCombos(m_converter);
    SetModified();
}

void ScaleOptionsDialog::onConcertPitchChanged()
{
    FrequencyConverter& notes = FrequencyConverter::getInstance();
    notes.a1Freq = storedPitch(m_editSpinConcertPitch->value());
    notes.buildNoteTables();
    m_scaleController->syncRange(true, true);
}

void ScaleOptionsDialog::refillNoteCombos(const LinLogConverter& range)
{
    ScaleWidgetController::fillNoteCombo(m_minNoteCombo, ScaleWidgetController::notePosition(range.getRequiredMin()));
    ScaleWidgetController::fillNoteCombo(m_maxNoteCombo, ScaleWidgetController::notePosition(range.getRequiredMax()));
}

void ScaleOptionsDialog::OnOK()
{
    AppEngine& e = engine();
    e.getFrequencyScaleSettings().assignKeepingPixels(m_converter);

    Options::SkarnelOptions& o = options();
    o.drawTempered = m_drawTemperedButton->isChecked();
    o.frequencyBackgroundLineType = m_backgroundLineType->currentIndex();
    o.frequencyBackgroundLineSpacing = m_editSpinLineSpacing->value();

    FrequencyConverter& notes = FrequencyConverter::getInstance();
    notes.useSharpAccidental = m_sharpButton->isChecked();
    notes.a1Freq = storedPitch(m_editSpinConcertPitch->value());
    notes.buildNoteTables();
    refillNoteCombos(e.getLinLogConverter());

    // An empty name means the colour-map table did not hold the stored map: keep the stored name.
    if (!m_colormapModel.table.currentName.empty())
        o.analyzerDisplayType->pitchFrequencyColorMap = m_colormapModel.table.currentName;
    o.analyzerDisplayType->colorPitchByFrequency = m_colorPitchByFrequency->isChecked();

    const bool changed = isModified();
    // Cleared before the update: its change notification reloads the page.
    clearModified();
    if (changed) {
        e.requestUpdate(4, false);
        // The scale toolbar shows the new range and note names.
        SettingsPageServices::requestMainWindowRefresh();
    }
}
