#include "dialogs/ProfileList.h"

#include "Engine/settings/SchemaTables.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>
#include <map>

ProfileList::ProfileList(QComboBox* combo)
{
    if (combo == nullptr)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    const SettingsSchemaManager& table = settingsSchemaTable;
    const std::string uncategorized = tr("Uncategorized").toStdString();

    std::map<std::string, std::vector<std::string>> groups;
    for (const auto& [name, schema] : table.schemas)
        groups[schema.category.empty() ? uncategorized : schema.category].push_back(name);

    // Categories: the table's order first, then the others by key, the one kept for the end last.
    std::vector<std::string> keys;
    for (const std::string& key : table.categoryOrder)
        if (key != table.categoryAtEnd && groups.count(key) && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    for (const auto& [key, names] : groups)
        if (key != table.categoryAtEnd && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    if (!table.categoryAtEnd.empty() && groups.count(table.categoryAtEnd))
        keys.push_back(table.categoryAtEnd);

    auto displayName = [&table](const std::string& name) {
        const auto found = table.displayNames.find(name);
        return found != table.displayNames.end() ? found->second : name;
    };
    QFont italic = combo->font();
    italic.setItalic(true);
    QFont bold = combo->font();
    bold.setWeight(QFont::Bold);
    for (const std::string& key : keys) {
        std::vector<std::string> names = groups[key];
        // Built-in profiles in the order of the defaults, then the user's by shown name.
        auto builtInRank = [&table](const std::string& name) {
            const auto at = std::find(table.builtInNames.begin(), table.builtInNames.end(), name);
            return static_cast<size_t>(at - table.builtInNames.begin());
        };
        std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            const size_t ra = builtInRank(a);
            const size_t rb = builtInRank(b);
            if (ra != rb)
                return ra < rb;
            return displayName(a) < displayName(b);
        });
        combo->addItem(QString::fromStdString(key));
        int row = combo->count() - 1;
        combo->setItemData(row, italic, Qt::FontRole);
        combo->setItemData(row, true, categoryRole);
        combo->setItemData(row, true, markerRole);
        rowNames.push_back(key);
        for (const std::string& name : names) {
            const SettingsSchema& schema = table.schemas.at(name);
            combo->addItem(QString::fromStdString(displayName(name)));
            row = combo->count() - 1;
            if (schema.readOnly)
                combo->setItemData(row, bold, Qt::FontRole);
            combo->setItemData(row, QString::fromStdString(name), nameRole);
            if (!schema.description.empty())
                combo->setItemData(row, QString::fromStdString(schema.getDescriptionFirstLine()), noteRole);
            rowNames.push_back(name);
        }
    }
    combo->insertItem(0, tr("Settings Profiles"));
    combo->setItemData(0, true, markerRole);
}

SettingsSchema* ProfileList::getSelectedSchema(const std::vector<std::string>& rowNames, QComboBox* combo,
                                               bool& isMarker, int& row)
{
    isMarker = false;
    if (combo == nullptr)
        return nullptr;
    const int r = combo->currentIndex();
    if (r < 0)
        return nullptr;
    if (combo->itemData(r, markerRole).toBool()) {
        isMarker = true;
        return nullptr;
    }
    row = r;
    const int count = static_cast<int>(rowNames.size());
    if (r > count)
        return nullptr;
    std::string name = combo->itemData(r, nameRole).toString().toStdString();
    if (name.empty()) {
        if (r < 1)
            return nullptr;
        name = rowNames[static_cast<size_t>(r - 1)];
    }
    auto found = settingsSchemaTable.schemas.find(name);
    return found != settingsSchemaTable.schemas.end() ? &found->second : nullptr;
}
