#include "dialogs/customize/ColorSchemeDialog.h"
#include "dialogs/customize/FormNaming.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListenerList.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/ColorSchemeLinkedColors.h"
#include "dialogs/customize/ColorSchemeSettingsPage.h"
#include "dialogs/customize/CustomizeLinkedColorsCtrl.h"
#include "widgets/NumericEditWidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace ColorSchemeDialogDetail {
const char* const linkedColorsNode = "LinkedColors";
/// Rows sampled from the generator's table when "Use Function:" is turned off.
constexpr int sampledStops = 16;
} // namespace ColorSchemeDialogDetail

namespace PageDetail = ColorSchemeDialogDetail;

ColorSchemeDialog::ColorSchemeDialog(QWidget* parent)
    : OptionsPage(parent)
    , SchemaEditorBase(colorGradientSchemaTable)
{
    m_settingsTab = new ColorSchemeSettingsPage(this, this);
    m_linkedColors = new ColorSchemeLinkedColors(this);
    buildForm();

    combo = schemeList;
    deleteButton = deleteSchemeButton;
    saveButton = saveSchemeButton;
    readOnlyCheckBox = isReadOnlyCheckBox;

    setTitleLabel(m_titleLabel);
    // The previews show the maps as they are being edited.
    schemeList->schemeTable = &table;
    linkedColorsCtrl()->client = this;

    m_tabWidget->addTab(m_settingsTab, m_settingsTab->windowTitle());
    m_tabWidget->addTab(m_linkedColors, m_linkedColors->windowTitle());
    m_tabWidget->setCurrentIndex(0);

    initialize();
    Options::SkarnelOptions::getInstance().addOutputZoomListener(this);
}

ColorSchemeDialog::~ColorSchemeDialog()
{
    Options::SkarnelOptions::getInstance().removeOutputZoomListener(this);
}

void ColorSchemeDialog::buildForm()
{
    setObjectName(QStringLiteral("ColorSchemeDialog"));
    resize(586, 337);
    setWindowTitle(tr("Colormap Editor"));
    const PageFrame framed = buildPageFrame({.outer = "verticalLayout_4", .column = "verticalLayout_3"},
                                            QMargins(0, 0, 0, 0));
    QFrame* frame = framed.frame;
    frame->setLineWidth(0);
    QVBoxLayout* verticalLayout_3 = framed.column;

    auto* horizontalLayout_2 = FormNaming::named(new QHBoxLayout, "horizontalLayout_2");
    horizontalLayout_2->setContentsMargins(12, 0, 0, 6);
    m_titleLabel = FormNaming::named(new QLabel(tr("Colormap Editor"), frame), "m_titleLabel");
    m_titleLabel->setFrameShadow(QFrame::Sunken);
    horizontalLayout_2->addWidget(m_titleLabel);
    verticalLayout_3->addLayout(horizontalLayout_2);

    auto* horizontalLayout_3 = FormNaming::named(new QHBoxLayout, "horizontalLayout_3");
    verticalLayout_3->addLayout(horizontalLayout_3, 1);
    auto* editorColumn = FormNaming::named(new QVBoxLayout, "colorGradientEditor_container");
    editorColumn->setContentsMargins(0, 0, 0, 1);
    horizontalLayout_3->addLayout(editorColumn);
    auto* frame_2 = FormNaming::named(new QFrame(frame), "frame_2");
    frame_2->setFrameShape(QFrame::Box);
    frame_2->setFrameShadow(QFrame::Plain);
    frame_2->setStyleSheet(QStringLiteral("border: 1px solid rgb(173,173,173)"));
    editorColumn->addWidget(frame_2);
    auto* horizontalLayout = FormNaming::named(new QHBoxLayout(frame_2), "horizontalLayout");
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_colorGradientEditor = FormNaming::named(new ColorGradientEditor(frame_2), "m_colorGradientEditor");
    // The frame's border rule must not reach the editor's own drawing.
    m_colorGradientEditor->setStyleSheet(QStringLiteral("border: none"));
    horizontalLayout->addWidget(m_colorGradientEditor);

    auto* verticalLayout_2 = FormNaming::named(new QVBoxLayout, "verticalLayout_2");
    verticalLayout_2->setContentsMargins(12, 0, 0, 0);
    horizontalLayout_3->addLayout(verticalLayout_2, 1);
    auto* horizontalLayout_schemeGroup = FormNaming::named(new QHBoxLayout, "horizontalLayout_schemeGroup");
    verticalLayout_2->addLayout(horizontalLayout_schemeGroup);
    groupBox = FormNaming::named(new QGroupBox(tr("Selected Colormap"), frame), "groupBox");
    horizontalLayout_schemeGroup->addWidget(groupBox);
    auto* verticalLayout = FormNaming::named(new QVBoxLayout(groupBox), "verticalLayout");
    verticalLayout->setContentsMargins(3, 0, 3, 0);
    verticalLayout->setSpacing(0);
    auto* horizontalLayout_schemeList = FormNaming::named(new QHBoxLayout, "horizontalLayout_schemeList");
    verticalLayout->addLayout(horizontalLayout_schemeList);
    schemeList = FormNaming::named(new ColorSchemeCombo(), "schemeList");
    schemeList->setToolTip(tr("Select the current colormap."));
    horizontalLayout_schemeList->addWidget(schemeList);
    auto* gridLayout = FormNaming::named(new QGridLayout, "gridLayout");
    gridLayout->setContentsMargins(5, 0, 0, 0);
    gridLayout->setHorizontalSpacing(10);
    verticalLayout->addLayout(gridLayout);
    saveSchemeButton = FormNaming::named(new QPushButton(tr("Rename / Copy"), groupBox), "saveSchemeButton");
    saveSchemeButton->setToolTip(tr("Save current colormap under a new name."));
    deleteSchemeButton = FormNaming::named(new QPushButton(tr("Delete"), groupBox), "deleteSchemeButton");
    deleteSchemeButton->setToolTip(tr("Delete current colormap."));
    isReadOnlyCheckBox = FormNaming::named(new QCheckBox(tr("Read-only"), groupBox), "isReadOnlyCheckBox");
    isReadOnlyCheckBox->setToolTip(
        tr("Make current color profile read-only to prevent accidental changes or deletion."));
    gridLayout->addWidget(saveSchemeButton, 0, 0);
    gridLayout->addWidget(deleteSchemeButton, 0, 1);
    gridLayout->addWidget(isReadOnlyCheckBox, 0, 2);
    gridLayout->setColumnStretch(3, 1);
    verticalLayout_2->addSpacing(6);
    m_tabWidget = FormNaming::named(new QTabWidget(frame), "m_tabWidget");
    verticalLayout_2->addWidget(m_tabWidget, 1);
}

CustomizeLinkedColorsCtrl* ColorSchemeDialog::linkedColorsCtrl() const
{
    return m_linkedColors->control();
}

const ColorTable::ColorTableInstance& ColorSchemeDialog::schemaColors()
{
    if (const FontAndColorSchema* schema = fontAndColorSchemaTable.currentSchema)
        return schema->colors;
    return ColorTable::defaultInstance();
}

void ColorSchemeDialog::initialize()
{
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    clearModified();
    m_colorGradientEditor->model = *options.colorGradient;
    linkedColorsCtrl()->buildTree(schemaColors(), m_colorGradientEditor->model.linkedColors);
    m_colorGradientEditor->listener = this;
    m_colorGradientEditor->relayout();
    linkedColorsCtrl()->restoreExpansionState(&options.expansionState->getNode(PageDetail::linkedColorsNode));
    fillSchemaCombo(true);
    m_colorGradientEditor->axisTop = m_settingsTab->m_colorMapTop->value();
    m_colorGradientEditor->axisRange = m_settingsTab->m_colorMapRange->value();
    m_settingsTab->m_spectrogramShadeEffect->setChecked(options.analyzerDisplayType->useSpectrogramShadeEffect);
    QSizePolicy keepSpace = m_settingsTab->m_reliefSpacerWidget->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    m_settingsTab->m_reliefSpacerWidget->setSizePolicy(keepSpace);
    m_settingsTab->m_reliefSpacerWidget->hide();
    clearModified();
    m_tabWidget->setCurrentIndex(options.activeColorSchemeTab);

    connect(saveSchemeButton, &QPushButton::clicked, this, &ColorSchemeDialog::OnBnClickedColorSaveScheme);
    connect(deleteSchemeButton, &QPushButton::clicked, this, &ColorSchemeDialog::OnBnClickedDeleteColorScheme);
    connect(isReadOnlyCheckBox, &QCheckBox::toggled, this, &ColorSchemeDialog::OnBnClickedReadOnly);
    connect(schemeList, &QComboBox::currentIndexChanged, this, &ColorSchemeDialog::OnCbnSelchangeColorScheme);
    connect(m_settingsTab->m_useFunction, &QCheckBox::clicked, this, &ColorSchemeDialog::onUseFunctionClicked);
    for (NumericEditWidget* edit : {m_settingsTab->m_gammaEdit, m_settingsTab->m_offsetEdit, m_settingsTab->m_rangeEdit})
        connect(edit, &NumericEditWidget::valueChanged, this, &ColorSchemeDialog::onGeneratorParamsChanged);
    connect(m_settingsTab->m_spectrogramShadeEffect, &QCheckBox::clicked, this,
            &ColorSchemeDialog::onShadedReliefClicked);
}

std::string ColorSchemeDialog::getHelpTopic() const
{
    return "ref-settings-colormap";
}

// ---- schema panel ----

void ColorSchemeDialog::OnBnClickedColorSaveScheme()
{
    renameOrCopySchema();
}

void ColorSchemeDialog::OnBnClickedDeleteColorScheme()
{
    deleteSchemaWithConfirm();
}

void ColorSchemeDialog::OnBnClickedReadOnly()
{
    toggleReadOnly();
}

void ColorSchemeDialog::OnCbnSelchangeColorScheme()
{
    onSchemaSelected(false);
}

void ColorSchemeDialog::onSchemaChanged()
{
    SetModified();
}

void ColorSchemeDialog::applySchema(const ColorGradientModel& record)
{
    ColorGradientModel& model = m_colorGradientEditor->model;
    if (&record != &model)
        model = record;
    linkedColorsCtrl()->setColorTables(schemaColors(), model.linkedColors);
    ColorSchemeSettingsPage& tab = *m_settingsTab;
    {
        const QSignalBlocker interpolation(tab.m_interpolationMethod);
        const QSignalBlocker useFunction(tab.m_useFunction);
        tab.m_interpolationMethod->setCurrentIndex(model.interpolation);
        tab.m_useFunction->setChecked(model.useGenerator);
    }
    tab.updateGeneratorControls();
    tab.m_gammaEdit->setValue(model.gamma);
    tab.m_offsetEdit->setValue(model.offset);
    tab.m_rangeEdit->setValue(model.range);
    m_colorGradientEditor->update();
}

// ---- edits of the gradient ----

void ColorSchemeDialog::gradientChanged()
{
    ColorGradientModel& model = m_colorGradientEditor->model;
    if (table.updateCurrentSchema(model)) {
        // A built-in map was forked into a numbered copy, now current. The combo is refilled
        // without applying: the editor already shows the copy, and re-applying would drop the
        // stop being dragged.
        fillSchemaCombo(false);
        updateSchemaControls(true, true, true, false);
    }
    if (const ColorGradientModel* current = table.currentSchema) {
        model.readOnly = current->readOnly;
        model.isDefault = current->isDefault;
    }
    SetModified();
    m_colorGradientEditor->update();
    if (schemeList != nullptr)
        schemeList->update();
}

void ColorSchemeDialog::OnBnClickedSpaceEvenly()
{
    m_colorGradientEditor->model.distributeStops();
    gradientChanged();
}

void ColorSchemeDialog::OnBnClickedReverseOrder()
{
    m_colorGradientEditor->model.reverseColors();
    gradientChanged();
}

void ColorSchemeDialog::OnBnClickedInterpolateColors()
{
    m_colorGradientEditor->model.setInterpolation(m_settingsTab->m_interpolationMethod->currentIndex());
    gradientChanged();
}

void ColorSchemeDialog::onUseFunctionClicked()
{
    ColorGradientModel& model = m_colorGradientEditor->model;
    model.useGenerator = m_settingsTab->m_useFunction->isChecked();
    if (!model.useGenerator) {
        // The stops take the colours the editor has just drawn from the generator.
        ColorGradientTable shown(4096, 0);
        const int rows = std::max(1, m_colorGradientEditor->barBottom() - m_colorGradientEditor->barTop() + 1);
        shown.setNumEntries(rows, 0);
        ColorGradientModel generated = model;
        generated.useGenerator = true;
        generated.fillColorTable(shown, ColorTable::getRgb(7), 0.0f);
        model.setStopsFromTable(shown, PageDetail::sampledStops);
        applySchema(model);
    } else {
        model.clear();
    }
    m_settingsTab->updateGeneratorControls();
    gradientChanged();
}

void ColorSchemeDialog::onGeneratorParamsChanged()
{
    ColorGradientModel& model = m_colorGradientEditor->model;
    model.gamma = m_settingsTab->m_gammaEdit->value();
    model.offset = m_settingsTab->m_offsetEdit->value();
    model.range = m_settingsTab->m_rangeEdit->value();
    gradientChanged();
}

void ColorSchemeDialog::onShadedReliefClicked()
{
    Options::SkarnelOptions::getInstance().analyzerDisplayType->useSpectrogramShadeEffect =
        m_settingsTab->m_spectrogramShadeEffect->isChecked();
    if (AppEngine* engine = AppEngine::getRunning())
        engine->requestUpdate(4, false);
}

void ColorSchemeDialog::onPropertyChanged(QtProperty* property, const QVariant& value)
{
    (void)property;
    (void)value;
    linkedColorsCtrl()->getLinkedColors(m_colorGradientEditor->model.linkedColors);
    gradientChanged();
}

// ---- dynamic range ----

void ColorSchemeDialog::onChangeColorMapTop2(double value)
{
    m_colorGradientEditor->axisTop = value;
    m_colorGradientEditor->update();
    SetModified();
}

void ColorSchemeDialog::onChangeColorMapRange2(double value)
{
    m_colorGradientEditor->axisRange = value;
    m_colorGradientEditor->update();
    SetModified();
}

void ColorSchemeDialog::onOutputZoomChanged()
{
    const Options::AnalyzerData& analyzer = Options::SkarnelOptions::getInstance().analyzerData;
    m_settingsTab->m_colorMapTop->setValue(analyzer.colorMapTop);
    m_settingsTab->m_colorMapRange->setValue(analyzer.colorMapRange);
    m_colorGradientEditor->axisTop = analyzer.colorMapTop;
    m_colorGradientEditor->axisRange = analyzer.colorMapRange;
    m_colorGradientEditor->update();
}

void ColorSchemeDialog::updateFromOptions()
{
    onOutputZoomChanged();
}

void ColorSchemeDialog::customUIChanged()
{
    if (!isVisible() || !m_colorGradientEditor->isVisible() || !m_linkedColors->isVisible())
        return;
    m_colorGradientEditor->refreshScaleStyle();
    m_colorGradientEditor->relayout();
    linkedColorsCtrl()->setColorTables(schemaColors(), m_colorGradientEditor->model.linkedColors);
    m_colorGradientEditor->update();
}

// ---- publishing ----

void ColorSchemeDialog::OnOK()
{
    if (isModified()) {
        Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
        *options.colorGradient = m_colorGradientEditor->model;
        colorGradientSchemaTable = table;
        ColorTable::ColorTableInstance::applyColorOverrides(schemaColors(), options.colorGradient->linkedColors);
        options.analyzerData.setColorMapTop(m_settingsTab->m_colorMapTop->value());
        options.analyzerData.setColorMapRange(m_settingsTab->m_colorMapRange->value());
        if (AppEngine* engine = AppEngine::getRunning()) {
            CustomUIListener::notifyAll(engine->getCustomUIListeners());
            engine->requestUpdate(3, false);
        }
        options.notifyOutputZoomChanged();
        clearModified();
    }
    saveViewState();
}

void ColorSchemeDialog::OnCancel()
{
    saveViewState();
}

void ColorSchemeDialog::saveViewState()
{
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    linkedColorsCtrl()->saveExpansionState(&options.expansionState->getNode(PageDetail::linkedColorsNode));
    options.activeColorSchemeTab = m_tabWidget->currentIndex();
}
