#include "dialogs/options/NavigationOptionsDialog.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/ColorPanelButton2.h"
#include "dialogs/options/SettingsPageServices.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include <initializer_list>

namespace {

// The colour-table entry the three crosshair line swatches show ("Time Cursor Line").
constexpr int crosshairLineColorEntry = 4;

void makeBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

QCheckBox* indentedBox(const QString& text, QWidget* parent)
{
    return new QCheckBox(text, parent);
}

// The sub-options of the crosshair sit indented under it.
void addIndented(QGridLayout* grid, QWidget* widget, int row)
{
    auto* indent = new QHBoxLayout;
    indent->setContentsMargins(0, 0, 0, 0);
    indent->addSpacing(20);
    indent->addWidget(widget);
    grid->addLayout(indent, row, 0);
}

void setCheckedQuietly(QCheckBox* box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

} // namespace

NavigationOptionsDialog::NavigationOptionsDialog(QWidget* parent) : OptionsPage(parent)
{
    buildForm();
    m_LTASgroupBox->hide();
    for (ColorPanelButton2* swatch : {m_timeCursorLineColor, m_frequencyCursorLineColor, m_intensityCursorLineColor})
        swatch->setColorIndex(crosshairLineColorEntry);
    updateFromOptions();

    connect(m_modifierHelpLabel, &QLabel::linkActivated, this,
            [this](const QString&) { SettingsPageServices::showHelp(getHelpTopic()); });
    connect(m_dragSelects, &QCheckBox::toggled, this, &NavigationOptionsDialog::SetModified);
    connect(m_dragSelects, &QCheckBox::toggled, this, &NavigationOptionsDialog::refreshLabels);
    connect(m_showCrosshair, &QCheckBox::toggled, this, &NavigationOptionsDialog::onCrosshairToggled);
    connect(m_showTimeCursorLine, &QCheckBox::toggled, this, &NavigationOptionsDialog::onTimeCursorLineToggled);
    connect(m_showTimeRangeOnCrosshair, &QCheckBox::toggled, this, &NavigationOptionsDialog::onTimeRangeToggled);
    connect(m_enableHover, &QCheckBox::toggled, this, &NavigationOptionsDialog::onHoverToggled);
    for (QCheckBox* box : {m_showFrequencyCursorLine, m_showIntensityCursorLine, m_syncLTASwithSelection})
        connect(box, &QCheckBox::toggled, this, &NavigationOptionsDialog::SetModified);

    const QString command = modifierKeyText(Qt::ControlModifier, false);
    m_commandKeyLabel->setText(modifierKeyText(Qt::ControlModifier, true));
    m_shiftKeyLabel->setText(modifierKeyText(Qt::ShiftModifier, true));
    m_optionKeyLabel->setText(modifierKeyText(Qt::AltModifier, true));
    m_dragSelectsLabel->setText(tr("(when off, hold %1 to select)").arg(command));
    m_dragSelects->setToolTip(tr("When checked, dragging sets the selection. When unchecked, dragging moves the "
                                 "cursor instead, and you hold the %1 key to select. This protects the selection "
                                 "from accidental changes.")
                                  .arg(command));
    m_showCrosshair->setToolTip(tr("When checked, the crosshair will be shown on all views when moving the mouse over "
                                   "them. When this is off, the crosshair will only be shown on the short-term view / "
                                   "spectrum, and on the scales."));
    m_showTimeCursorLine->setToolTip(
        tr("Show a vertical line through the cursor's time position when the crosshair is visible."));
    m_showFrequencyCursorLine->setToolTip(
        tr("Show a horizontal line through the cursor's frequency when the crosshair is visible."));
    m_showIntensityCursorLine->setToolTip(
        tr("Show a horizontal line through the cursor's intensity value on intensity axes such as the spectrum."));
    m_showTimeRangeOnCrosshair->setToolTip(tr("Add small helper lines around the time cursor that mark the effective "
                                              "time range of the spectrum and pitch window functions."));
    m_enableHover->setToolTip(
        tr("Show a live spectrum slice at the mouse position whenever the cursor hovers over the spectrogram."));
    m_syncLTASwithSelection->setToolTip(
        tr("Automatically update the Long-Term Average Spectrum to match the current time selection."));
}

QString NavigationOptionsDialog::modifierKeyText(Qt::KeyboardModifier modifier, bool withName)
{
    (void)withName;
    switch (modifier) {
    case Qt::ControlModifier:
        return tr("Ctrl");
    case Qt::AltModifier:
        return tr("Alt");
    case Qt::ShiftModifier:
        return tr("Shift");
    default:
        return {};
    }
}

void NavigationOptionsDialog::buildForm()
{
    setObjectName(QStringLiteral("NavigationOptionsForm"));
    resize(587, 613);
    setWindowTitle(tr("Pointer & Selection"));
    const PageFrame framed = buildPageFrame({.column = "verticalLayout_3"});
    QFrame* frame = framed.frame;
    QVBoxLayout* frameBox = framed.column;
    auto* row = new QHBoxLayout;
    frameBox->addLayout(row);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    row->addLayout(column);
    row->addStretch();

    auto* pointerGroup = new QGroupBox(tr("Pointer Mode"), frame);
    pointerGroup->setObjectName(QStringLiteral("pointerModeGroupBox"));
    auto* pointer = new QGridLayout(pointerGroup);
    pointer->setObjectName(QStringLiteral("gridLayout_pointerMode"));
    pointer->setVerticalSpacing(2);
    pointer->setContentsMargins(0, 0, pointer->contentsMargins().right(), 6);
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    m_dragSelects = named(new QCheckBox(tr("Drag selects"), pointerGroup), "m_dragSelects");
    makeBold(m_dragSelects);
    m_dragSelectsLabel = named(new QLabel(pointerGroup), "m_dragSelectsLabel");
    m_showCrosshair = named(new QCheckBox(tr("Always Show Crosshair"), pointerGroup), "m_showCrosshair");
    makeBold(m_showCrosshair);
    m_enableCrosshairLabel =
        named(new QLabel(tr("(show cursor crosshair when pointing)"), pointerGroup), "m_enableCrosshairLabel");
    m_showTimeCursorLine = named(indentedBox(tr("Time Cursor Line"), pointerGroup), "m_showTimeCursorLine");
    m_timeCursorLineColor = named(new ColorPanelButton2(pointerGroup), "m_timeCursorLineColor");
    m_showFrequencyCursorLine =
        named(indentedBox(tr("Frequency Cursor Line"), pointerGroup), "m_showFrequencyCursorLine");
    m_frequencyCursorLineColor = named(new ColorPanelButton2(pointerGroup), "m_frequencyCursorLineColor");
    m_showIntensityCursorLine =
        named(indentedBox(tr("Intensity Cursor Line"), pointerGroup), "m_showIntensityCursorLine");
    m_intensityCursorLineColor = named(new ColorPanelButton2(pointerGroup), "m_intensityCursorLineColor");
    m_showTimeRangeOnCrosshair =
        named(indentedBox(tr("time range on crosshair"), pointerGroup), "m_showTimeRangeOnCrosshair");
    m_enableHover = named(new QCheckBox(tr("Enable Hover Spectrum"), pointerGroup), "m_enableHover");
    makeBold(m_enableHover);
    m_enableHoverLabel = named(new QLabel(tr("(show Spectrum at mouse position)"), pointerGroup), "m_enableHoverLabel");
    pointer->addWidget(m_dragSelects, 0, 0);
    pointer->addWidget(m_dragSelectsLabel, 0, 1);
    pointer->addWidget(m_showCrosshair, 1, 0);
    pointer->addWidget(m_enableCrosshairLabel, 1, 1);
    addIndented(pointer, m_showTimeCursorLine, 2);
    pointer->addWidget(m_timeCursorLineColor, 2, 1, Qt::AlignLeft);
    addIndented(pointer, m_showFrequencyCursorLine, 3);
    pointer->addWidget(m_frequencyCursorLineColor, 3, 1, Qt::AlignLeft);
    addIndented(pointer, m_showIntensityCursorLine, 4);
    pointer->addWidget(m_intensityCursorLineColor, 4, 1, Qt::AlignLeft);
    addIndented(pointer, m_showTimeRangeOnCrosshair, 5);
    pointer->addWidget(m_enableHover, 6, 0);
    pointer->addWidget(m_enableHoverLabel, 6, 1);
    column->addWidget(pointerGroup);
    column->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_LTASgroupBox = named(new QGroupBox(tr("Long Term Average Spectrum"), frame), "m_LTASgroupBox");
    auto* ltas = new QVBoxLayout(m_LTASgroupBox);
    m_syncLTASwithSelection = named(new QCheckBox(tr("Sync Average Spectrum with Selection"), m_LTASgroupBox),
                                    "m_syncLTASwithSelection");
    ltas->addWidget(m_syncLTASwithSelection);
    column->addWidget(m_LTASgroupBox);
    column->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* keysGroup = new QGroupBox(tr("Keyboard Modifiers"), frame);
    keysGroup->setObjectName(QStringLiteral("KeyModifiersGroupBox"));
    auto* keys = new QGridLayout(keysGroup);
    keys->setObjectName(QStringLiteral("gridLayout"));
    keys->setHorizontalSpacing(10);
    keys->setVerticalSpacing(6);
    keys->setContentsMargins(10, 10, 10, 10);
    auto cell = [keysGroup, keys](const QString& text, int r, int c, bool bold) {
        auto* label = new QLabel(text, keysGroup);
        if (bold)
            makeBold(label);
        keys->addWidget(label, r, c);
        return label;
    };
    cell(tr("Click + drag"), 0, 1, true);
    cell(tr("Wheel"), 0, 2, true);
    cell(tr("(no modifier)"), 1, 0, false);
    m_noModifierDragLabel = cell(QString(), 1, 1, false);
    cell(tr("Zoom primary axis"), 1, 2, false);
    m_commandKeyLabel = cell(QString(), 2, 0, true);
    m_commandDragLabel = cell(QString(), 2, 1, false);
    cell(tr("Zoom Timeline"), 2, 2, false);
    m_shiftKeyLabel = cell(QString(), 3, 0, true);
    cell(tr("Slow pointer for more precision"), 3, 1, false);
    cell(tr("Scroll"), 3, 2, false);
    m_optionKeyLabel = cell(QString(), 4, 0, true);
    cell(tr("Reverse snapping"), 4, 1, false);
    cell(tr("Zoom frequency axis"), 4, 2, false);
    m_modifierHelpLabel = named(new QLabel(QStringLiteral("<a href=\"ref-settings-navigation\">") + tr("learn more")
                                               + QStringLiteral("</a>"),
                                           keysGroup),
                                "m_modifierHelpLabel");
    m_modifierHelpLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_modifierHelpLabel->setOpenExternalLinks(false);
    m_modifierHelpLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                                 | Qt::LinksAccessibleByKeyboard);
    keys->addWidget(m_modifierHelpLabel, 5, 0, 1, 3);
    column->addWidget(keysGroup);
    column->addStretch();

    QWidget* order[] = {m_dragSelects,          m_showCrosshair,          m_showTimeCursorLine,
                        m_showFrequencyCursorLine, m_showIntensityCursorLine, m_showTimeRangeOnCrosshair,
                        m_enableHover,          m_syncLTASwithSelection};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void NavigationOptionsDialog::updateFromOptions()
{
    const Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    setCheckedQuietly(m_dragSelects, !options.lockSelection2);
    setCheckedQuietly(m_showCrosshair, options.enableHoverCursor);
    setCheckedQuietly(m_showTimeCursorLine, options.showTimeCursor);
    setCheckedQuietly(m_showFrequencyCursorLine, options.showFrequencyCursor);
    setCheckedQuietly(m_showIntensityCursorLine, options.showIntensityCursor);
    setCheckedQuietly(m_showTimeRangeOnCrosshair, options.showTimeRangeCrosshair);
    setCheckedQuietly(m_enableHover, options.enableHoverSpectrum);
    setCheckedQuietly(m_syncLTASwithSelection, options.syncLTASwithSelection);
    refreshLabels();
}

std::string NavigationOptionsDialog::getHelpTopic() const
{
    return "ref-settings-navigation";
}

void NavigationOptionsDialog::refreshLabels()
{
    if (m_dragSelects->isChecked()) {
        m_noModifierDragLabel->setText(tr("Set selection"));
        m_commandDragLabel->setText(tr("Set selection (always)"));
    } else {
        m_noModifierDragLabel->setText(tr("Set playback position"));
        m_commandDragLabel->setText(tr("Set selection"));
    }
}

void NavigationOptionsDialog::onCrosshairToggled(bool on)
{
    if (!on)
        setCheckedQuietly(m_enableHover, false);
    SetModified();
}

void NavigationOptionsDialog::onTimeCursorLineToggled(bool on)
{
    if (!on)
        setCheckedQuietly(m_enableHover, false);
    SetModified();
}

void NavigationOptionsDialog::onTimeRangeToggled(bool on)
{
    if (on) {
        setCheckedQuietly(m_showTimeCursorLine, true);
        setCheckedQuietly(m_showFrequencyCursorLine, true);
    }
    SetModified();
}

void NavigationOptionsDialog::onHoverToggled(bool on)
{
    if (on) {
        setCheckedQuietly(m_showCrosshair, true);
        setCheckedQuietly(m_showTimeCursorLine, true);
    }
    SetModified();
}

void NavigationOptionsDialog::OnOK()
{
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    options.lockSelection2 = !m_dragSelects->isChecked();
    options.enableHoverCursor = m_showCrosshair->isChecked();
    options.showTimeCursor = m_showTimeCursorLine->isChecked();
    options.showFrequencyCursor = m_showFrequencyCursorLine->isChecked();
    options.showIntensityCursor = m_showIntensityCursorLine->isChecked();
    options.showTimeRangeCrosshair = m_showTimeRangeOnCrosshair->isChecked();
    options.enableHoverSpectrum = m_enableHover->isChecked();
    options.syncLTASwithSelection = m_syncLTASwithSelection->isChecked();
    SettingsPageServices::requestMainWindowRefresh();
}
