#include "dialogs/options/SliderOptionsDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/FormNaming.h"
#include "dialogs/options/SettingsPageServices.h"
#include "widgets/IconTile.h"
#include "widgets/NumericEditWidget.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include <initializer_list>


namespace {

// The main window's label toggles of note sliders.
constexpr int sliderNoteNameCommand = 163;
constexpr int sliderFrequencyCommand = 164;
// The icon strip of the slider commands.
constexpr int sliderIconStrip = 10;
constexpr int sliderPercentUnit = 2;

// The page lives inside the running program's settings sheet.
AppEngine& sliderPageEngine()
{
    return *AppEngine::getRunning();
}

Options::SkarnelOptions& sliderPageOptions()
{
    return Options::SkarnelOptions::getInstance();
}

void setSliderBox(QCheckBox* box, bool on, bool quietly)
{
    const QSignalBlocker blocker(quietly ? box : nullptr);
    box->setChecked(on);
}

QVBoxLayout* sliderGroupLayout(QGroupBox* group, const char* name, int spacing, int bottom)
{
    auto* layout = new QVBoxLayout(group);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(6, 0, 6, bottom);
    return layout;
}

} // namespace

SliderOptionsDialog::SliderOptionsDialog(QWidget* parent) : OptionsPage(parent)
{
    buildForm();
    setTitleLabel(m_titleLabel);
    init();
}

SliderData& SliderOptionsDialog::currentSliderData()
{
    if (FileSession* session = sliderPageEngine().getCurrentFileSession())
        return session->getSliderData();
    return sliderPageEngine().getSliderData();
}

int SliderOptionsDialog::noSnappingValue(int previous)
{
    return previous == 1 || previous == 3 ? 3 : 0;
}

void SliderOptionsDialog::buildForm()
{
    setObjectName(QStringLiteral("SliderOptionsForm"));
    setWindowTitle(tr("Note Sliders"));
    resize(581, 480);
    const PageFrame framed = buildPageFrame({.outer = "verticalLayout_3", .column = "verticalLayout_7"},
                                            QMargins(6, 0, 6, 0));
    framed.outer->setSpacing(0);
    QFrame* frame = framed.frame;
    QVBoxLayout* rows = framed.column;
    rows->setSpacing(0);

    auto* titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout_5"));
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(6, -1, -1, 6);
    m_titleLabel = FormNaming::named(new QLabel(tr("Note Sliders"), frame), "m_titleLabel");
    titleRow->addWidget(m_titleLabel);
    rows->addLayout(titleRow);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    m_showSliders = FormNaming::named(new QCheckBox(tr("show sliders"), frame), "m_showSliders");
    m_showSliders->setToolTip(tr("If checked, sliders will be shown on top of the spectrogram and spectrum. If "
                                 "unchecked, the sliders still exist, but won't be displayed."));
    m_slidersSpatial = FormNaming::named(new QCheckBox(tr("fixate sliders on screen"), frame), "m_slidersSpatial");
    m_slidersSpatial->setToolTip(tr("If enabled, sliders will be fixated on the screen, even while the recording is "
                                    "scrolled. If disabled, sliders will be placed at specific times in the recording."));
    label_2 = FormNaming::named(new QLabel(tr("Number of note sliders:"), frame), "label_2");
    m_editSpinNumSliders = FormNaming::named(new NumericEditWidget(frame), "m_editSpinNumSliders");
    m_editSpinNumSliders->setToolTip(tr("Number of note sliders"));
    grid->addWidget(m_showSliders, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    grid->addWidget(m_slidersSpatial, 1, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    grid->addWidget(label_2, 1, 2);
    grid->addWidget(m_editSpinNumSliders, 1, 3);
    rows->addLayout(grid);
    rows->addSpacing(8);

    groupBox = FormNaming::named(new QGroupBox(tr("Note Slider Labels"), frame), "groupBox");
    QVBoxLayout* labelsBox = sliderGroupLayout(groupBox, "verticalLayout_6", 0, 4);
    auto* labels = new QGridLayout;
    labels->setObjectName(QStringLiteral("gridLayout_3"));
    labels->setHorizontalSpacing(12);
    labels->setVerticalSpacing(6);
    labels->setContentsMargins(-1, -1, -1, 0);
    m_displayNote = FormNaming::named(new QCheckBox(tr("note name"), groupBox), "m_displayNote");
    m_displayNote->setToolTip(tr("Display the nearest piano note to a note slider, and the difference in cents."));
    m_hideMiddleLabels = FormNaming::named(new QCheckBox(tr("hide middle labels"), groupBox), "m_hideMiddleLabels");
    m_hideMiddleLabels->setToolTip(tr("If checked, only the fundamental and highest harmonic of a slider will be shown "
                                      "with notename and frequency. The other harmonics will only have their number "
                                      "shown."));
    const QString transparencyTip = tr("If set, the sliders in the analyzer view will be made transparent so that the "
                                       "spectrogram underneath can shine through.");
    m_transparentSliders = FormNaming::named(new QCheckBox(tr("Transparency:"), groupBox), "m_transparentSliders");
    m_transparentSliders->setToolTip(transparencyTip);
    m_editSpinSliderTransparency = FormNaming::named(new NumericEditWidget(groupBox), "m_editSpinSliderTransparency");
    m_editSpinSliderTransparency->setToolTip(transparencyTip);
    m_displayFrequency = FormNaming::named(new QCheckBox(tr("frequency"), groupBox), "m_displayFrequency");
    m_displayFrequency->setToolTip(tr("Display the frequency of a note slider in Hertz."));
    m_onlyUndertoneOctaves = FormNaming::named(new QCheckBox(tr("undertone octaves only"), groupBox), "m_onlyUndertoneOctaves");
    m_onlyUndertoneOctaves->setToolTip(
        tr("When set, show only those undertones that are an octave of the fundamental."));
    auto* transparency = new QHBoxLayout;
    transparency->setObjectName(QStringLiteral("horizontalLayout_3"));
    transparency->addWidget(m_transparentSliders);
    transparency->addWidget(m_editSpinSliderTransparency);
    labels->addWidget(m_displayNote, 0, 0);
    labels->addWidget(m_hideMiddleLabels, 0, 1);
    labels->addLayout(transparency, 0, 2);
    labels->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    labels->addWidget(m_displayFrequency, 1, 0);
    labels->addWidget(m_onlyUndertoneOctaves, 1, 1);
    labelsBox->addLayout(labels);
    rows->addWidget(groupBox);
    rows->addSpacing(8);

    auto* columns = new QHBoxLayout;
    columns->setObjectName(QStringLiteral("horizontalLayout_4"));
    columns->setSpacing(15);
    auto* left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout_5"));
    left->setSpacing(0);
    groupBox_2 = FormNaming::named(new QGroupBox(tr("Snapping"), frame), "groupBox_2");
    QVBoxLayout* snapping = sliderGroupLayout(groupBox_2, "verticalLayout", 8, 4);
    m_snapModeNone = FormNaming::named(new QRadioButton(tr("no snapping"), groupBox_2), "m_snapModeNone");
    m_snapModeNone->setToolTip(tr("Disable all snapping when moving sliders."));
    m_snapModeTempered = FormNaming::named(new QRadioButton(tr("snap to nearest piano note"), groupBox_2), "m_snapModeTempered");
    m_snapModeTempered->setToolTip(tr("If set, note sliders can only be moved on piano notes. Hold ALT while moving "
                                      "note sliders to reverse snapping behavior temporarily."));
    m_snapModePeak = FormNaming::named(new QRadioButton(tr("snap to nearest peak in spectrum"), groupBox_2), "m_snapModePeak");
    m_snapModePeak->setToolTip(tr("When moving sliders, snap to the nearest spectral peak in the current recording "
                                  "at the current cursor pos."));
    for (QRadioButton* button : {m_snapModeNone, m_snapModeTempered, m_snapModePeak})
        snapping->addWidget(button);
    left->addWidget(groupBox_2);
    left->addSpacing(8);
    groupBox_3 = FormNaming::named(new QGroupBox(tr("Editing"), frame), "groupBox_3");
    QVBoxLayout* editing = sliderGroupLayout(groupBox_3, "verticalLayout_4", 0, 4);
    m_highlightNoteBoundaries =
        FormNaming::named(new QCheckBox(tr("highlight note borders"), groupBox_3), "m_highlightNoteBoundaries");
    m_highlightNoteBoundaries->setToolTip(
        tr("Draw the borders between notes in a brighter color for better visibility during editing."));
    editing->addWidget(m_highlightNoteBoundaries);
    editing->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Expanding));
    left->addWidget(groupBox_3);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_9"));
    groupBox_4 = FormNaming::named(new QGroupBox(tr("Playback"), frame), "groupBox_4");
    QVBoxLayout* playback = sliderGroupLayout(groupBox_4, "verticalLayout_2", 10, 0);
    m_playbackPlaySliders =
        FormNaming::named(new QCheckBox(tr("play sliders during playback"), groupBox_4), "m_playbackPlaySliders");
    m_playbackPlaySliders->setToolTip(
        tr("<b>Slider Playback</b><br/>Play sliders during playback of the recording.<br/>This only works for "
           "sliders that are bound to the recording, and not for sliders that are fixated on the screen.<br/><br/>"
           "Select top labels (highest overtone) and fundamental label to be played with the checkboxes below."));
    m_playTopLabels = FormNaming::named(new QCheckBox(tr("play top labels"), groupBox_4), "m_playTopLabels");
    m_playTopLabels->setToolTip(tr("If enabled, when clicking on the fundamental tone of a note slider, the highest "
                                   "tone will be played together with the fundamental."));
    m_playBottomLabels = FormNaming::named(new QCheckBox(tr("play bottom labels"), groupBox_4), "m_playBottomLabels");
    m_playBottomLabels->setToolTip(
        tr("If enabled, play the slider of the first harmonic (the fundamental) during slider playback."));
    m_playStereo = FormNaming::named(new QCheckBox(tr("play multiple sliders in stereo"), groupBox_4), "m_playStereo");
    m_playStereo->setToolTip(tr("If enabled, play multiple slider in stereo. For example, if there are four "
                                "sliders, the left two sliders will be played by the left channel, and the right two "
                                "sliders will be played by the right channel. If not enabled, all sliders will be "
                                "played together in mono."));
    for (QCheckBox* box : {m_playbackPlaySliders, m_playTopLabels, m_playBottomLabels, m_playStereo})
        playback->addWidget(box);
    playback->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Expanding));
    right->addWidget(groupBox_4);
    columns->addLayout(right);
    rows->addLayout(columns);
    rows->addSpacing(8);

    groupBox_5 = FormNaming::named(new QGroupBox(tr("Practice"), frame), "groupBox_5");
    QVBoxLayout* practice = sliderGroupLayout(groupBox_5, "verticalLayout_8", 6, 4);
    m_remoteControlSingleSlider = FormNaming::named(new QCheckBox(tr("set single slider when playing tones in other view"), groupBox_5),
                                        "m_remoteControlSingleSlider");
    m_remoteControlSingleSlider->setToolTip(
        tr("This allows to practice single tones taken from a longer piece. When two views are active, and one view "
           "has only a single slider, clicking on a slider in the other view, or on the piano, will set the "
           "fundamental for the single slider."));
    m_pianoSetsSlider = FormNaming::named(new QCheckBox(tr("Piano sets active note slider"), groupBox_5), "m_pianoSetsSlider");
    m_pianoSetsSlider->setToolTip(
        tr("If checked, pressing the piano will set the active note slider to the frequency of that piano note."));
    practice->addWidget(m_remoteControlSingleSlider);
    practice->addWidget(m_pianoSetsSlider);
    rows->addWidget(groupBox_5);
    rows->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QWidget* order[] = {m_showSliders,          m_slidersSpatial,       m_editSpinNumSliders,  m_displayNote,
                        m_hideMiddleLabels,     m_transparentSliders,   m_editSpinSliderTransparency,
                        m_displayFrequency,     m_onlyUndertoneOctaves, m_snapModeNone,        m_snapModeTempered,
                        m_snapModePeak,         m_playbackPlaySliders,  m_playTopLabels,       m_playBottomLabels,
                        m_playStereo,           m_highlightNoteBoundaries, m_remoteControlSingleSlider,
                        m_pianoSetsSlider};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void SliderOptionsDialog::init()
{
    const SliderData& sliders = currentSliderData();
    m_editSpinNumSliders->setup(0, 0, 0, 0, sliders.maxSliders, sliders.numSliders, 1);
    m_editSpinSliderTransparency->setup(sliderPercentUnit, 0, 0, 20, 90, sliderPageOptions().sliderTransparencyValue, 1);
    loadControls(false);

    connect(m_editSpinNumSliders, &NumericEditWidget::valueChanged, this, &SliderOptionsDialog::onSliderCountChanged);
    connect(m_editSpinSliderTransparency, &NumericEditWidget::valueChanged, this, &SliderOptionsDialog::SetModified);
    connect(m_displayNote, &QCheckBox::toggled, this, &SliderOptionsDialog::onShowNoteNameToggled);
    connect(m_displayFrequency, &QCheckBox::toggled, this, &SliderOptionsDialog::onShowFrequencyToggled);
    for (QRadioButton* button : {m_snapModeNone, m_snapModeTempered, m_snapModePeak})
        connect(button, &QRadioButton::clicked, this, &SliderOptionsDialog::SetModified);
    connect(m_slidersSpatial, &QCheckBox::toggled, this, &SliderOptionsDialog::onFixateToggled);
    for (QCheckBox* box : {m_transparentSliders, m_hideMiddleLabels, m_highlightNoteBoundaries, m_playTopLabels,
                           m_playBottomLabels, m_playStereo, m_onlyUndertoneOctaves, m_playbackPlaySliders,
                           m_showSliders, m_remoteControlSingleSlider, m_pianoSetsSlider})
        connect(box, &QCheckBox::toggled, this, &SliderOptionsDialog::SetModified);

    IconTile& strip = IconTile::getInstance(sliderIconStrip);
    m_slidersSpatial->setIcon(strip.getIcon(2));
    m_displayNote->setIcon(strip.getIcon(4));
    m_displayFrequency->setIcon(strip.getIcon(5));
    m_transparentSliders->setIcon(strip.getIcon(7));
}

void SliderOptionsDialog::loadControls(bool quietly)
{
    const SliderData& sliders = currentSliderData();
    const SliderData& global = sliderPageEngine().getSliderData();
    const Options::SkarnelOptions& o = sliderPageOptions();
    const std::pair<QCheckBox*, bool> boxes[] = {
        {m_showSliders, sliders.showSliders},
        {m_slidersSpatial, !sliders.temporal},
        {m_displayNote, global.showNoteName},
        {m_displayFrequency, global.showFrequency},
        {m_hideMiddleLabels, sliders.hideMiddleLabels},
        {m_onlyUndertoneOctaves, sliders.drawOnlyUndertoneOctaves},
        {m_transparentSliders, o.drawTransparentSliders},
        {m_highlightNoteBoundaries, sliders.highlightNoteBoundaries},
        {m_playbackPlaySliders, sliders.playbackPlay},
        {m_playTopLabels, sliders.playTopLabels},
        {m_playBottomLabels, sliders.playBottomLabels},
        {m_playStereo, o.playSlidersInStereo},
        {m_remoteControlSingleSlider, o.remoteControlSingleSlider},
        {m_pianoSetsSlider, o.pianoSetsActiveSlider},
    };
    for (const auto& [box, on] : boxes)
        setSliderBox(box, on, quietly);
    if (quietly) {
        m_editSpinNumSliders->setValue(sliders.numSliders);
        m_editSpinSliderTransparency->setValue(o.sliderTransparencyValue);
    }
    {
        const QSignalBlocker none(quietly ? m_snapModeNone : nullptr);
        const QSignalBlocker tempered(quietly ? m_snapModeTempered : nullptr);
        const QSignalBlocker peak(quietly ? m_snapModePeak : nullptr);
        switch (o.snapMode) {
        case 0:
        case 3:
            m_snapModeNone->setChecked(true);
            break;
        case 1:
            m_snapModeTempered->setChecked(true);
            break;
        case 2:
            m_snapModePeak->setChecked(true);
            break;
        default:
            break;
        }
    }
    updateSliderCountEnabled();
}

void SliderOptionsDialog::updateSliderCountEnabled()
{
    m_editSpinNumSliders->setEnabled(m_slidersSpatial->isChecked() || m_editSpinNumSliders->value() == 0);
}

void SliderOptionsDialog::onSliderCountChanged()
{
    // A positive slider count means sliders fixated on the screen.
    if (m_editSpinNumSliders->value() > 0)
        setSliderBox(m_slidersSpatial, true, true);
    SetModified();
}

void SliderOptionsDialog::onFixateToggled()
{
    updateSliderCountEnabled();
    SetModified();
}

void SliderOptionsDialog::onShowNoteNameToggled(bool on)
{
    setLabelFlag(sliderNoteNameCommand, on);
}

void SliderOptionsDialog::onShowFrequencyToggled(bool on)
{
    setLabelFlag(sliderFrequencyCommand, on);
}

void SliderOptionsDialog::setLabelFlag(int commandId, bool on)
{
    // The command flips the global flag; run it only when that flag differs from the box, so a
    // box and the labels it stands for can never end up opposite.
    SliderData& global = sliderPageEngine().getSliderData();
    bool& flag = commandId == sliderNoteNameCommand ? global.showNoteName : global.showFrequency;
    if (flag == on)
        return;
    QAction* action = SettingsPageServices::actionForCommand(commandId);
    if (action != nullptr && action->isEnabled())
        action->trigger();
    if (flag != on) {
        // No main window or no document to run the command on: the global set takes the state.
        flag = on;
        sliderPageEngine().requestUpdate(2, false);
    }
}

std::string SliderOptionsDialog::getHelpTopic() const
{
    return "ref-settings-sliders";
}

void SliderOptionsDialog::updateFromOptions()
{
    loadControls(true);
}

void SliderOptionsDialog::onSlidersChanged()
{
    updateFromOptions();
}

void SliderOptionsDialog::OnOK()
{
    SliderData& sliders = currentSliderData();
    sliders.showFrequency = m_displayFrequency->isChecked();
    sliders.showNoteName = m_displayNote->isChecked();
    sliders.hideMiddleLabels = m_hideMiddleLabels->isChecked();
    sliders.playTopLabels = m_playTopLabels->isChecked();
    sliders.playBottomLabels = m_playBottomLabels->isChecked();
    sliders.playbackPlay = m_playbackPlaySliders->isChecked();
    sliders.showSliders = m_showSliders->isChecked();
    sliders.drawOnlyUndertoneOctaves = m_onlyUndertoneOctaves->isChecked();
    sliders.highlightNoteBoundaries = m_highlightNoteBoundaries->isChecked();
    sliders.setTemporal(!m_slidersSpatial->isChecked());
    sliders.setNumSliders(int(m_editSpinNumSliders->value()), false);

    Options::SkarnelOptions& o = sliderPageOptions();
    if (m_snapModeNone->isChecked())
        o.snapMode = noSnappingValue(o.snapMode);
    else if (m_snapModeTempered->isChecked())
        o.snapMode = 1;
    else if (m_snapModePeak->isChecked())
        o.snapMode = 2;
    o.drawTransparentSliders = m_transparentSliders->isChecked();
    o.sliderTransparencyValue = int(m_editSpinSliderTransparency->value());
    o.remoteControlSingleSlider = m_remoteControlSingleSlider->isChecked();
    o.pianoSetsActiveSlider = m_pianoSetsSlider->isChecked();
    o.playSlidersInStereo = m_playStereo->isChecked();

    if (isModified()) {
        if (sliderPageEngine().hasCurrentFileSession())
            sliderPageEngine().getCurrentFileSession()->setModified();
        sliderPageEngine().requestUpdate(4, false);
    }
    clearModified();
}
