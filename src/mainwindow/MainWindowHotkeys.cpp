// The main window's keyboard shortcuts: the current hotkey table put on the command actions (each
// action with keys reachable from the window, in a menu or not), and the profile hotkeys, which
// select a settings profile instead of running a command.
#include "mainwindow/MainWindow.h"

#include "Engine/settings/CommandIds.h"
#include "Engine/settings/HotkeyTable.h"
#include "mainwindow/MainWindowHost.h"

#include <QAction>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace MainWindowHotkeysDetail {
// The keys the hotkey table last put on an action.
const char* const tableKeysProperty = "lumarelTableKeys";

// Qt runs an action's shortcut only while the action stands where the active window reaches it: in
// a menu of the menu bar, on a shown toolbar, or on the window itself. Many commands stand in none
// of these (entries this edition leaves out of its menus, commands of drop-downs, context menus or
// toolbars only), so every command action with keys joins the window's own actions. Qt grabs a key
// once per action however many widgets hold it, so a command that is in a menu as well still runs
// once. An action sharing a key with another stays where it was: New Filter only shows Add
// Filter's key, and on two actions the window reaches Qt would run neither.
void reachKeysFromWindow(MainWindow& window)
{
    QHash<QKeySequence, int> carriers;
    for (int id = 0; id < MainWindow::actionIdCount; ++id)
        if (const QAction* command = window.actionForCommand(id))
            for (const QKeySequence& key : command->shortcuts())
                ++carriers[key];
    const QList<QAction*> onWindow = window.actions();
    for (int id = 0; id < MainWindow::actionIdCount; ++id) {
        QAction* command = window.actionForCommand(id);
        if (command == nullptr || command->shortcuts().isEmpty() || onWindow.contains(command))
            continue;
        const QList<QKeySequence> keys = command->shortcuts();
        if (std::all_of(keys.begin(), keys.end(), [&](const QKeySequence& key) { return carriers.value(key) == 1; }))
            window.addAction(command);
    }
}
} // namespace MainWindowHotkeysDetail

void MainWindow::applyHotkeys()
{
    const HotkeyTable::HotkeyTableInstance& table = HotkeyTable::getInstance();
    // The keys that open the menu bar's menus (Alt and the underlined letter of a title). Qt
    // treats a hotkey equal to one as ambiguous: every other press opens the menu, the others do
    // nothing, and the command never runs. The menu keeps its key; the table still holds it.
    QList<QKeySequence> menuKeys;
    for (QAction* menu : menuBar()->actions())
        if (const QKeySequence key = QKeySequence::mnemonic(menu->text()); !key.isEmpty())
            menuKeys.append(key);
    QList<QKeySequence> assigned;      // keys the table gives to an action in this pass
    QList<QAction*> withTableKeys;     // the actions that got them
    QList<QAction*> keepingEarlierKeys;
    for (int slot = 0; slot < HotkeyTable::slotCount; ++slot) {
        const bool profileSlot = slot >= HotkeyTable::firstProfileSlot;
        // A profile hotkey of a profile that no longer exists is left alone.
        if (profileSlot && table.profileOfSlot(slot) == nullptr)
            continue;
        const QKeySequence primary = table.keySequence(slot, 0);
        if (slot == HotkeyTable::screenshotSlot)
            m_swallowedKeys = primary;
        // Headings (378) and commands without an action (the screenshot key among them) end here.
        QAction* target = action(table.commandId(slot));
        if (target == nullptr)
            continue;
        QList<QKeySequence> keys;
        if (!primary.isEmpty()) {
            keys.append(primary);
            const QKeySequence secondary = table.keySequence(slot, 1);
            if (!secondary.isEmpty())
                keys.append(secondary);
            if (keys.removeIf([&](const QKeySequence& key) { return menuKeys.contains(key); }) > 0)
                qDebug() << "hotkey left to the menu bar:" << commandIdName(table.commandId(slot)).c_str();
        }
        // A slot without keys keeps the keys the action had from elsewhere, but not those an
        // earlier table gave it: a key the user cleared must stop running the command.
        const QList<QKeySequence> fromTable = target->property(MainWindowHotkeysDetail::tableKeysProperty).value<QList<QKeySequence>>();
        if (!keys.isEmpty()) {
            target->setShortcuts(keys);
            assigned += keys;
            withTableKeys.append(target);
        } else {
            if (!fromTable.isEmpty()) {
                QList<QKeySequence> kept = target->shortcuts();
                kept.removeIf([&](const QKeySequence& key) { return fromTable.contains(key); });
                target->setShortcuts(kept);
            }
            keepingEarlierKeys.append(target);
        }
        target->setProperty(MainWindowHotkeysDetail::tableKeysProperty, QVariant::fromValue(keys));
        if (profileSlot) {
            // Once per action however often the hotkeys are applied.
            disconnect(target, &QAction::triggered, this, nullptr);
            target->setData(slot);
            connect(target, &QAction::triggered, this, [this, slot] { OnToolsSelectprofileCmd(slot); });
        }
    }
    // Earlier keys stay only while the table gives them to no other action: a key moved to another
    // command or to a profile would otherwise sit on two actions, and Qt ignores an ambiguous
    // shortcut, so the key would do nothing at all.
    for (QAction* target : std::as_const(keepingEarlierKeys)) {
        if (withTableKeys.contains(target))
            continue;
        QList<QKeySequence> kept = target->shortcuts();
        if (kept.removeIf([&](const QKeySequence& key) { return assigned.contains(key); }) > 0)
            target->setShortcuts(kept);
    }
    QAction* addFilter = action(ID_FILTER_ADD_FILTER);
    QAction* newFilter = action(ID_FREQSCALE_NEWFILTER);
    if (addFilter && newFilter)
        newFilter->setShortcut(addFilter->shortcut());
    MainWindowHotkeysDetail::reachKeysFromWindow(*this);
}

void MainWindow::OnToolsSelectprofileCmd(int index)
{
    qDebug() << "OnToolsSelectprofileCmd" << index;
    SettingsSchema* profile = HotkeyTable::getInstance().profileOfSlot(index);
    if (profile == nullptr)
        return;
    if (MainWindowHost* host = MainWindowHost::instance())
        host->applyProfile(*profile);
}
