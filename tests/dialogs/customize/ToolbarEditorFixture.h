#pragma once
// A toolbar editor over a stand-in main window: every command below 346 has an action whose text
// is "&" + its command name + "...", the toolbar controls, separator and spacer have names of
// their own, and each toolbar rebuild is counted and keeps the live layout it was asked to build.
// The process-wide toolbar layout table holds a writable profile "Mine" (current) and a built-in,
// read-only "Builtin".
#include "Engine/settings/CommandIds.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/ToolbarTable.h"
#include "dialogs/customize/CustomizeToolbarsDialog.h"
#include "dialogs/customize/CustomizeToolbarsDialogForm.h"
#include "dialogs/customize/ToolbarEditorHost.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/CustomListWidget.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QObject>

#include <memory>
#include <vector>

namespace ToolbarEditorFixture {

using Rows = std::vector<std::vector<int>>;

inline std::vector<ToolbarTable::Row> toRows(const Rows& ids)
{
    std::vector<ToolbarTable::Row> rows;
    for (const std::vector<int>& row : ids) {
        rows.emplace_back();
        for (int id : row)
            rows.back().emplace_back(id);
    }
    return rows;
}

inline Rows toIds(const std::vector<ToolbarTable::Row>& rows)
{
    Rows ids;
    for (const ToolbarTable::Row& row : rows) {
        ids.emplace_back();
        for (const ToolbarElement& element : row)
            ids.back().push_back(element.commandId);
    }
    return ids;
}

class FakeHost : public ToolbarEditorHost
{
public:
    FakeHost()
    {
        for (int id = 0; id < 346; ++id)
            actions.insert(id, new QAction(QString::fromStdString("&" + commandIdName(id) + "..."), &owner));
    }
    QAction* actionForCommand(int id) const override { return actions.value(id); }
    bool createToolbarItem(int id, QString& text, QIcon& icon) override
    {
        (void)icon;
        if (id == CommandIds::separator)
            text = QStringLiteral("Separator");
        else if (id == CommandIds::spacer)
            text = QStringLiteral("Spacer");
        else if (id == 359 || id == 360 || id == 361 || (id >= 370 && id <= 377 && id != 378))
            text = QString::fromStdString(commandIdName(id));
        else
            return false;
        return true;
    }
    void createToolBars() override
    {
        ++rebuilds;
        built = toIds(ToolbarTable::getInstance().rows);
    }

    QObject owner;
    QHash<int, QAction*> actions;
    int rebuilds = 0;
    Rows built;
};

inline constexpr int sep = CommandIds::separator;
inline constexpr int FILE_NEW = 0, FILE_OPEN = 1, FILE_SAVE = 5, EDIT_CLEAR = 22, PLAY = 123, REWIND = 122;

/// "Mine" (writable, current) and "Builtin" (read-only, built-in) in the process-wide table.
inline void useProfiles(const Rows& mine, const Rows& builtin = {{REWIND, PLAY}})
{
    toolbarSchemaTable = ToolbarSchemaManager();
    ToolbarSchema own;
    own.table.rows = toRows(mine);
    ToolbarSchema shipped;
    shipped.table.rows = toRows(builtin);
    shipped.readOnly = true;
    shipped.isDefault = true;
    toolbarSchemaTable.schemas["Mine"] = own;
    toolbarSchemaTable.schemas["Builtin"] = shipped;
    toolbarSchemaTable.builtInNames = {"Builtin"};
    toolbarSchemaTable.setCurrentSchema("Mine");
    ToolbarTable::getInstance().rows.clear();
}

/// The element ids of a list, headings as 1001.
inline std::vector<int> ids(QListWidget* list)
{
    std::vector<int> result;
    for (int row = 0; row < list->count(); ++row)
        result.push_back(CustomListWidget::elementId(list->item(row)));
    return result;
}

inline QStringList texts(QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result << list->item(row)->text();
    return result;
}

inline Rows storedRows(const std::string& name)
{
    return toIds(toolbarSchemaTable.schemas.at(name).table.rows);
}

/// The row of the first item with the id in the list (-1 when none).
inline int rowOf(QListWidget* list, int id)
{
    for (int row = 0; row < list->count(); ++row)
        if (CustomListWidget::elementId(list->item(row)) == id)
            return row;
    return -1;
}

struct Editor
{
    explicit Editor(const Rows& mine, const Rows& builtin = {{REWIND, PLAY}})
    {
        useProfiles(mine, builtin);
        dialog = std::make_unique<CustomizeToolbarsDialog>(host, nullptr);
    }
    CustomListWidget* available() const { return dialog->form().m_availableCommands; }
    CustomListWidget* current() const { return dialog->form().m_currentCommands; }

    RegisteredEngine engine;
    FakeHost host;
    std::unique_ptr<CustomizeToolbarsDialog> dialog;
};

} // namespace ToolbarEditorFixture
