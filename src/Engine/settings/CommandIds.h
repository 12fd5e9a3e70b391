#pragma once
// The names of the main window's command ids: every menu, toolbar and hotkey command has an id
// 0..377 with a fixed symbolic name ("ID_FILE_NEW" = 0 ... "IDC_PLAYBACK_SPEED" = 377; 150 and 151
// are unassigned). Settings files name commands by these names (toolbar layouts, hotkey schemes).
//
// Special values that are not commands: 378 no command, 379 separator, 380 spacer.
//
// The table is generated from res/Commands.tsv (scripts/gen-commands.py), the same table the main
// window's actions, menus and texts come from.
//
// Threads: the table is built once on first use (thread-safe static) and only read afterwards.

#include <string>

namespace CommandIds {

/// Number of command ids (0 .. count - 1).
constexpr int count = 378;
/// The "no command" value.
constexpr int noCommand = 378;
/// Toolbar items that are not commands.
constexpr int separator = 379;
constexpr int spacer = 380;

} // namespace CommandIds

/// Fills the table when that has not happened yet; the lookups below call it themselves.
void buildCommandIdTable();
/// The name of a command id; an empty text for unassigned numbers, negative values and values
/// above 377.
std::string commandIdName(int id);
/// The id whose name equals `name` exactly (case-sensitive, no trimming); 378 when none does.
int commandIdFromName(const std::string& name);
