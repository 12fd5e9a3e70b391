#include "dialogs/customize/CustomizeAmbitusViewDialog.h"
#include "dialogs/customize/FormNaming.h"
#include "dialogs/customize/ProfileColumn.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/CustomizeAmbitusDataCtrl.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/propertybrowser/QtBrowserItem.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace AmbitusPageDetail {
const char* const treeNode = "AmbitusData";
} // namespace AmbitusPageDetail

namespace AmbPage = AmbitusPageDetail;

CustomizeAmbitusViewDialog::CustomizeAmbitusViewDialog(QWidget* parent)
    : OptionsPage(parent)
    , SchemaEditorBase(ambitusDataSchemaTable)
{
    buildForm();
    combo = schemeListCombo;
    saveButton = renameCopyButton;
    deleteButton = m_deleteButton;
    readOnlyCheckBox = isReadOnlyCheckBox;
    setTitleLabel(m_titleLabel);
    m_propertyControl->client = this;

    headersSelectable = true;
    fillSchemaCombo(true);
    if (const Options::AmbitusData* current = table.currentSchema)
        m_propertyControl->setAmbitusData(*current, table.currentName);
    restoreTreeState();
    removeButton->setEnabled(false);
    moveUpButton->setEnabled(false);
    moveDownButton->setEnabled(false);
    m_hideCategoryLabel->hide();
    clearModified();

    connect(m_deleteButton, &QPushButton::clicked, this, &CustomizeAmbitusViewDialog::OnBnClickedDeleteScheme);
    connect(renameCopyButton, &QPushButton::clicked, this, &CustomizeAmbitusViewDialog::OnBnClickedSaveScheme);
    connect(isReadOnlyCheckBox, &QCheckBox::toggled, this, &CustomizeAmbitusViewDialog::OnBnClickedReadOnly);
    connect(schemeListCombo, &QComboBox::currentIndexChanged, this, &CustomizeAmbitusViewDialog::OnCbnSelchangeScheme);
    connect(addButton, &QPushButton::clicked, this, &CustomizeAmbitusViewDialog::OnBnClickedAdd);
    connect(removeButton, &QPushButton::clicked, this, &CustomizeAmbitusViewDialog::OnBnClickedRemove);
    connect(moveUpButton, &QPushButton::clicked, this, &CustomizeAmbitusViewDialog::OnBnClickedMoveup);
    connect(moveDownButton, &QPushButton::clicked, this, &CustomizeAmbitusViewDialog::OnBnClickedMovedown);
    connect(isVisibleCheckBox, &QCheckBox::toggled, this, &CustomizeAmbitusViewDialog::OnBnClickedVisible);
    m_propertyControl->expansionStateLoaded = true;
}

CustomizeAmbitusViewDialog::~CustomizeAmbitusViewDialog() = default;

void CustomizeAmbitusViewDialog::buildForm()
{
    setObjectName(QStringLiteral("CustomizeAmbitusViewDialog"));
    resize(667, 463);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(tr("Fundamental Ranges"));
    const PageFrame framed = buildPageFrame({}, QMargins(-1, 0, 0, 0));
    QFrame* frame = framed.frame;
    QVBoxLayout* column = framed.column;
    m_titleLabel = FormNaming::named(new QLabel(tr("Fundamental Ranges"), frame), "m_titleLabel");
    column->addWidget(m_titleLabel);
    auto* row = new QHBoxLayout;
    column->addLayout(row, 1);
    auto* treeColumn = new QVBoxLayout;
    row->addLayout(treeColumn, 1);
    m_hideCategoryLabel = FormNaming::named(
        new QLabel(tr("Uncheck 'Show in list' to hide this category and all of its contents from the drop-down list "
                      "on the Staff view."),
                   frame),
        "m_hideCategoryLabel");
    m_hideCategoryLabel->setWordWrap(true);
    m_hideCategoryLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_hideCategoryLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    treeColumn->addWidget(m_hideCategoryLabel);
    m_propertyControl = FormNaming::named(new CustomizeAmbitusDataCtrl(frame), "m_propertyControl");
    m_propertyControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    treeColumn->addWidget(m_propertyControl);

    const ProfileColumn profile = ProfileColumn::build(frame, row);
    profilePanel = profile.panel;
    schemeListCombo = profile.profiles;
    renameCopyButton = profile.renameCopy;
    m_deleteButton = profile.remove;
    isReadOnlyCheckBox = profile.readOnly;
    QVBoxLayout* panel = profile.layout;
    isVisibleCheckBox = FormNaming::named(new QCheckBox(tr("Show in list"), profilePanel), "isVisibleCheckBox");
    panel->addWidget(isVisibleCheckBox);
    panel->addSpacing(20);
    groupBox = FormNaming::named(new QGroupBox(tr("Range"), profilePanel), "groupBox");
    panel->addWidget(groupBox);
    auto* buttons = new QVBoxLayout(groupBox);
    addButton = FormNaming::named(new QPushButton(tr("Add"), groupBox), "addButton");
    removeButton = FormNaming::named(new QPushButton(tr("Remove"), groupBox), "removeButton");
    moveUpButton = FormNaming::named(new QPushButton(tr("Move up"), groupBox), "moveUpButton");
    moveDownButton = FormNaming::named(new QPushButton(tr("Move down"), groupBox), "moveDownButton");
    for (QPushButton* button : {addButton, removeButton, moveUpButton, moveDownButton})
        buttons->addWidget(button);
    panel->addStretch(1);
}

void CustomizeAmbitusViewDialog::resizeEvent(QResizeEvent* event)
{
    OptionsPage::resizeEvent(event);
    profilePanel->setFixedWidth(static_cast<int>(width() * profilePanelWidthRatio));
}

std::string CustomizeAmbitusViewDialog::getHelpTopic() const
{
    return "ref-settings-fundamentalRanges";
}

void CustomizeAmbitusViewDialog::saveTreeState()
{
    m_propertyControl->saveExpansionState(
        &Options::SkarnelOptions::getInstance().expansionState->getNode(AmbPage::treeNode));
}

void CustomizeAmbitusViewDialog::restoreTreeState()
{
    m_propertyControl->restoreExpansionState(
        &Options::SkarnelOptions::getInstance().expansionState->getNode(AmbPage::treeNode));
}

void CustomizeAmbitusViewDialog::onSchemaChanged()
{
    SetModified();
}

void CustomizeAmbitusViewDialog::applySchema(const Options::AmbitusData& profile)
{
    if (m_propertyControl->expansionStateLoaded)
        saveTreeState();
    if (m_rebuildPending)
        m_propertyControl->setAmbitusData(profile, table.currentName);
    else
        m_propertyControl->refreshAmbitusData(profile);
    restoreTreeState();
    // Not blocked: a changed box reports the row's state as it now shows it.
    isVisibleCheckBox->setChecked(table.hiddenNames.count(table.currentName) == 0);
    m_rebuildPending = false;
}

void CustomizeAmbitusViewDialog::OnCbnSelchangeScheme()
{
    const int row = schemeListCombo->currentIndex();
    const bool categoryRow = row >= 0 && schemeListCombo->itemData(row, headerRole).toBool();
    if (categoryRow) {
        for (QWidget* w : std::initializer_list<QWidget*>{addButton, removeButton, moveUpButton, moveDownButton,
                                                          isReadOnlyCheckBox, renameCopyButton})
            w->setEnabled(false);
        m_propertyControl->hide();
        m_hideCategoryLabel->show();
        const std::string name = row < int(rowNames.size()) ? rowNames[size_t(row)] : std::string();
        isVisibleCheckBox->setChecked(table.hiddenNames.count(name) == 0);
        return;
    }
    m_propertyControl->show();
    m_hideCategoryLabel->hide();
    addButton->setEnabled(true);
    renameCopyButton->setEnabled(true);
    m_rebuildPending = true;
    onSchemaSelected(false);
}

int CustomizeAmbitusViewDialog::currentRangeGroup() const
{
    QtBrowserItem* item = m_propertyControl->currentItem();
    if (item == nullptr || item->property() == nullptr)
        return -1;
    QtProperty* property = item->property();
    const auto& groups = m_propertyControl->m_rangeGroups;
    const auto found = std::find(groups.begin(), groups.end(), property);
    return found == groups.end() ? -1 : int(found - groups.begin());
}

void CustomizeAmbitusViewDialog::updateRangeButtons()
{
    QtBrowserItem* item = m_propertyControl->currentItem();
    if (item == nullptr || item->property() == nullptr) {
        removeButton->setEnabled(false);
        moveUpButton->setEnabled(false);
        moveDownButton->setEnabled(false);
        return;
    }
    addButton->setEnabled(true);
    const int i = currentRangeGroup();
    const int n = int(m_propertyControl->m_ambitusData.ranges.size());
    removeButton->setEnabled(i >= 0 && n >= 2);
    moveUpButton->setEnabled(i > 0);
    moveDownButton->setEnabled(i >= 0 && n >= 2 && i < n - 1);
}

void CustomizeAmbitusViewDialog::onPropertiesRebuilt()
{
    updateRangeButtons();
}

void CustomizeAmbitusViewDialog::onSelectionChanged(QtProperty* property)
{
    (void)property;
    updateRangeButtons();
}

void CustomizeAmbitusViewDialog::storeEditedProfile()
{
    if (table.updateCurrentSchema(m_propertyControl->m_ambitusData))
        fillSchemaCombo(true);
    else
        m_propertyControl->setAmbitusData(m_propertyControl->m_ambitusData, table.currentName);
}

void CustomizeAmbitusViewDialog::selectRangeGroup(int index)
{
    const QList<QtProperty*> top = m_propertyControl->properties();
    if (!top.isEmpty()) {
        const QList<QtBrowserItem*> rootItems = m_propertyControl->items(top.front());
        if (!rootItems.isEmpty())
            m_propertyControl->setCurrentItem(rootItems.front());
    }
    const auto& groups = m_propertyControl->m_rangeGroups;
    if (index < 0 || index >= int(groups.size()))
        return;
    const QList<QtBrowserItem*> items = m_propertyControl->items(groups[size_t(index)]);
    if (!items.isEmpty())
        m_propertyControl->setCurrentItem(items.front());
}

void CustomizeAmbitusViewDialog::OnBnClickedAdd()
{
    Options::AmbitusData& data = m_propertyControl->m_ambitusData;
    Options::AmbitusData::Range range(std::string(), 0, -1, 0.0, 0.1, 0.9, 1.0);
    range.color = Options::AmbitusData::Range::CustomColor;
    data.ranges.push_back(range);
    m_rebuildPending = true;
    storeEditedProfile();
    const auto& names = m_propertyControl->m_rangeNameRows;
    if (!names.empty()) {
        const QList<QtBrowserItem*> items = m_propertyControl->items(names.back());
        if (!items.isEmpty())
            m_propertyControl->setCurrentItem(items.front());
    }
    SetModified();
}

void CustomizeAmbitusViewDialog::OnBnClickedRemove()
{
    const int i = currentRangeGroup();
    if (i < 0)
        return;
    auto& ranges = m_propertyControl->m_ambitusData.ranges;
    ranges.erase(ranges.begin() + i);
    m_rebuildPending = true;
    storeEditedProfile();
    const int n = int(m_propertyControl->m_ambitusData.ranges.size());
    selectRangeGroup(i < n ? i : n - 1);
    SetModified();
}

void CustomizeAmbitusViewDialog::moveRange(int from, int to)
{
    auto& ranges = m_propertyControl->m_ambitusData.ranges;
    std::swap(ranges[size_t(from)], ranges[size_t(to)]);
    m_rebuildPending = true;
    storeEditedProfile();
    selectRangeGroup(to);
    SetModified();
}

void CustomizeAmbitusViewDialog::OnBnClickedMoveup()
{
    const int i = currentRangeGroup();
    const int n = int(m_propertyControl->m_ambitusData.ranges.size());
    if (i > 0 && n >= 2)
        moveRange(i, i - 1);
}

void CustomizeAmbitusViewDialog::OnBnClickedMovedown()
{
    const int i = currentRangeGroup();
    const int n = int(m_propertyControl->m_ambitusData.ranges.size());
    if (i >= 0 && n >= 2 && i < n - 1)
        moveRange(i, i + 1);
}

void CustomizeAmbitusViewDialog::onPropertyChanged(QtProperty* property, const QVariant& value)
{
    (void)value;
    if (m_propertyControl->hasPropertyId(property) &&
        (m_propertyControl->propertyId(property) & 0xFFFF) == CustomizeAmbitusDataCtrl::structuralRowId)
        m_rebuildPending = true;
    // By period the ranges are re-sorted when collected, and the rows must follow them.
    if (m_propertyControl->m_ambitusData.displayMode == Options::AmbitusData::DisplayByPeriod)
        m_rebuildPending = true;
    Options::AmbitusData edited(m_propertyControl->m_ambitusData);
    m_propertyControl->getAmbitusData(edited);
    if (table.updateCurrentSchema(edited))
        fillSchemaCombo(true);
    else
        applySchema(edited);
    SetModified();
}

void CustomizeAmbitusViewDialog::OnBnClickedVisible()
{
    const int row = schemeListCombo->currentIndex();
    if (row < 0 || row >= int(rowNames.size()))
        return;
    const std::string& name = rowNames[size_t(row)];
    if (isVisibleCheckBox->isChecked()) {
        table.hiddenNames.erase(name);
        table.unhiddenNames.insert(name);
    } else {
        table.hiddenNames.insert(name);
        table.unhiddenNames.erase(name);
    }
    SetModified();
}

void CustomizeAmbitusViewDialog::OnBnClickedSaveScheme()
{
    renameOrCopySchema();
}

void CustomizeAmbitusViewDialog::OnBnClickedDeleteScheme()
{
    m_rebuildPending = true;
    deleteSchemaWithConfirm();
}

void CustomizeAmbitusViewDialog::OnBnClickedReadOnly()
{
    toggleReadOnly();
}

void CustomizeAmbitusViewDialog::updateFromOptions()
{
    if (table.currentName == ambitusDataSchemaTable.currentName)
        return;
    table = ambitusDataSchemaTable;
    m_rebuildPending = true;
    fillSchemaCombo(true);
}

void CustomizeAmbitusViewDialog::OnOK()
{
    if (isModified()) {
        ambitusDataSchemaTable = table;
        if (const Options::AmbitusData* current = ambitusDataSchemaTable.currentSchema) {
            if (current != &currentAmbitusData)
                currentAmbitusData = *current;
        }
        if (AppEngine* engine = AppEngine::getRunning()) {
            CustomUIListener::notifyAll(engine->getCustomUIListeners());
            engine->requestUpdate(3, false);
        }
    }
    saveTreeState();
    clearModified();
}

void CustomizeAmbitusViewDialog::OnCancel()
{
    saveTreeState();
}
