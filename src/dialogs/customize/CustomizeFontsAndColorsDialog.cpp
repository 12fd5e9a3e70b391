#include "dialogs/customize/CustomizeFontsAndColorsDialog.h"
#include "dialogs/customize/FormNaming.h"
#include "dialogs/customize/ProfileColumn.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/CustomizeFontsAndColorsCtrl.h"
#include "widgets/FontStyleComboBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace FontsAndColorsDialogDetail {
const char* const treeNode = "FontsAndColors";
} // namespace FontsAndColorsDialogDetail

namespace FacPage = FontsAndColorsDialogDetail;

CustomizeFontsAndColorsDialog::CustomizeFontsAndColorsDialog(QWidget* parent)
    : OptionsPage(parent)
    , SchemaEditorBase(fontAndColorSchemaTable)
{
    setWindowTitle(tr("Fonts and Colors"));
    buildForm();
    combo = schemeListCombo;
    deleteButton = m_deleteButton;
    saveButton = renameCopyButton;
    readOnlyCheckBox = isReadOnlyCheckBox;
    setTitleLabel(m_titleLabel);
    m_propertyControl->client = this;

    fillSchemaCombo(true);
    if (const FontAndColorSchema* current = table.currentSchema)
        m_propertyControl->buildTree(*current);
    connect(m_deleteButton, &QPushButton::clicked, this, &CustomizeFontsAndColorsDialog::OnBnClickedDeleteScheme);
    connect(renameCopyButton, &QPushButton::clicked, this, &CustomizeFontsAndColorsDialog::OnBnClickedSaveScheme);
    connect(isReadOnlyCheckBox, &QCheckBox::toggled, this, &CustomizeFontsAndColorsDialog::OnBnClickedReadOnly);
    connect(schemeListCombo, &QComboBox::currentIndexChanged, this, &CustomizeFontsAndColorsDialog::OnCbnSelchangeScheme);
    m_propertyControl->restoreExpansionState(
        &Options::SkarnelOptions::getInstance().expansionState->getNode(FacPage::treeNode));
    clearModified();
    m_propertyControl->expansionStateLoaded = true;
}

CustomizeFontsAndColorsDialog::~CustomizeFontsAndColorsDialog() = default;

void CustomizeFontsAndColorsDialog::buildForm()
{
    setObjectName(QStringLiteral("CustomizeFontsAndColorsCtrlForm"));
    resize(373, 268);
    const PageFrame framed = buildPageFrame({.outer = "verticalLayout_5", .column = "verticalLayout_4"},
                                            QMargins(-1, 0, 0, 0));
    QFrame* frame = framed.frame;
    QVBoxLayout* verticalLayout_4 = framed.column;
    auto* horizontalLayout_2 = FormNaming::named(new QHBoxLayout, "horizontalLayout_2");
    horizontalLayout_2->setContentsMargins(0, 0, 0, 12);
    m_titleLabel = FormNaming::named(new QLabel(tr("Fonts and Colors"), frame), "m_titleLabel");
    horizontalLayout_2->addWidget(m_titleLabel);
    verticalLayout_4->addLayout(horizontalLayout_2);

    auto* horizontalLayout = FormNaming::named(new QHBoxLayout, "horizontalLayout");
    verticalLayout_4->addLayout(horizontalLayout, 1);
    m_propertyControl = FormNaming::named(new CustomizeFontsAndColorsCtrl(frame), "m_propertyControl");
    m_propertyControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout->addWidget(m_propertyControl, 1);
    const ProfileColumn column = ProfileColumn::build(frame, horizontalLayout);
    profilePanel = column.panel;
    schemeListCombo = column.profiles;
    renameCopyButton = column.renameCopy;
    m_deleteButton = column.remove;
    isReadOnlyCheckBox = column.readOnly;
    column.layout->addStretch(1);
}

void CustomizeFontsAndColorsDialog::resizeEvent(QResizeEvent* event)
{
    OptionsPage::resizeEvent(event);
    profilePanel->setFixedWidth(static_cast<int>(width() * profilePanelWidthRatio));
}

std::string CustomizeFontsAndColorsDialog::getHelpTopic() const
{
    return "ref-settings-fonts-and-colors";
}

void CustomizeFontsAndColorsDialog::OnBnClickedSaveScheme()
{
    renameOrCopySchema();
}

void CustomizeFontsAndColorsDialog::OnBnClickedDeleteScheme()
{
    deleteSchemaWithConfirm();
}

void CustomizeFontsAndColorsDialog::OnBnClickedReadOnly()
{
    toggleReadOnly();
}

void CustomizeFontsAndColorsDialog::OnCbnSelchangeScheme()
{
    onSchemaSelected(false);
}

void CustomizeFontsAndColorsDialog::onSchemaChanged()
{
    SetModified();
}

void CustomizeFontsAndColorsDialog::applySchema(const FontAndColorSchema& schema)
{
    if (m_propertyControl->expansionStateLoaded)
        saveTreeState();
    m_propertyControl->updateValues(schema);
    m_propertyControl->restoreExpansionState(
        &Options::SkarnelOptions::getInstance().expansionState->getNode(FacPage::treeNode));
}

void CustomizeFontsAndColorsDialog::onPropertyChanged(QtProperty* property, const QVariant& value)
{
    OnPropertyChanged(property, value);
}

void CustomizeFontsAndColorsDialog::OnPropertyChanged(QtProperty* property, const QVariant& value)
{
    (void)property;
    (void)value;
    // Start from the current schema, not from the defaults: the colours and fonts the tree does
    // not show must keep their values.
    FontAndColorSchema edited = table.currentSchema != nullptr ? *table.currentSchema : FontAndColorSchema();
    m_propertyControl->readSchema(edited);
    if (table.updateCurrentSchema(edited))
        fillSchemaCombo(true);
    SetModified();
}

void CustomizeFontsAndColorsDialog::saveTreeState()
{
    m_propertyControl->saveExpansionState(
        &Options::SkarnelOptions::getInstance().expansionState->getNode(FacPage::treeNode));
}

void CustomizeFontsAndColorsDialog::updateFromOptions()
{
    if (table.currentName == fontAndColorSchemaTable.currentName)
        return;
    table = fontAndColorSchemaTable;
    fillSchemaCombo(true);
}

void CustomizeFontsAndColorsDialog::OnOK()
{
    if (isModified()) {
        fontAndColorSchemaTable = table;
        if (const FontAndColorSchema* current = fontAndColorSchemaTable.currentSchema) {
            const ColorGradientModel& colorMap = *Options::SkarnelOptions::getInstance().colorGradient;
            ColorTable::ColorTableInstance::applyColorOverrides(current->colors, colorMap.linkedColors);
            FontTable::FontTableInstance& live = FontTable::getInstance();
            const auto exclude = live.exclude;
            live.fonts = current->fonts.fonts;
            live.exclude = exclude;
        }
        if (AppEngine* engine = AppEngine::getRunning()) {
            CustomUIListener::notifyAll(engine->getCustomUIListeners());
            engine->requestUpdate(3, false);
        }
    }
    saveTreeState();
    clearModified();
}
