#include "dialogs/customize/ColorSchemeSettingsPage.h"
#include "dialogs/customize/FormNaming.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/ColorSchemeDialog.h"
#include "widgets/IconTile.h"
#include "widgets/NumericEditWidget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace ColorSchemeSettingsPageDetail {
constexpr int unitNone = 0;
constexpr int unitDb = 3;
constexpr int linearSlider = 0;
constexpr int calibrationStrip = 1; // "hiresCalibration@2x.png"
} // namespace ColorSchemeSettingsPageDetail

namespace TabDetail = ColorSchemeSettingsPageDetail;

ColorSchemeSettingsPage::ColorSchemeSettingsPage(ColorSchemeDialog* owner, QWidget* parent)
    : QWidget(parent)
    , m_owner(owner)
{
    buildForm();

    const Options::AnalyzerData& analyzer = Options::SkarnelOptions::getInstance().analyzerData;
    const double top = analyzer.colorMapTop;
    const double range = analyzer.colorMapRange;
    m_colorMapTop->setupInt(-100, 0, static_cast<int>(top), TabDetail::unitDb);
    m_colorMapRange->setupInt(5, 200, static_cast<int>(range), TabDetail::unitDb);
    setUpIcons();

    m_interpolationMethod->clear();
    m_interpolationMethod->addItems({tr("None"), tr("Linear"), tr("Smooth")});
    m_generatorFunction->addItem(tr("Sinebow"));

    m_gammaEdit->setup(TabDetail::unitNone, 2, TabDetail::linearSlider, 0.0, 3.0, 1.0, 0.01);
    m_offsetEdit->setup(TabDetail::unitNone, 2, TabDetail::linearSlider, 0.0, 1.0, 0.92, 0.01);
    m_rangeEdit->setup(TabDetail::unitNone, 2, TabDetail::linearSlider, -1.0, 1.0, 1.0, 0.01);
    m_interpolationMethod->setToolTip(
        tr("Choose how colors transition between control points: None for hard color boundaries, Linear for "
           "straight gradients, or Smooth for cubic interpolation."));
    m_useFunction->setToolTip(tr("When checked, generate the colormap from a mathematical function instead of "
                                 "manually placed control points."));
    m_generatorFunction->setToolTip(tr("Function used to generate the colormap. Sinebow produces a continuous "
                                       "rainbow by combining sine waves on each color channel."));
    m_gammaEdit->setToolTip(tr("Gamma exponent applied to the generator function. Values below 1 brighten the "
                               "colormap; values above 1 darken it."));
    m_offsetEdit->setToolTip(tr("Phase offset of the generator function. Shifts the colormap along the hue cycle."));
    m_rangeEdit->setToolTip(tr("Range covered by the generator function. Negative values reverse the color order."));

    connect(m_colorMapTop, &NumericEditWidget::valueChanged, m_owner, &ColorSchemeDialog::onChangeColorMapTop2);
    connect(m_colorMapRange, &NumericEditWidget::valueChanged, m_owner, &ColorSchemeDialog::onChangeColorMapRange2);
    connect(m_spaceEvenlyButton, &QPushButton::clicked, this, &ColorSchemeSettingsPage::OnBnClickedSpaceEvenly);
    connect(m_reverseOrderButton, &QPushButton::clicked, this, &ColorSchemeSettingsPage::OnBnClickedReverseOrder);
    connect(m_interpolationMethod, &QComboBox::currentIndexChanged, this,
            &ColorSchemeSettingsPage::OnBnClickedInterpolateColors);
}

ColorSchemeSettingsPage::~ColorSchemeSettingsPage() = default;

void ColorSchemeSettingsPage::buildForm()
{
    setObjectName(QStringLiteral("ColorSchemeSettingsPage"));
    setWindowTitle(tr("Settings"));
    auto* verticalLayout = FormNaming::named(new QVBoxLayout(this), "verticalLayout");

    groupBox = FormNaming::named(new QGroupBox(tr("Displayed Dynamic Range"), this), "groupBox");
    verticalLayout->addWidget(groupBox);
    auto* horizontalLayout_5 = FormNaming::named(new QHBoxLayout(groupBox), "horizontalLayout_5");
    auto* rangeGrid = FormNaming::named(new QGridLayout, "m_gridlayout_DynamicRange");
    horizontalLayout_5->addLayout(rangeGrid);
    auto* horizontalLayout_3 = FormNaming::named(new QHBoxLayout, "horizontalLayout_3");
    m_labelMaxPixmap = FormNaming::named(new QLabel(groupBox), "m_labelMaxPixmap");
    m_labelMax = FormNaming::named(new QLabel(tr("Brightness:"), groupBox), "m_labelMax");
    m_labelMax->setMinimumWidth(75);
    horizontalLayout_3->addWidget(m_labelMaxPixmap);
    horizontalLayout_3->addWidget(m_labelMax);
    rangeGrid->addLayout(horizontalLayout_3, 0, 0);
    m_colorMapTop = FormNaming::named(new NumericEditWidget(groupBox), "m_colorMapTop");
    m_colorMapTop->setToolTip(tr("<b>Dynamic Range Top (Brightness)</b><br/>Determines the saturation point of the "
                                 "colormap.<br/>All intensities above this value will be displayed as maximum "
                                 "intensity."));
    rangeGrid->addWidget(m_colorMapTop, 0, 1);
    auto* horizontalLayout_4 = FormNaming::named(new QHBoxLayout, "horizontalLayout_4");
    m_labelRangePixmap = FormNaming::named(new QLabel(groupBox), "m_labelRangePixmap");
    m_labelRange = FormNaming::named(new QLabel(tr("Contrast:"), groupBox), "m_labelRange");
    m_labelRange->setMinimumWidth(75);
    horizontalLayout_4->addWidget(m_labelRangePixmap);
    horizontalLayout_4->addWidget(m_labelRange);
    rangeGrid->addLayout(horizontalLayout_4, 1, 0);
    m_colorMapRange = FormNaming::named(new NumericEditWidget(groupBox), "m_colorMapRange");
    m_colorMapRange->setToolTip(
        tr("<b>Displayed Dynamic Range (Contrast)</b><br/>With a large dynamic range, both very loud and very quiet "
           "parts will be displayed at the same time.<br/>With a narrow dynamic range, only the louder parts will be "
           "shown.<br/>This reduces detail but adds clarity."));
    rangeGrid->addWidget(m_colorMapRange, 1, 1);
    rangeGrid->setColumnStretch(2, 1);

    groupBox_2 = FormNaming::named(new QGroupBox(tr("Height shading"), this), "groupBox_2");
    verticalLayout->addWidget(groupBox_2);
    auto* horizontalLayout_2 = FormNaming::named(new QHBoxLayout(groupBox_2), "horizontalLayout_2");
    auto* gridLayout_3 = FormNaming::named(new QGridLayout, "gridLayout_3");
    horizontalLayout_2->addLayout(gridLayout_3);
    m_spectrogramShadeEffect = FormNaming::named(new QCheckBox(tr("use shaded relief"), groupBox_2), "m_spectrogramShadeEffect");
    m_spectrogramShadeEffect->setToolTip(tr("If enabled, the spectrogram will use a shaded relief effect to emphasize "
                                            "the intensity as height, similar to a terrain map."));
    gridLayout_3->addWidget(m_spectrogramShadeEffect, 0, 0, 1, 3);
    m_reliefSpacerWidget = FormNaming::named(new NumericEditWidget(groupBox_2), "m_reliefSpacerWidget");
    gridLayout_3->addWidget(m_reliefSpacerWidget, 1, 0);
    gridLayout_3->setColumnStretch(2, 1);

    m_controlPointsGroup = FormNaming::named(new QGroupBox(tr("Control Points"), this), "m_controlPointsGroup");
    verticalLayout->addWidget(m_controlPointsGroup);
    auto* gridLayout_2 = FormNaming::named(new QGridLayout(m_controlPointsGroup), "gridLayout_2");
    auto* gridLayout = FormNaming::named(new QGridLayout, "gridLayout");
    gridLayout_2->addLayout(gridLayout, 0, 0);
    m_spaceEvenlyButton = FormNaming::named(new QPushButton(tr("Space Evenly"), m_controlPointsGroup), "m_spaceEvenlyButton");
    m_spaceEvenlyButton->setMinimumWidth(125);
    m_spaceEvenlyButton->setToolTip(tr("Click to arrange all control points so they are spaced evenly."));
    gridLayout->addWidget(m_spaceEvenlyButton, 0, 0);
    gridLayout->addWidget(FormNaming::named(new QLabel(tr("Interpolation:"), m_controlPointsGroup), "label_4"), 0, 1);
    m_interpolationMethod = FormNaming::named(new QComboBox(m_controlPointsGroup), "m_interpolationMethod");
    gridLayout->addWidget(m_interpolationMethod, 0, 2);
    m_reverseOrderButton = FormNaming::named(new QPushButton(tr("Reverse Order"), m_controlPointsGroup), "m_reverseOrderButton");
    m_reverseOrderButton->setMinimumWidth(125);
    m_reverseOrderButton->setToolTip(tr("Click to reverse the order of the control points."));
    gridLayout->addWidget(m_reverseOrderButton, 1, 0);
    gridLayout->setColumnStretch(3, 1);

    m_generatorGroup = FormNaming::named(new QGroupBox(tr("Generate"), this), "m_generatorGroup");
    verticalLayout->addWidget(m_generatorGroup);
    auto* horizontalLayout_6 = FormNaming::named(new QHBoxLayout(m_generatorGroup), "horizontalLayout_6");
    auto* generateGrid = FormNaming::named(new QGridLayout, "m_gridLayout_Generate");
    horizontalLayout_6->addLayout(generateGrid);
    m_useFunction = FormNaming::named(new QCheckBox(tr("Use Function:"), m_generatorGroup), "m_useFunction");
    generateGrid->addWidget(m_useFunction, 0, 0);
    m_generatorFunction = FormNaming::named(new QComboBox(m_generatorGroup), "m_generatorFunction");
    generateGrid->addWidget(m_generatorFunction, 0, 1);
    m_generatorControlsWidget = FormNaming::named(new QWidget(m_generatorGroup), "m_generatorControlsWidget");
    generateGrid->addWidget(m_generatorControlsWidget, 1, 0, 1, 5);
    generateGrid->setColumnStretch(4, 1);
    auto* horizontalLayout_7 = FormNaming::named(new QHBoxLayout(m_generatorControlsWidget), "horizontalLayout_7");
    horizontalLayout_7->setContentsMargins(0, 0, 0, 0);
    auto addEdit = [&](const QString& text, const char* labelName, const char* editName) {
        auto* label = FormNaming::named(new QLabel(text, m_generatorControlsWidget), labelName);
        auto* edit = FormNaming::named(new NumericEditWidget(m_generatorControlsWidget), editName);
        label->setBuddy(edit->focusProxy() != nullptr ? edit->focusProxy() : edit);
        horizontalLayout_7->addWidget(label);
        horizontalLayout_7->addWidget(edit);
        return edit;
    };
    m_gammaEdit = addEdit(tr("Gamma:"), "label", "m_gammaEdit");
    m_offsetEdit = addEdit(tr("Offset:"), "label_3", "m_offsetEdit");
    m_rangeEdit = addEdit(tr("Range:"), "label_2", "m_rangeEdit");
    horizontalLayout_7->addStretch(1);
    verticalLayout->addStretch(1);
}

void ColorSchemeSettingsPage::setUpIcons()
{
    const int h = QFontMetrics(m_labelMax->font()).lineSpacing();
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    IconTile& strip = IconTile::getInstance(TabDetail::calibrationStrip);
    auto pixmapOf = [&](int tile) {
        const QPixmap full = strip.tileIcon(tile, dark).pixmap(256, 256, QIcon::Normal, QIcon::Off);
        return full.isNull() ? QPixmap() : full.scaled(h, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    m_brightnessIcon = pixmapOf(1);
    m_contrastIcon = pixmapOf(2);
    m_labelMaxPixmap->setFixedSize(h, h);
    m_labelRangePixmap->setFixedSize(h, h);
    m_labelMaxPixmap->setPixmap(m_brightnessIcon);
    m_labelRangePixmap->setPixmap(m_contrastIcon);
}

void ColorSchemeSettingsPage::updateGeneratorControls()
{
    const bool generated = m_useFunction->isChecked();
    m_controlPointsGroup->setEnabled(!generated);
    m_generatorControlsWidget->setEnabled(generated);
}

void ColorSchemeSettingsPage::OnBnClickedInterpolateColors()
{
    m_owner->OnBnClickedInterpolateColors();
}

void ColorSchemeSettingsPage::OnBnClickedSpaceEvenly()
{
    m_owner->OnBnClickedSpaceEvenly();
}

void ColorSchemeSettingsPage::OnBnClickedReverseOrder()
{
    m_owner->OnBnClickedReverseOrder();
}
