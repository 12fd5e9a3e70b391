#include "dialogs/customize/CustomizeHotkeysDialog.h"
#include "dialogs/customize/FormNaming.h"
#include "dialogs/customize/ProfileColumn.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/MainApp.h"
#include "dialogs/customize/CustomizeHotkeysCtrl.h"
#include "widgets/FontStyleComboBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace HotkeysPageDetail {
const char* const treeNode = "Hotkeys";
} // namespace HotkeysPageDetail

namespace HkPage = HotkeysPageDetail;

CustomizeHotkeysDialog::CustomizeHotkeysDialog(QWidget* parent)
    : OptionsPage(parent)
    , SchemaEditorBase(hotkeySchemaTable)
{
    buildForm();
    combo = schemeListCombo;
    saveButton = renameCopyButton;
    deleteButton = m_deleteButton;
    readOnlyCheckBox = isReadOnlyCheckBox;
    setTitleLabel(m_titleLabel);
    m_propertyControl->client = this;

    fillSchemaCombo(true);
    m_propertyControl->restoreExpansionState(
        &Options::SkarnelOptions::getInstance().expansionState->getNode(HkPage::treeNode));
    connect(renameCopyButton, &QPushButton::clicked, this, &CustomizeHotkeysDialog::OnBnClickedSaveScheme);
    connect(m_deleteButton, &QPushButton::clicked, this, &CustomizeHotkeysDialog::OnBnClickedDeleteScheme);
    connect(isReadOnlyCheckBox, &QCheckBox::toggled, this, &CustomizeHotkeysDialog::OnBnClickedReadOnly);
    connect(schemeListCombo, &QComboBox::currentIndexChanged, this, &CustomizeHotkeysDialog::OnCbnSelchangeScheme);
    connect(addKeyButton, &QPushButton::clicked, this, &CustomizeHotkeysDialog::OnBnClickedAddKey);
    connect(clearKeyButton, &QPushButton::clicked, this, &CustomizeHotkeysDialog::OnBnClickedClearhotkey);
    clearModified();
    m_propertyControl->expansionStateLoaded = true;
}

CustomizeHotkeysDialog::~CustomizeHotkeysDialog() = default;

void CustomizeHotkeysDialog::buildForm()
{
    setObjectName(QStringLiteral("CustomizeHotkeysDialog"));
    resize(478, 377);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(tr("Keyboard Shortcuts"));
    const PageFrame framed = buildPageFrame(
        {.outer = "verticalLayout_7", .frame = "frame_2", .column = "verticalLayout_14"}, QMargins(-1, 0, 0, 0));
    QFrame* frame_2 = framed.frame;
    QVBoxLayout* verticalLayout_14 = framed.column;
    auto* horizontalLayout_2 = FormNaming::named(new QHBoxLayout, "horizontalLayout_2");
    horizontalLayout_2->setContentsMargins(0, 0, 0, 12);
    m_titleLabel = FormNaming::named(new QLabel(tr("Keyboard Shortcuts"), frame_2), "m_titleLabel");
    horizontalLayout_2->addWidget(m_titleLabel);
    verticalLayout_14->addLayout(horizontalLayout_2);
    auto* horizontalLayout = FormNaming::named(new QHBoxLayout, "horizontalLayout");
    horizontalLayout->setSpacing(12);
    verticalLayout_14->addLayout(horizontalLayout, 1);
    m_propertyControl = FormNaming::named(new CustomizeHotkeysCtrl(frame_2), "m_propertyControl");
    m_propertyControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout->addWidget(m_propertyControl, 1);
    const ProfileColumn column = ProfileColumn::build(frame_2, horizontalLayout);
    profilePanel = column.panel;
    schemeListCombo = column.profiles;
    renameCopyButton = column.renameCopy;
    m_deleteButton = column.remove;
    isReadOnlyCheckBox = column.readOnly;
    QVBoxLayout* verticalLayout_3 = column.layout;
    verticalLayout_3->addSpacing(20);
    groupBox = FormNaming::named(new QGroupBox(tr("Hotkey"), profilePanel), "groupBox");
    verticalLayout_3->addWidget(groupBox);
    auto* verticalLayout_4 = FormNaming::named(new QVBoxLayout(groupBox), "verticalLayout_4");
    verticalLayout_4->setContentsMargins(6, 0, 6, 0);
    auto* verticalLayout_2 = FormNaming::named(new QVBoxLayout, "verticalLayout_2");
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(0, 0, 0, 10);
    verticalLayout_4->addLayout(verticalLayout_2);
    addKeyButton = FormNaming::named(new QPushButton(tr("Add Key"), groupBox), "addKeyButton");
    clearKeyButton = FormNaming::named(new QPushButton(tr("Clear Key"), groupBox), "clearKeyButton");
    verticalLayout_2->addWidget(addKeyButton);
    verticalLayout_2->addWidget(clearKeyButton);
    verticalLayout_3->addStretch(1);
}

void CustomizeHotkeysDialog::resizeEvent(QResizeEvent* event)
{
    OptionsPage::resizeEvent(event);
    profilePanel->setFixedWidth(static_cast<int>(width() * profilePanelWidthRatio));
}

std::string CustomizeHotkeysDialog::getHelpTopic() const
{
    return "ref-settings-keyboard";
}

void CustomizeHotkeysDialog::OnBnClickedSaveScheme()
{
    renameOrCopySchema();
}

void CustomizeHotkeysDialog::OnBnClickedDeleteScheme()
{
    deleteSchemaWithConfirm();
}

void CustomizeHotkeysDialog::OnBnClickedReadOnly()
{
    toggleReadOnly();
}

void CustomizeHotkeysDialog::OnCbnSelchangeScheme()
{
    onSchemaSelected(false);
}

void CustomizeHotkeysDialog::OnBnClickedAddKey()
{
    m_propertyControl->addKey();
}

void CustomizeHotkeysDialog::OnBnClickedClearhotkey()
{
    m_propertyControl->clearKey();
}

void CustomizeHotkeysDialog::onSchemaChanged()
{
    SetModified();
}

void CustomizeHotkeysDialog::saveTreeState()
{
    m_propertyControl->saveExpansionState(
        &Options::SkarnelOptions::getInstance().expansionState->getNode(HkPage::treeNode));
}

void CustomizeHotkeysDialog::applySchema(const HotkeySchema& schema)
{
    (void)schema;
    if (m_propertyControl->expansionStateLoaded)
        saveTreeState();
    if (const HotkeySchema* current = table.currentSchema)
        m_propertyControl->setHotkeyTable(*current);
    m_propertyControl->restoreExpansionState(
        &Options::SkarnelOptions::getInstance().expansionState->getNode(HkPage::treeNode));
}

void CustomizeHotkeysDialog::onPropertyChanged(QtProperty* property, const QVariant& value)
{
    (void)property;
    (void)value;
    HotkeySchema edited;
    m_propertyControl->getHotkeyTable(edited);
    if (table.updateCurrentSchema(edited))
        fillSchemaCombo(true);
    SetModified();
}

void CustomizeHotkeysDialog::OnOK()
{
    if (isModified()) {
        hotkeySchemaTable = table;
        if (const HotkeySchema* current = hotkeySchemaTable.currentSchema)
            HotkeyTable::getInstance() = current->table;
        if (AppEngine* engine = AppEngine::getRunning())
            if (MainApp* app = engine->getMainApp())
                app->applyHotkeys();
    }
    saveTreeState();
    clearModified();
}
