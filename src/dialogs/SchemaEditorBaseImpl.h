#pragma once
// Member definitions of SchemaEditorBase (included at the end of SchemaEditorBase.h; include that
// one).

#include "dialogs/SchemaEditorBase.h"

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::fillSchemaCombo(bool apply)
{
    if (!combo)
        return;
    FillState state;
    {
        const QSignalBlocker blocker(combo.data());
        combo->clear();
        if (categoryCombo != nullptr)
            categoryCombo->clear();
        rowNames.clear();
        categoryLabels.clear();

        if (!placeholderText.isEmpty()) {
            combo->addItem(QIcon(), placeholderText, QVariant());
            rowNames.push_back(placeholderText.toStdString());
            combo->setItemData(0, true, notChoosableRole);
            combo->setCurrentIndex(0);
        }
        if constexpr (Table::categorized)
            fillCategorized(state);
        else
            fillFlat(state);

        // Without a current entry, the first read-only entry becomes current; the combo still
        // shows the row chosen above, so applying takes its first choosable row.
        if (table.currentName.empty() && state.haveReadOnly)
            table.setCurrentSchema(state.firstReadOnly);
        combo->setCurrentIndex(state.rowToSelect);
    }
    if (apply)
        onSchemaSelected(true);
}

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::fillCategorized(FillState& state)
{
    if constexpr (Table::categorized) {
        std::map<std::string, std::vector<std::string>> groups;
        for (const auto& [name, record] : table.schemas) {
            std::string key = table.categoryName(record);
            if (key.empty())
                key = table.uncategorizedLabel;
            groups[key].push_back(name);
        }
        const std::string& atEnd = table.categoryAtEnd;
        for (const std::string& key : table.categoryOrder) {
            if (key == atEnd)
                continue;
            const auto group = groups.find(key);
            if (group == groups.end())
                continue;
            addCategory(group->first, group->second, state);
            groups.erase(group);
        }
        for (const auto& [key, names] : groups)
            if (key != atEnd)
                addCategory(key, names, state);
        if (!atEnd.empty()) {
            const auto group = groups.find(atEnd);
            if (group != groups.end())
                addCategory(group->first, group->second, state);
        }
    } else {
        (void)state;
    }
}

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::fillFlat(FillState& state)
{
    std::vector<std::string> names;
    names.reserve(table.schemas.size());
    for (const auto& entry : table.schemas)
        names.push_back(entry.first);
    sortByDisplayName(names);
    for (const std::string& name : names)
        addEntry(name, table.schemas.at(name), state);
}

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::addCategory(const std::string& key, const std::vector<std::string>& names,
                                                    FillState& state)
{
    if (!showHidden) {
        const bool allHidden =
            std::all_of(names.begin(), names.end(), [this](const std::string& name) { return isHidden(name); });
        if (isHidden(key) || allHidden)
            return;
    }
    const int header = combo->count();
    const QString keyText = QString::fromStdString(key);
    combo->addItem(QIcon(), keyText, QVariant());
    combo->setItemData(header, true, headerRole);
    QFont italic = combo->font();
    italic.setItalic(true);
    combo->setItemData(header, italic, Qt::FontRole);
    rowNames.push_back(key);
    categoryLabels.append(keyText);
    if (categoryCombo != nullptr)
        categoryCombo->addItem(keyText);
    if (!headersSelectable)
        combo->setItemData(header, true, notChoosableRole);

    const std::set<std::string> inGroup(names.begin(), names.end());
    std::set<std::string> builtInAdded;
    for (const std::string& name : table.builtInNames) {
        if (inGroup.count(name) == 0 || builtInAdded.count(name) != 0 || (!showHidden && isHidden(name)))
            continue;
        const auto entry = table.schemas.find(name);
        if (entry == table.schemas.end())
            continue;
        builtInAdded.insert(name);
        addEntry(name, entry->second, state);
    }
    const std::set<std::string> builtIn(table.builtInNames.begin(), table.builtInNames.end());
    std::vector<std::string> others;
    for (const std::string& name : names)
        if (builtIn.count(name) == 0 && (showHidden || !isHidden(name)))
            others.push_back(name);
    sortByDisplayName(others);
    for (const std::string& name : others)
        addEntry(name, table.schemas.at(name), state);
}

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::addEntry(const std::string& name, const T& record, FillState& state)
{
    const int row = combo->count();
    combo->addItem(QIcon(), QString::fromStdString(schemaItemText(displayNameOf(name), record)), QVariant());
    rowNames.push_back(name);
    if (record.readOnly) {
        QFont bold = combo->font();
        bold.setWeight(QFont::Bold);
        combo->setItemData(row, bold, Qt::FontRole);
        if (!state.haveReadOnly) {
            state.haveReadOnly = true;
            state.firstReadOnly = name;
        }
    }
    combo->setItemData(row, QString::fromStdString(name), nameRole);
    if (name == table.currentName)
        state.rowToSelect = row;
    onSchemaItemAdded(row, name, record);
}

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::onSchemaSelected(bool force)
{
    if (!combo)
        return;
    int row = combo->currentIndex();
    if (row < 0) {
        updateSchemaControls(false, false, false, false);
        onNoSchemaSelected();
        return;
    }
    if (combo->itemData(row, notChoosableRole).toBool()) {
        int next = row + 1;
        while (next < combo->count() && combo->itemData(next, notChoosableRole).toBool())
            ++next;
        if (next >= combo->count())
            return; // nothing choosable follows: nothing is applied
        row = next;
        combo->setCurrentIndex(row);
        if (!combo)
            return;
    }
    std::string name = combo->itemData(row, nameRole).toString().toStdString();
    if (name.empty() && row < static_cast<int>(rowNames.size()))
        name = rowNames[static_cast<size_t>(row)];
    const bool changed = table.setCurrentSchema(name);
    T* current = table.currentSchema;
    if (current == nullptr) {
        updateSchemaControls(false, false, false, false);
        return;
    }
    const bool locked = current->readOnly || current->isDefault;
    updateSchemaControls(true, !locked, !current->isDefault, locked);
    if (changed || force || forceApply) {
        forceApply = false;
        applySchema(*current);
        onSchemaChanged();
    }
}

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::updateSchemaControls(bool hasSelection, bool canModify,
                                                             bool canChangeProtection, bool isProtected)
{
    if (saveButton != nullptr)
        saveButton->setEnabled(hasSelection);
    if (saveAction != nullptr)
        saveAction->setEnabled(hasSelection);
    if (deleteButton != nullptr)
        deleteButton->setEnabled(canModify);
    if (deleteAction != nullptr)
        deleteAction->setEnabled(canModify);
    if (readOnlyCheckBox != nullptr) {
        const QSignalBlocker blocker(readOnlyCheckBox);
        readOnlyCheckBox->setEnabled(canChangeProtection);
        readOnlyCheckBox->setChecked(isProtected);
    }
    if (readOnlyAction != nullptr) {
        const QSignalBlocker blocker(readOnlyAction);
        readOnlyAction->setEnabled(canChangeProtection);
        readOnlyAction->setChecked(isProtected);
    }
}

template <class T, class Combo, class Table>
bool SchemaEditorBase<T, Combo, Table>::saveSchemaAs(const T& settings, bool offerVowelChartProfile,
                                                     const QString& caption)
{
    const T* current = table.currentSchema;
    const bool canOverwrite = current != nullptr && !current->readOnly && !current->isDefault;
    const std::string proposed = canOverwrite ? table.currentName : table.makeUniqueName(table.currentName);

    // The export writes the typed description and category into its source: a copy of the settings.
    T exported = settings;
    std::string description;
    std::string category;
    if constexpr (hasDetails) {
        description = settings.description;
        category = settings.category;
    }
    SaveSchemaDialog dialog(proposed.c_str(), description.c_str(), category.c_str(), canOverwrite, false, true,
                            offerVowelChartProfile, dialogParent(), &table, &exported, &categoryLabels,
                            caption.isEmpty() ? nullptr : &caption);
    dialog.setExportTextsWriter([&exported](const std::string& text, const std::string& group) {
        setDetails(exported, QString::fromStdString(text), QString::fromStdString(group));
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;

    std::string name = dialog.getName().toStdString();
    bool stored = false;
    if (name == proposed && table.currentSchema != nullptr && canOverwrite && dialog.isOverwriteExisting()) {
        *table.currentSchema = settings;
        stored = true;
    } else {
        stored = table.storeSchema(name, settings, dialog.isOverwriteExisting());
    }
    if (!stored || table.currentSchema == nullptr)
        return false;
    setDetails(*table.currentSchema, dialog.getDescription(), dialog.getCategory());
    forceApply = true;
    fillSchemaCombo(false);
    return offerVowelChartProfile && dialog.isSetAsDefaultVowelChartProfile();
}

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::renameOrCopySchema()
{
    T* current = table.currentSchema;
    if (current == nullptr)
        return;
    const std::string oldName = table.currentName;
    const bool canRename = !current->readOnly && !current->isDefault;
    std::string description;
    std::string category;
    if constexpr (hasDetails) {
        description = current->description;
        category = table.categoryName(*current);
    }
    SaveSchemaDialog dialog(oldName.c_str(), description.c_str(), category.c_str(), false, canRename, hasDetails,
                            false, dialogParent(), &table, nullptr, &categoryLabels, nullptr);
    SaveSchemaDialog::setTitleForMode(&dialog, false);
    if (dialog.exec() != QDialog::Accepted)
        return;

    std::string newName = dialog.getName().toStdString();
    bool done = false;
    if (dialog.saveAction == SaveSchemaDialog::CopyAction) {
        const T copy = *current;
        done = table.storeSchema(newName, copy, false);
    } else if (dialog.saveAction == SaveSchemaDialog::RenameAction) {
        done = table.renameCurrentSchema(newName);
    }
    if (!done || table.currentSchema == nullptr)
        return;
    if constexpr (hasDetails)
        setDetails(*table.currentSchema, dialog.getDescription(), dialog.getCategory());
    forceApply = true;
    fillSchemaCombo(true);
}

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::deleteSchemaWithConfirm()
{
    const T* current = table.currentSchema;
    if (current == nullptr || current->readOnly || current->isDefault)
        return;
    const QString title = QCoreApplication::translate("QObject", "Confirm Deletion");
    const QString text =
        QCoreApplication::translate("QObject", "Delete '%1'?").arg(QString::fromStdString(table.currentName));
    const auto answer = QMessageBox::question(QApplication::activeWindow(), title, text,
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    if (table.deleteCurrentSchema(false))
        fillSchemaCombo(true);
}

template <class T, class Combo, class Table>
void SchemaEditorBase<T, Combo, Table>::toggleReadOnly()
{
    bool state = false;
    if (readOnlyCheckBox != nullptr)
        state = readOnlyCheckBox->isChecked();
    else if (readOnlyAction != nullptr)
        state = readOnlyAction->isChecked();
    T* current = table.currentSchema;
    if (current == nullptr)
        return;
    current->readOnly = state || current->isDefault;
    if (deleteButton != nullptr)
        deleteButton->setEnabled(!current->readOnly);
    if (deleteAction != nullptr)
        deleteAction->setEnabled(!current->readOnly);
    fillSchemaCombo(true);
    onSchemaChanged();
}
