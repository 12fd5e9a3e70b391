#include "dialogs/ProfileManagerDlg.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ProfileContentKinds.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/ProfileContentList.h"
#include "dialogs/SaveSchemaDialog.h"
#include "dialogs/options/OSXHelpButton.h"
#include "widgets/ClickableLabel.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

#include <algorithm>
#include <initializer_list>

namespace ProfileManagerDlgDetail {

constexpr const char* helpTopic = "profile-manager";

} // namespace ProfileManagerDlgDetail

ProfileManagerDlg::ProfileManagerDlg(QWidget* parent) : QDialog(parent), Editor(settingsSchemaTable)
{
    buildForm();
    deleteButton = deleteSchemeButton;
    saveButton = saveSchemeButton;
    readOnlyCheckBox = isReadOnlyCheckbox;
    categoryCombo = m_categoryCtrl;
    hasOwnCategory = false;

    wrapToolTipsRecursively(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Profiles the table hides are not offered for editing.
    showHidden = false;
    m_newNameLabel->hide();
    m_newProfileCombo->hide();
    combo = schemeList;
    m_descriptionCtrl->setFixedHeight(3 * QFontMetrics(m_descriptionCtrl->font()).lineSpacing() + 3);

    table.uncategorizedLabel = tr("Uncategorized").toStdString();
    fillContentList(true);
    fillSchemaCombo(true);
    m_profileName->setReadOnly(true);

    // Connected after the first fill, so that filling triggers none of them.
    connectControls();
    m_descriptionCtrl->installEventFilter(this);
    m_helpButtonWin->hide();
    adjustSize();
}

ProfileManagerDlg::~ProfileManagerDlg() = default;

void ProfileManagerDlg::connectControls()
{
    connect(m_activateProfileButton, &QPushButton::clicked, this, [this] { onActivate(); });
    connect(m_writeSettingsToProfileButton, &QPushButton::clicked, this, [this] { onWriteSettingsToProfile(); });
    connect(createSchemeButton, &QPushButton::clicked, this, [this] { onCreateNew(); });
    connect(m_importFromFileButton, &QPushButton::clicked, this, [this] { onImport(); });
    connect(m_exportToFileButton, &QPushButton::clicked, this, [this] { onExport(); });
    connect(m_hotkey, &QKeySequenceEdit::editingFinished, this, [this] { onHotkeyEdited(); });
    connect(m_clearKeyButton, &QPushButton::clicked, this, [this] { onClearKey(); });
    connect(saveSchemeButton, &QPushButton::clicked, this, [this] { OnBnClickedSaveScheme(); });
    connect(deleteSchemeButton, &QPushButton::clicked, this, [this] { onDelete(); });
    connect(isReadOnlyCheckbox, &QCheckBox::toggled, this, [this](bool checked) { onReadOnlyToggled(checked); });
    connect(schemeList, &QComboBox::currentIndexChanged, this, [this] { OnCbnSelchangeScheme(); });
    connect(this, &QDialog::finished, this, [this](int result) { onFinished(result); });
    connect(m_properties, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { onContentItemChanged(item); });
    connect(m_checkTypesAll, &ClickableLabel::clicked, this, [this] { onCheckAll(); });
    connect(m_checkTypesNone, &ClickableLabel::clicked, this, [this] { onCheckNone(); });
    connect(m_helpButtonMac, &OSXHelpButton::clicked, this, [this] {
        if (showHelpPage)
            showHelpPage(ProfileManagerDlgDetail::helpTopic);
    });
}

// ---- the list and the details ----

void ProfileManagerDlg::onSchemaItemAdded(int row, const std::string& name, const SettingsSchema& profile)
{
    (void)name;
    if (!profile.description.empty())
        schemeList->setItemData(row, QString::fromStdString(profile.getDescriptionFirstLine()),
                                FontStyleComboBox::detailRole);
}

void ProfileManagerDlg::showProfile(const SettingsSchema& profile)
{
    m_profileName->setText(QString::fromStdString(table.currentName).trimmed());
    fillContentList(false);

    const QString category = QString::fromStdString(profile.getCategoryOrContent());
    {
        const QSignalBlocker blocker(m_categoryCtrl);
        const int row = m_categoryCtrl->findText(category, Qt::MatchFixedString);
        if (row >= 0)
            m_categoryCtrl->setCurrentIndex(row);
        else
            m_categoryCtrl->setEditText(category);
    }
    hasOwnCategory = !profile.category.empty();
    m_descriptionCtrl->setPlainText(QString::fromStdString(profile.description));

    // Every listed profile may have a shortcut: it gets one of the profile hotkey slots while one
    // is free.
    HotkeyTable::HotkeyTableInstance& hotkeys = HotkeyTable::getInstance();
    hotkeys.assignProfileSlot(table.currentName);
    const int slot = hotkeys.slotOfProfile(table.currentName);
    m_hotkey->setKeySequence(slot <= HotkeyTable::lastProfileSlot ? hotkeys.keySequence(slot, 0) : QKeySequence());
    updateDetailState();
}

void ProfileManagerDlg::onNoProfileSelected()
{
    m_profileName->clear();
    m_descriptionCtrl->clear();
    m_hotkey->clear();
    fillContentList(false);
    updateDetailState();
}

void ProfileManagerDlg::updateDetailState()
{
    const SettingsSchema* profile = table.currentSchema;
    const bool selected = profile != nullptr;
    const bool editable = selected && !profile->readOnly && !profile->isDefault;
    for (QWidget* w : std::initializer_list<QWidget*>{m_categoryCtrl, m_descriptionCtrl, m_properties,
                                                      m_writeSettingsToProfileButton, m_checkTypesAll,
                                                      m_checkTypesNone})
        w->setEnabled(editable);
    for (QWidget* w : std::initializer_list<QWidget*>{m_exportToFileButton, m_activateProfileButton, m_hotkey,
                                                      m_clearKeyButton})
        w->setEnabled(selected);
    isReadOnlyCheckbox->setEnabled(selected && !profile->isDefault);
}

void ProfileManagerDlg::fillContentList(bool resize)
{
    {
        const QSignalBlocker blocker(m_properties);
        m_properties->clear();
    }
    for (const int type : offeredContentTypes)
        addProfileContentRow(m_properties, type, table.currentSchema);
    if (!resize)
        return;
    const int height = m_properties->sizeHintForRow(0) * m_properties->count() + 3;
    m_properties->setFixedHeight(height);
    m_properties->setMinimumWidth(
        static_cast<int>(std::max(height * 0.7, m_properties->sizeHintForColumn(0) * 1.4)));
}

std::int64_t ProfileManagerDlg::collectContentMask() const
{
    return checkedProfileContentMask(m_properties);
}

void ProfileManagerDlg::setAllContentChecks(bool checked)
{
    const QSignalBlocker blocker(m_properties);
    for (int row = 0; row < m_properties->count(); ++row)
        m_properties->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ProfileManagerDlg::onContentItemChanged(QListWidgetItem* item)
{
    (void)item;
    // The profile's mask changes only at "Save profile".
    refreshDefaultCategory();
}

void ProfileManagerDlg::onCheckAll()
{
    setAllContentChecks(true);
}

void ProfileManagerDlg::onCheckNone()
{
    setAllContentChecks(false);
}

void ProfileManagerDlg::refreshDefaultCategory()
{
    if (!hasOwnCategory)
        m_categoryCtrl->setEditText(QString::fromStdString(describeContentKinds(collectContentMask())));
}

bool ProfileManagerDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_descriptionCtrl && event->type() == QEvent::FocusOut)
        commitDescription();
    return false;
}

void ProfileManagerDlg::commitDescription()
{
    SettingsSchema* profile = table.currentSchema;
    if (profile == nullptr || profile->readOnly || profile->isDefault)
        return;
    const std::string text = m_descriptionCtrl->toPlainText().toStdString();
    if (text == profile->description)
        return;
    profile->description = text;
    profile->descriptionSource = text;
    // The list's note shows the new first line.
    const int row = schemeList->findData(QString::fromStdString(table.currentName), nameRole);
    if (row >= 0)
        schemeList->setItemData(row, text.empty() ? QVariant() : QVariant(QString::fromStdString(profile->getDescriptionFirstLine())),
                                FontStyleComboBox::detailRole);
}

// ---- the buttons ----

void ProfileManagerDlg::OnCbnSelchangeScheme()
{
    // An edit of the description still belongs to the profile shown so far.
    commitDescription();
    onSchemaSelected(false);
}

void ProfileManagerDlg::onActivate()
{
    SettingsSchema* profile = table.currentSchema;
    if (profile == nullptr)
        return;
    if (applyProfile)
        applyProfile(*profile);
    QMessageBox::information(this, tr("Success"),
                             tr("The settings from the profile \"%1\" were applied.")
                                 .arg(QString::fromStdString(table.currentName)),
                             QMessageBox::Ok);
}

void ProfileManagerDlg::onWriteSettingsToProfile()
{
    SettingsSchema* profile = table.currentSchema;
    if (profile == nullptr || profile->readOnly || profile->isDefault)
        return;
    // Kinds the list does not offer are dropped.
    profile->includedContent = collectContentMask();
    if (storeSettingsInProfile)
        storeSettingsInProfile(*profile);
    publish();
    if (saveUserSettings)
        saveUserSettings();
    fillContentList(false);
    QMessageBox::information(this, tr("Success"),
                             tr("The current settings were saved into the profile\n\"%1\".")
                                 .arg(QString::fromStdString(table.currentName)));
}

void ProfileManagerDlg::onCreateNew()
{
    const std::string proposed = table.makeUniqueName(tr("New profile").toStdString());
    SaveSchemaDialog dialog(proposed.c_str(), nullptr, nullptr, false, false, true, false, this, &table, nullptr,
                            &categoryLabels, nullptr);
    SaveSchemaDialog::setTitleForMode(&dialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::string name = dialog.getName().toStdString();
    if (!table.storeSchema(name, SettingsSchema(), false))
        return;
    takeSavedDetails(dialog.getDescription(), dialog.getCategory());
}

void ProfileManagerDlg::takeSavedDetails(const QString& description, const QString& category)
{
    if (table.currentSchema != nullptr)
        setDetails(*table.currentSchema, description, category);
    forceApply = true;
    fillSchemaCombo(true);
}

void ProfileManagerDlg::OnBnClickedSaveScheme()
{
    commitDescription();
    renameOrCopySchema();
}

void ProfileManagerDlg::onDelete()
{
    const std::string name = table.currentName;
    // No question: read-only and built-in profiles are refused, and the last profile may go.
    if (!table.deleteCurrentSchema(true))
        return;
    HotkeyTable::HotkeyTableInstance& hotkeys = HotkeyTable::getInstance();
    hotkeys.releaseProfileSlot(name);
    commitHotkeyTable(hotkeys);
    fillSchemaCombo(true);
}

void ProfileManagerDlg::onReadOnlyToggled(bool checked)
{
    (void)checked;
    commitDescription();
    toggleReadOnly();
    updateDetailState();
}

// ---- the shortcut ----

void ProfileManagerDlg::onHotkeyEdited()
{
    if (table.currentSchema == nullptr)
        return;
    HotkeyTable::HotkeyTableInstance& hotkeys = HotkeyTable::getInstance();
    const int slot = hotkeys.slotOfProfile(table.currentName);
    if (slot == HotkeyTable::noSlot)
        return;
    const QKeySequence sequence = m_hotkey->keySequence();
    // A key sequence belongs to one command only.
    if (!sequence.isEmpty())
        hotkeys.removeKeySequence(sequence);
    hotkeys.setKeySequence(slot, 0, sequence);
    commitHotkeyTable(hotkeys);
}

void ProfileManagerDlg::onClearKey()
{
    m_hotkey->clear();
    onHotkeyEdited();
}

void ProfileManagerDlg::commitHotkeyTable(const HotkeyTable::HotkeyTableInstance& hotkeys)
{
    if (hotkeySchemaTable.currentSchema == nullptr)
        return;
    // A read-only scheme is never changed: the edited keys become a writable copy of it.
    HotkeySchema edited = *hotkeySchemaTable.currentSchema;
    edited.table = hotkeys;
    hotkeySchemaTable.updateCurrentSchema(edited);
}

// ---- publishing ----

void ProfileManagerDlg::publish()
{
    setFocus(Qt::OtherFocusReason);
    commitDescription();
    settingsSchemaTable = table;
    if (applyHotkeys)
        applyHotkeys();
    AppEngine* engine = AppEngine::getRegistered();
    if (engine != nullptr && engine->hasImplementation())
        engine->getOptions().notifyOptionsChanged(nullptr);
}

void ProfileManagerDlg::onFinished(int result)
{
    (void)result;
    publish();
}
