#include "dialogs/options/AnalyzerOutputOptionsDialog.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListenerList.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/ColorPanelButton2.h"
#include "dialogs/customize/FormNaming.h"
#include "widgets/IconTile.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace AnalyzerOutputDetail {
constexpr int mainframeStrip = 4;
constexpr int scaleStrip = 9;
constexpr int pitchLineEntry = 15;
constexpr int spectrumLineEntry = 11;

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}

void requestUpdate(int level)
{
    if (AppEngine* engine = AppEngine::getRunning())
        engine->requestUpdate(level, false);
}

void setChecked(QAbstractButton* button, bool on)
{
    const QSignalBlocker block(button);
    button->setChecked(on);
}

/// Chooses `chosen` of a two-button exclusive group without a signal from either (the group
/// unchecks the other, which would otherwise report it), and makes it the group's tab stop, where
/// the focus goes too when the group holds it. The arrow keys choose only from the checked button:
/// with the stop left on the other one, Tab led to the unchecked button and the arrows only moved
/// the focus.
void setChoice(QAbstractButton* chosen, QAbstractButton* other)
{
    const QSignalBlocker blockChosen(chosen);
    const QSignalBlocker blockOther(other);
    chosen->setChecked(true);
    chosen->setFocusPolicy(Qt::FocusPolicy(chosen->focusPolicy() | Qt::TabFocus));
    other->setFocusPolicy(Qt::FocusPolicy(other->focusPolicy() & ~Qt::TabFocus));
    if (other->hasFocus())
        chosen->setFocus(Qt::OtherFocusReason);
}

/// The spectrum-type pictures: a spectrum curve drawn as outline, outline with a single-colour
/// fill, stacked fill (bands of colour by level) and peak fill (columns under the peaks).
QIcon spectrumTypeIcon(int type)
{
    const int side = 64;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath curve;
    const double peaks[] = {0.25, 0.8, 0.35, 0.6, 0.3, 0.45, 0.2, 0.3};
    curve.moveTo(4, side - 4);
    for (int i = 0; i < 8; ++i) {
        const double x = 6 + i * 7.3;
        curve.quadTo(x, side - 4 - peaks[i] * (side - 10), x + 3.6, side - 6 - peaks[i] * 10);
    }
    curve.lineTo(side - 4, side - 4);
    const QColor line(0x3a, 0x8e, 0xe6);
    if (type == 2) {
        p.fillPath(curve, QColor(0x3a, 0x8e, 0xe6, 110));
    } else if (type == 4) {
        QLinearGradient bands(0, side - 4, 0, 8);
        bands.setColorAt(0.0, QColor(0x20, 0x40, 0xc0));
        bands.setColorAt(0.5, QColor(0x30, 0xc0, 0x60));
        bands.setColorAt(1.0, QColor(0xe0, 0x40, 0x30));
        p.fillPath(curve, bands);
    } else if (type == 5) {
        for (int i = 0; i < 8; ++i) {
            const double x = 6 + i * 7.3;
            p.fillRect(QRectF(x - 1.5, side - 4 - peaks[i] * (side - 10), 3, peaks[i] * (side - 10)),
                       QColor(0x3a, 0x8e, 0xe6, 170));
        }
    }
    p.setPen(QPen(line, 3));
    p.drawPath(curve);
    return QIcon(pixmap);
}
} // namespace AnalyzerOutputDetail

namespace Out = AnalyzerOutputDetail;

AnalyzerOutputOptionsDialog::AnalyzerOutputOptionsDialog(QWidget* parent) : OptionsPage(parent)
{
    if (AppEngine* engine = AppEngine::getRunning())
        engine->getCustomUIListeners().add(this);
    Out::options().addOptionsChangeListener(this);
    buildForm();
    for (QCheckBox* box : {m_longTermViewButton, m_secondarySpectrumButton}) {
        QFont bold = box->font();
        bold.setWeight(QFont::Bold);
        box->setFont(bold);
    }
    reload();

    using Self = AnalyzerOutputOptionsDialog;
    Options::SkarnelOptions& o = Out::options();
    auto& layout = o.windowLayout;
    connect(m_longTermViewButton, &QCheckBox::toggled, this, [this, &o] { immediate([&o] { o.toggleAnalyzerDisplayModeBit1(); }); });
    connect(m_secondarySpectrumButton, &QCheckBox::toggled, this, [this, &o] { immediate([&o] { o.toggleAnalyzerDisplayModeBit0(); }); });
    connect(m_analyzerSpectrogramButton, &QCheckBox::toggled, this, [this, &o] { immediate([&o] { o.toggleDisplaySpectrogram(); }); });
    connect(m_displayPitchOnSpectrogramButton, &QCheckBox::toggled, this, [this, &o] { immediate([&o] { o.togglePitchOnSpectrogram(); }); });
    connect(m_analyzerSpectrumButton, &QCheckBox::toggled, this, [this, &o] { immediate([&o] { o.toggleDisplaySpectrum(); }); });
    connect(m_displayPitchOnSpectrumButton, &QCheckBox::toggled, this, [this, &o] { immediate([&o] { o.togglePitchOnSpectrum(); }); });
    connect(m_pianoOnSpectrogram, &QCheckBox::toggled, this,
            [this, &o, &layout] { immediate([&o, &layout] { o.getAnalyzerDisplayMode()->toggleSpectrogramPiano(layout); }); });
    connect(m_staffViewOnSpectrogram, &QCheckBox::toggled, this,
            [this, &o, &layout] { immediate([&o, &layout] { o.getAnalyzerDisplayMode()->toggleSpectrogramStaff(layout); }); });
    connect(m_pianoOnSpectrum, &QCheckBox::toggled, this,
            [this, &o, &layout] { immediate([&o, &layout] { o.getAnalyzerDisplayMode()->toggleSpectrumPiano(layout); }); });
    connect(m_staffViewOnSpectrum, &QCheckBox::toggled, this,
            [this, &o, &layout] { immediate([&o, &layout] { o.getAnalyzerDisplayMode()->toggleSpectrumStaff(layout); }); });
    connect(m_verticalSpectrogramFrequency, &QRadioButton::toggled, this, [this, &layout](bool on) {
        immediate([this, &layout, on] {
            layout.setSpectrogramFrequencyVertical(on);
            updateViewIcons();
        });
    });
    connect(m_verticalSpectrumFrequency, &QRadioButton::toggled, this, [this, &layout](bool on) {
        immediate([this, &layout, on] {
            layout.setSpectrumFrequencyVertical(on);
            updateViewIcons();
        });
    });
    connect(m_horzSpectrumStacked, &QCheckBox::toggled, this,
            [this, &layout](bool on) { immediate([&layout, on] { layout.horzSpectrumStacked = on; }); });
    for (QCheckBox* box : {m_useSpectrumTransparency, m_normalizeSpectrumButton, m_trackPitchOn2ndSpectrumButton,
                           m_trackFreqOn2ndSpectrum, m_trackIntensityOn2ndSpectrum, m_trackPitchNoteDisplay,
                           m_displayHarmonicLabels})
        connect(box, &QCheckBox::toggled, this, &Self::SetModified);
    for (QToolButton* button : spectrumTypeButtons)
        connect(button, &QToolButton::clicked, this, &Self::SetModified);

    m_pitchOnSpectrogramColor->setColorIndex(Out::pitchLineEntry);
    m_spectrumLineColor->setColorIndex(Out::spectrumLineEntry);
    m_pitchOnSpectrumColor->setColorIndex(Out::pitchLineEntry);
    for (QWidget* keep : {m_checkBoxPlaceholder, static_cast<QWidget*>(m_verticalSpectrogramFrequency),
                          static_cast<QWidget*>(m_horizontalSpectrogramFrequency)}) {
        QSizePolicy policy = keep->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        keep->setSizePolicy(policy);
    }
    m_checkBoxPlaceholder->hide();
}

AnalyzerOutputOptionsDialog::~AnalyzerOutputOptionsDialog()
{
    if (AppEngine* engine = AppEngine::getRunning())
        engine->getCustomUIListeners().remove(this);
    Out::options().removeOptionsChangeListener(this);
}

void AnalyzerOutputOptionsDialog::buildForm()
{
    using FormNaming::named;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AnalyzerOutputOptionsForm"));
    resize(671, 552);
    auto* outer = named(new QVBoxLayout(this), "verticalLayout");
    outer->setContentsMargins(6, 6, 6, 2);
    auto* viewsRow = named(new QHBoxLayout, "horizontalLayout_views");
    outer->addLayout(viewsRow);

    auto makeFrame = [this](const char* name) {
        auto* frame = named(new QFrame(this), name);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Plain);
        frame->setLineWidth(1);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(6, 6, 6, 6);
        return frame;
    };
    auto emptyLabel = [](QWidget* parent) { return new QLabel(parent); };

    // Long-term view.
    QFrame* longTerm = makeFrame("frame_2");
    viewsRow->addWidget(longTerm);
    m_longTermViewButton = named(new QCheckBox(tr("Long-Term view"), longTerm), "m_longTermViewButton");
    m_longTermViewButton->setToolTip(tr("<b>Long-Term view</b><br/>Display the long-term view, which may contain the "
                                        "spectrogram and the fundamental pitch."));
    longTerm->layout()->addWidget(m_longTermViewButton);
    auto* grid1 = named(new QGridLayout, "gridLayout_longTerm");
    grid1->setVerticalSpacing(2);
    grid1->setContentsMargins(11, 5, -1, 0);
    static_cast<QVBoxLayout*>(longTerm->layout())->addLayout(grid1);
    m_analyzerSpectrogramButton = named(new QCheckBox(tr("Spectrogram"), longTerm), "m_analyzerSpectrogramButton");
    m_analyzerSpectrogramButton->setToolTip(tr("The spectrogram shows how the frequency intensities change over time."));
    m_displayPitchOnSpectrogramButton = named(new QCheckBox(tr("Pitch"), longTerm), "m_displayPitchOnSpectrogramButton");
    m_displayPitchOnSpectrogramButton->setToolTip(
        tr("If enabled, the frequency of the fundamental pitch will be marked on top of the spectrogram."));
    m_pitchOnSpectrogramColor = named(new ColorPanelButton2(longTerm), "m_pitchOnSpectrogramColor");
    m_pianoOnSpectrogram = named(new QCheckBox(tr("Piano"), longTerm), "m_pianoOnSpectrogram");
    m_staffViewOnSpectrogram = named(new QCheckBox(tr("Staff View"), longTerm), "m_staffViewOnSpectrogram");
    m_verticalSpectrogramFrequency = named(new QRadioButton(tr("vertical"), longTerm), "m_verticalSpectrogramFrequency");
    m_verticalSpectrogramFrequency->setToolTip(tr("Spectrogram has vertical frequency axis, and horizontal time axis."));
    m_horizontalSpectrogramFrequency =
        named(new QRadioButton(tr("horizontal"), longTerm), "m_horizontalSpectrogramFrequency");
    m_horizontalSpectrogramFrequency->setToolTip(tr("Spectrogram has horizontal frequency axis, and vertical time axis."));
    m_checkBoxPlaceholder = named(new QCheckBox(longTerm), "m_checkBoxPlaceholder");
    auto* spectrogramOrientation = named(new QButtonGroup(this), "m_spectrogramOrientationButtonGroup");
    spectrogramOrientation->addButton(m_verticalSpectrogramFrequency);
    spectrogramOrientation->addButton(m_horizontalSpectrogramFrequency);
    grid1->addWidget(m_analyzerSpectrogramButton, 0, 0);
    grid1->addWidget(emptyLabel(longTerm), 0, 1);
    grid1->addWidget(m_displayPitchOnSpectrogramButton, 1, 0);
    grid1->addWidget(m_pitchOnSpectrogramColor, 1, 1);
    grid1->addWidget(m_pianoOnSpectrogram, 7, 0);
    grid1->addWidget(emptyLabel(longTerm), 7, 1);
    grid1->addWidget(m_staffViewOnSpectrogram, 8, 0);
    grid1->addWidget(emptyLabel(longTerm), 8, 1);
    grid1->addWidget(m_verticalSpectrogramFrequency, 10, 0);
    grid1->addWidget(m_horizontalSpectrogramFrequency, 12, 0);
    grid1->addWidget(m_checkBoxPlaceholder, 14, 0, 1, 3);
    grid1->setRowStretch(15, 1);

    // Short-term view.
    QFrame* shortTerm = makeFrame("frame");
    viewsRow->addWidget(shortTerm);
    m_secondarySpectrumButton = named(new QCheckBox(tr("Short-Term view"), shortTerm), "m_secondarySpectrumButton");
    m_secondarySpectrumButton->setToolTip(tr("<b>Short-Term view</b><br/>Display the short-term view, which may contain "
                                             "the spectrum, the long-term average spectrum, and the pitch."));
    shortTerm->layout()->addWidget(m_secondarySpectrumButton);
    auto* grid2 = named(new QGridLayout, "gridLayout_shortTerm");
    grid2->setVerticalSpacing(2);
    grid2->setContentsMargins(11, 5, -1, -1);
    static_cast<QVBoxLayout*>(shortTerm->layout())->addLayout(grid2);
    m_analyzerSpectrumButton = named(new QCheckBox(tr("Spectrum"), shortTerm), "m_analyzerSpectrumButton");
    m_analyzerSpectrumButton->setToolTip(tr("The spectrum displays the intensities of each frequency at the current time position."));
    m_spectrumLineColor = named(new ColorPanelButton2(shortTerm), "m_spectrumLineColor");
    m_displayPitchOnSpectrumButton = named(new QCheckBox(tr("Pitch"), shortTerm), "m_displayPitchOnSpectrumButton");
    m_displayPitchOnSpectrumButton->setToolTip(tr("Show the current fundamental pitch on top of the spectrum."));
    m_pitchOnSpectrumColor = named(new ColorPanelButton2(shortTerm), "m_pitchOnSpectrumColor");
    m_pianoOnSpectrum = named(new QCheckBox(tr("Piano"), shortTerm), "m_pianoOnSpectrum");
    m_staffViewOnSpectrum = named(new QCheckBox(tr("Staff View"), shortTerm), "m_staffViewOnSpectrum");
    m_verticalSpectrumFrequency = named(new QRadioButton(tr("vertical"), shortTerm), "m_verticalSpectrumFrequency");
    m_verticalSpectrumFrequency->setToolTip(tr("Spectrum has vertical frequency axis, and horizontal intensity axis."));
    m_horizontalSpectrumFrequency = named(new QRadioButton(tr("horizontal"), shortTerm), "m_horizontalSpectrumFrequency");
    m_horizontalSpectrumFrequency->setToolTip(tr("Spectrum has horizontal frequency axis, and vertical intensity axis."));
    m_horzSpectrumStacked = named(new QCheckBox(tr("below Spectrogram"), shortTerm), "m_horzSpectrumStacked");
    m_horzSpectrumStacked->setToolTip(
        tr("When the spectrogram has a vertical frequency axis, and the spectrum a horizontal frequency axis, show "
           "the spectrum stacked under the spectrogram (instead of side-by-side)."));
    auto* spectrumOrientation = named(new QButtonGroup(this), "m_spectrumOrientationButtonGroup");
    spectrumOrientation->addButton(m_verticalSpectrumFrequency);
    spectrumOrientation->addButton(m_horizontalSpectrumFrequency);
    grid2->addWidget(m_analyzerSpectrumButton, 0, 0);
    grid2->addWidget(m_spectrumLineColor, 0, 1);
    grid2->addWidget(m_displayPitchOnSpectrumButton, 1, 0);
    grid2->addWidget(m_pitchOnSpectrumColor, 1, 1);
    grid2->addWidget(m_pianoOnSpectrum, 7, 0);
    grid2->addWidget(emptyLabel(shortTerm), 7, 1);
    grid2->addWidget(m_staffViewOnSpectrum, 8, 0);
    grid2->addWidget(emptyLabel(shortTerm), 8, 1);
    grid2->addWidget(m_verticalSpectrumFrequency, 10, 0);
    grid2->addWidget(m_horizontalSpectrumFrequency, 12, 0);
    grid2->addWidget(m_horzSpectrumStacked, 14, 0, 1, 3);
    grid2->setRowStretch(15, 1);

    // Spectrum type and texts.
    auto* groupsRow = named(new QHBoxLayout, "horizontalLayout_groups");
    outer->addLayout(groupsRow);
    spectrumTypeGroup = named(new QGroupBox(tr("Spectrum Type"), this), "spectrumTypeGroup");
    groupsRow->addWidget(spectrumTypeGroup);
    auto* typeGrid = named(new QGridLayout(spectrumTypeGroup), "gridLayout_type");
    typeGrid->setContentsMargins(6, 0, 6, 4);
    auto* typeRow = named(new QHBoxLayout, "horizontalLayout_type");
    typeGrid->addLayout(typeRow, 0, 0);
    const struct
    {
        const char* name;
        const char* tip;
    } types[] = {
        {"m_spectrum_outline_only", QT_TR_NOOP("Outline only")},
        {"m_spectrum_outline_monochrome_fill", QT_TR_NOOP("Outline and Monochrome Fill")},
        {"m_spectrum_outline_fill", QT_TR_NOOP("Stacked Fill")},
        {"m_spectrum_peak_fill", QT_TR_NOOP("Peak Fill")},
    };
    for (size_t i = 0; i < spectrumTypeButtons.size(); ++i) {
        auto* button = named(new QToolButton(spectrumTypeGroup), types[i].name);
        button->setText(QStringLiteral("..."));
        button->setToolTip(tr(types[i].tip));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setIcon(Out::spectrumTypeIcon(spectrumTypes[i]));
        typeRow->addWidget(button);
        spectrumTypeButtons[i] = button;
    }
    typeRow->addStretch(1);
    m_useSpectrumTransparency = named(new QCheckBox(tr("Use gradient fill"), spectrumTypeGroup), "m_useSpectrumTransparency");
    m_normalizeSpectrumButton = named(new QCheckBox(tr("Normalize Spectrum"), spectrumTypeGroup), "m_normalizeSpectrumButton");
    m_normalizeSpectrumButton->setToolTip(tr("Normalize the spectrum so that the loudest point has 0dB, and all other "
                                             "points are scaled relative to that."));
    typeGrid->addWidget(m_useSpectrumTransparency, 1, 0);
    typeGrid->addWidget(m_normalizeSpectrumButton, 3, 0);

    m_pitchAndCursorTextGroup = named(new QGroupBox(tr("Pitch and Cursor Text Display"), this), "m_pitchAndCursorTextGroup");
    groupsRow->addWidget(m_pitchAndCursorTextGroup);
    auto* textGrid = named(new QGridLayout(m_pitchAndCursorTextGroup), "gridLayout_text");
    textGrid->setSpacing(6);
    textGrid->setContentsMargins(6, 0, 6, 4);
    m_trackPitchOn2ndSpectrumButton = named(new QCheckBox(tr("Note name"), m_pitchAndCursorTextGroup), "m_trackPitchOn2ndSpectrumButton");
    m_trackPitchOn2ndSpectrumButton->setToolTip(
        tr("If enabled, the note name of the pitch under the current cursor pos will be printed on the secondary "
           "spectrum. Hence, the note name will only be visible if the secondary spectrum is enabled."));
    m_trackFreqOn2ndSpectrum = named(new QCheckBox(tr("Frequency"), m_pitchAndCursorTextGroup), "m_trackFreqOn2ndSpectrum");
    m_trackFreqOn2ndSpectrum->setToolTip(tr("Display the frequency of the current pitch on the secondary spectrum."));
    m_trackIntensityOn2ndSpectrum = named(new QCheckBox(tr("Intensity"), m_pitchAndCursorTextGroup), "m_trackIntensityOn2ndSpectrum");
    m_trackPitchNoteDisplay = named(new QCheckBox(tr("Highlight Current Note"), m_pitchAndCursorTextGroup), "m_trackPitchNoteDisplay");
    m_trackPitchNoteDisplay->setToolTip(
        tr("If enabled, the note of the current cursor pos will be highlighted as pressed key on the piano, and as "
           "musical note on the staff view."));
    m_displayHarmonicLabels = named(new QCheckBox(tr("Label harmonics"), m_pitchAndCursorTextGroup), "m_displayHarmonicLabels");
    textGrid->addWidget(m_trackPitchOn2ndSpectrumButton, 0, 0);
    textGrid->addWidget(m_trackFreqOn2ndSpectrum, 0, 1);
    textGrid->addWidget(m_trackIntensityOn2ndSpectrum, 0, 2);
    textGrid->addWidget(m_trackPitchNoteDisplay, 3, 0, 1, 3);
    textGrid->addWidget(m_displayHarmonicLabels, 4, 0, 1, 3);
    outer->addStretch(1);
}

std::string AnalyzerOutputOptionsDialog::getHelpTopic() const
{
    return "ref-settings-display";
}

void AnalyzerOutputOptionsDialog::setFontAndColorSchemaEditor(ColorPanelButton2::Editor* schemaEditor)
{
    for (ColorPanelButton2* swatch : {m_pitchOnSpectrogramColor, m_spectrumLineColor, m_pitchOnSpectrumColor})
        swatch->schemaEditor = schemaEditor;
}

void AnalyzerOutputOptionsDialog::updateViewIcons()
{
    const Options::WindowLayout& layout = Out::options().windowLayout;
    IconTile& mainframe = IconTile::getInstance(Out::mainframeStrip);
    m_longTermViewButton->setIcon(mainframe.getIcon(layout.spectrogramFrequencyVertical ? 0 : 14));
    m_secondarySpectrumButton->setIcon(mainframe.getIcon(layout.spectrumFrequencyVertical ? 1 : 15));
}

void AnalyzerOutputOptionsDialog::refreshControls()
{
    Options::SkarnelOptions& o = Out::options();
    const Options::WindowLayout& layout = o.windowLayout;
    const Options::AnalyzerDisplayType& display = *o.analyzerDisplayType;
    Out::setChecked(m_longTermViewButton, (o.analyzerDisplayMode & 2u) != 0);
    Out::setChecked(m_secondarySpectrumButton, (o.analyzerDisplayMode & 1u) != 0);
    if (layout.spectrogramFrequencyVertical)
        Out::setChoice(m_verticalSpectrogramFrequency, m_horizontalSpectrogramFrequency);
    else
        Out::setChoice(m_horizontalSpectrogramFrequency, m_verticalSpectrogramFrequency);
    if (layout.spectrumFrequencyVertical)
        Out::setChoice(m_verticalSpectrumFrequency, m_horizontalSpectrumFrequency);
    else
        Out::setChoice(m_horizontalSpectrumFrequency, m_verticalSpectrumFrequency);
    Out::setChecked(m_analyzerSpectrogramButton, display.displaySpectrogram);
    Out::setChecked(m_displayPitchOnSpectrogramButton, display.displayPitch == 2 || display.displayPitch == 3);
    Out::setChecked(m_analyzerSpectrumButton, display.displaySpectrum);
    Out::setChecked(m_displayPitchOnSpectrumButton, display.displayPitch == 1 || display.displayPitch == 3);
    Out::setChecked(m_pianoOnSpectrogram, layout.windowVisibility.isSet(Options::WindowVisibility::spectrogramPianoKeyboard));
    Out::setChecked(m_staffViewOnSpectrogram, layout.windowVisibility.isSet(Options::WindowVisibility::spectrogramStaffView));
    Out::setChecked(m_pianoOnSpectrum, layout.windowVisibility.isSet(Options::WindowVisibility::spectrumPianoKeyboard));
    Out::setChecked(m_staffViewOnSpectrum, layout.windowVisibility.isSet(Options::WindowVisibility::spectrumStaffView));
    Out::setChecked(m_horzSpectrumStacked, layout.horzSpectrumStacked);
    m_horzSpectrumStacked->setEnabled(layout.isOnlySpectrogramVertical());
    Out::setChecked(m_normalizeSpectrumButton, display.normalizeSpectrum);
    Out::setChecked(m_displayHarmonicLabels, display.harmonicsLabel);
}

void AnalyzerOutputOptionsDialog::reload()
{
    // A deferred edit still waiting for its apply timer is the user's latest word: keep it.
    if (isModified())
        OnOK();
    Options::SkarnelOptions& o = Out::options();
    const Options::AnalyzerDisplayType& display = *o.analyzerDisplayType;
    for (size_t i = 0; i < spectrumTypeButtons.size(); ++i) {
        QToolButton* button = spectrumTypeButtons[i];
        button->setIconSize(QSize(32, 32));
        button->setStyleSheet(QStringLiteral("padding: %1px;").arg(1));
        const QSignalBlocker block(button);
        // Auto-exclusive buttons cannot all be off while exclusive: lift it while setting.
        button->setAutoExclusive(false);
        button->setChecked(display.spectrumType2 == spectrumTypes[i]);
        button->setAutoExclusive(true);
    }
    Out::setChecked(m_useSpectrumTransparency, display.useSpectrumTransparency);
    Out::setChecked(m_trackPitchOn2ndSpectrumButton, display.trackPitchOn2ndSpectrum);
    Out::setChecked(m_trackFreqOn2ndSpectrum, display.showFreqOn2ndSpectrum);
    Out::setChecked(m_trackIntensityOn2ndSpectrum, display.showIntensityOn2ndSpectrum);
    Out::setChecked(m_trackPitchNoteDisplay, display.trackPitchNoteDispatch);
    IconTile& scale = IconTile::getInstance(Out::scaleStrip);
    m_verticalSpectrogramFrequency->setIcon(scale.getIcon(2));
    m_verticalSpectrumFrequency->setIcon(scale.getIcon(2));
    m_horizontalSpectrogramFrequency->setIcon(scale.getIcon(3));
    m_horizontalSpectrumFrequency->setIcon(scale.getIcon(3));
    m_verticalSpectrogramFrequency->setVisible(o.showSpectrogramOrientation);
    m_horizontalSpectrogramFrequency->setVisible(o.showSpectrogramOrientation);
    updateViewIcons();
    refreshControls();
    m_useSpectrumTransparency->setToolTip(
        tr("When checked, the spectrum is filled with a gradient that fades according to intensity."));
    m_trackIntensityOn2ndSpectrum->setToolTip(tr("Display the intensity of the current pitch on the secondary spectrum."));
    m_displayHarmonicLabels->setToolTip(tr("Label each detected harmonic with its number (H1, H2, etc.) on the spectrum."));
    clearModified();
}

void AnalyzerOutputOptionsDialog::updateFromOptions()
{
    reload();
}

void AnalyzerOutputOptionsDialog::optionsChanged()
{
    reload();
}

void AnalyzerOutputOptionsDialog::customUIChanged()
{
    refreshControls();
}

template <class Change>
void AnalyzerOutputOptionsDialog::immediate(Change change)
{
    if (isModified())
        OnOK();
    change();
    refreshControls();
    Out::requestUpdate(3);
}

void AnalyzerOutputOptionsDialog::OnOK()
{
    if (!isModified())
        return;
    Options::AnalyzerDisplayType& display = *Out::options().analyzerDisplayType;
    for (size_t i = 0; i < spectrumTypeButtons.size(); ++i) {
        if (spectrumTypeButtons[i]->isChecked()) {
            display.spectrumType2 = spectrumTypes[i];
            break;
        }
    }
    display.useSpectrumTransparency = m_useSpectrumTransparency->isChecked();
    display.normalizeSpectrum = m_normalizeSpectrumButton->isChecked();
    display.trackPitchOn2ndSpectrum = m_trackPitchOn2ndSpectrumButton->isChecked();
    display.showFreqOn2ndSpectrum = m_trackFreqOn2ndSpectrum->isChecked();
    display.showIntensityOn2ndSpectrum = m_trackIntensityOn2ndSpectrum->isChecked();
    display.trackPitchNoteDispatch = m_trackPitchNoteDisplay->isChecked();
    display.harmonicsLabel = m_displayHarmonicLabels->isChecked();
    // Cleared first: the update tells the options listeners, this page among them, and its reload
    // must not apply again.
    clearModified();
    Out::requestUpdate(4);
}
