#include "dialogs/customize/CustomizeHotkeysCtrl.h"

#include "Engine/settings/SchemaTables.h"
#include "core/StringTable.h"
#include "widgets/propertybrowser/QtBrowserItem.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QMessageBox>

namespace HotkeysCtrlDetail {
constexpr int lastCommandSlot = 171;
constexpr int profileRowLimit = 13;

int rowId(int keySlot)
{
    return CustomizeHotkeysCtrl::keyRowId + 65536 * keySlot;
}
} // namespace HotkeysCtrlDetail

namespace HkDetail = HotkeysCtrlDetail;

CustomizeHotkeysCtrl::CustomizeHotkeysCtrl(QWidget* parent) : CustomizeUIPropertyCtrl(parent) {}

CustomizeHotkeysCtrl::~CustomizeHotkeysCtrl()
{
    deleteBindings();
}

QKeySequence& CustomizeHotkeysCtrl::boundKey(int keySlot)
{
    return m_schema.table.keySequences[size_t(keySlot / 2)][size_t(keySlot % 2)];
}

int CustomizeHotkeysCtrl::keySlotOf(QtProperty* property) const
{
    if (property == nullptr || !hasPropertyId(property))
        return -1;
    const int id = propertyId(property);
    if ((id & 0xFFFF) != keyRowId)
        return -1;
    return id >> 16;
}

QtProperty* CustomizeHotkeysCtrl::keyRow(int slot, int k) const
{
    const int wanted = HkDetail::rowId(2 * slot + k);
    for (auto it = propertyIds.constBegin(); it != propertyIds.constEnd(); ++it)
        if (it.value() == wanted)
            return it.key();
    return nullptr;
}

QString CustomizeHotkeysCtrl::rowLabel(int keySlot) const
{
    const int slot = keySlot / 2;
    if (slot > HkDetail::lastCommandSlot)
        return QString::fromStdString(m_schema.table.profileNameOfSlot(slot));
    return HotkeyTable::hotkeyText(slot);
}

void CustomizeHotkeysCtrl::setHotkeyTable(const HotkeySchema& schema)
{
    m_addedAlternates.clear();
    rebuild(schema);
}

void CustomizeHotkeysCtrl::rebuild(const HotkeySchema& schema)
{
    const bool keptSuppress = suppressNotifications;
    suppressNotifications = true;
    clear();
    manager->clear();
    deleteBindings();
    clearPropertyIds();
    clearPropertyIndexes();
    if (&schema != &m_schema) {
        m_schema.table = schema.table;
        m_schema.readOnly = schema.readOnly;
        m_schema.isDefault = schema.isDefault;
    }

    QtProperty* group = nullptr;
    bool skipping = false;
    for (int slot = 0; slot <= HkDetail::lastCommandSlot; ++slot) {
        if (m_schema.table.isHeading(slot)) {
            skipping = HotkeyTable::isHiddenInEditor(slot);
            if (!skipping)
                group = addGroupProperty(nullptr, HotkeyTable::hotkeyText(slot));
            continue;
        }
        if (skipping || HotkeyTable::isHiddenInEditor(slot))
            continue;
        addKeyRow(group, slot, 0, nullptr, QString());
        if (!m_schema.table.keySequence(slot, 1).isEmpty() || m_addedAlternates.count(slot) != 0)
            addKeyRow(group, slot, 1, nullptr, QString());
    }
    addProfileRows(group);
    suppressNotifications = keptSuppress;
}

QtProperty* CustomizeHotkeysCtrl::addKeyRow(QtProperty* group, int slot, int k, QtProperty* after, const QString& label)
{
    if (k != 0 && k != 1)
        return nullptr;
    const int keySlot = 2 * slot + k;
    const QString text = !label.isEmpty() ? label : rowLabel(keySlot);
    QtVariantProperty* row = manager->addProperty(QMetaType::QKeySequence, text);
    (void)after; // rows are only appended: addKey rebuilds the tree to place a row in the middle
    if (group != nullptr) {
        group->addSubProperty(row);
    } else {
        QtTreePropertyBrowser::addProperty(row);
    }
    row->setValue(QVariant::fromValue(boundKey(keySlot)));
    bindings.push_back(new KeySequencePropertyDataBinding(&boundKey(keySlot), row));
    setPropertyId(row, HkDetail::rowId(keySlot));
    registerProperty(row);
    return row;
}

void CustomizeHotkeysCtrl::addProfileRows(QtProperty* group)
{
    int count = 0;
    for (const auto& entry : settingsSchemaTable.schemas) {
        if (count++ >= HkDetail::profileRowLimit)
            break;
        const std::string& name = entry.first;
        m_schema.table.assignProfileSlot(name);
        const int slot = m_schema.table.slotOfProfile(name);
        if (slot == HotkeyTable::noSlot)
            continue;
        const QString label = QString::fromStdString(name);
        addKeyRow(group, slot, 0, nullptr, label);
        if (!m_schema.table.keySequence(slot, 1).isEmpty() || m_addedAlternates.count(slot) != 0)
            addKeyRow(group, slot, 1, nullptr, label);
    }
}

void CustomizeHotkeysCtrl::getHotkeyTable(HotkeySchema& out)
{
    readBindingsFromProperties();
    out.table = m_schema.table;
    out.readOnly = m_schema.readOnly;
    out.isDefault = m_schema.isDefault;
}

QtProperty* CustomizeHotkeysCtrl::rowHolding(const QKeySequence& key, QtProperty* except) const
{
    for (auto it = propertyIds.constBegin(); it != propertyIds.constEnd(); ++it) {
        if (it.key() == except || (it.value() & 0xFFFF) != keyRowId)
            continue;
        const int keySlot = it.value() >> 16;
        if (m_schema.table.keySequences[size_t(keySlot / 2)][size_t(keySlot % 2)] == key)
            return it.key();
    }
    return nullptr;
}

int CustomizeHotkeysCtrl::hiddenKeySlotHolding(const QKeySequence& key) const
{
    for (int slot = 0; slot < HotkeyTable::slotCount; ++slot) {
        if (m_schema.table.isHeading(slot) || keyRow(slot, 0) != nullptr || keyRow(slot, 1) != nullptr)
            continue;
        for (int k = 0; k < 2; ++k)
            if (m_schema.table.keySequences[size_t(slot)][size_t(k)] == key)
                return 2 * slot + k;
    }
    return -1;
}

void CustomizeHotkeysCtrl::setRowKey(QtProperty* row, const QKeySequence& key)
{
    static_cast<QtVariantProperty*>(row)->setValue(QVariant::fromValue(key));
}

bool CustomizeHotkeysCtrl::askReassign(const QString& message)
{
    return QMessageBox::question(this, QString(), message, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) ==
           QMessageBox::Yes;
}

void CustomizeHotkeysCtrl::OnPropertyChanged(QtProperty* property, const QVariant& value)
{
    if (suppressNotifications)
        return;
    const int keySlot = keySlotOf(property);
    if (keySlot >= 0) {
        const QKeySequence typed = value.value<QKeySequence>();
        const QKeySequence key(QKeySequence::fromString(typed.toString(QKeySequence::PortableText),
                                                        QKeySequence::NativeText));
        if (!key.isEmpty()) {
            // Every other slot is checked against the stored table, the hidden ones too: a shortcut
            // held by two actions fires neither of them.
            QtProperty* other = rowHolding(key, property);
            const int hidden = other == nullptr ? hiddenKeySlotHolding(key) : -1;
            if (other != nullptr || hidden >= 0) {
                const int otherSlot = other != nullptr ? keySlotOf(other) : hidden;
                QString message;
                if (StringTable* strings = StringTable::instance()) {
                    const std::string keyText = key.toString(QKeySequence::PortableText).toStdString();
                    const std::string otherLabel = rowLabel(otherSlot).toStdString();
                    const std::string ownLabel = rowLabel(keySlot).toStdString();
                    strings->formatText(StringTable::STR_ASK_REASSIGN_HOTKEY, message, keyText.c_str(),
                                        otherLabel.c_str(), ownLabel.c_str());
                } else {
                    message = tr("The hotkey '%1' is already used by the action '%2'.\nDo you want to reassign the "
                                 "hotkey to the action '%3'?")
                                  .arg(key.toString(QKeySequence::PortableText), rowLabel(otherSlot),
                                       rowLabel(keySlot));
                }
                if (askReassign(message)) {
                    if (other != nullptr)
                        setRowKey(other, QKeySequence());
                    else
                        boundKey(hidden) = QKeySequence();
                } else {
                    setRowKey(property, QKeySequence());
                    return;
                }
            }
        }
        // The binding is read only on collection; the check needs the table as shown now.
        boundKey(keySlot) = key;
    }
    CustomizeUIPropertyCtrl::OnPropertyChanged(property, value);
}

void CustomizeHotkeysCtrl::addKey()
{
    QtBrowserItem* item = currentItem();
    QtProperty* row = item != nullptr ? item->property() : nullptr;
    const int keySlot = keySlotOf(row);
    if (keySlot < 0)
        return;
    const int slot = keySlot / 2;
    for (int k = 0; k < 2; ++k) {
        QtProperty* shown = keyRow(slot, k);
        if (shown != nullptr && boundKey(2 * slot + k).isEmpty())
            return;
    }
    const int free = m_schema.table.firstFreeKey(slot);
    if (free < 0 || keyRow(slot, free) != nullptr)
        return;
    // The new row belongs directly below the command's row: the tree is rebuilt with it, keeping
    // the open branches and the scroll position.
    readBindingsFromProperties();
    m_addedAlternates.insert(slot);
    Options::ExpansionState::Node state;
    saveExpansionState(&state);
    rebuild(m_schema);
    restoreExpansionState(&state);
    if (QtProperty* added = keyRow(slot, free)) {
        const QList<QtBrowserItem*> shown = items(added);
        if (!shown.isEmpty())
            setCurrentItem(shown.front());
    }
}

void CustomizeHotkeysCtrl::clearKey()
{
    QtBrowserItem* item = currentItem();
    QtProperty* row = item != nullptr ? item->property() : nullptr;
    const int keySlot = keySlotOf(row);
    if (keySlot < 0)
        return;
    setRowKey(row, QKeySequence());
    const int slot = keySlot / 2;
    QtProperty* first = keyRow(slot, 0);
    QtProperty* second = keyRow(slot, 1);
    if (first == nullptr || second == nullptr)
        return;
    if (!boundKey(2 * slot).isEmpty() || !boundKey(2 * slot + 1).isEmpty())
        return;
    // Two empty rows: the later one goes, with its binding and id.
    QtProperty* group = parentProperty(second);
    for (auto it = bindings.begin(); it != bindings.end(); ++it) {
        auto* binding = static_cast<KeySequencePropertyDataBinding*>(*it);
        if (binding->property == second) {
            delete binding;
            bindings.erase(it);
            break;
        }
    }
    propertyIds.remove(second);
    propertyIndexes.remove(second);
    m_addedAlternates.erase(slot);
    // The manager owns the property; taken out of its group it is no longer shown.
    if (group != nullptr)
        group->removeSubProperty(second);
}
