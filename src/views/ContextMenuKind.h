#pragma once
// ContextMenuKind: the main window's context menus (1 to 27). A pane asks the application object
// to show the menu of its kind (MainApp::showViewContextMenu); the main window builds them all.
// Kinds 26 and 27 are the playback-speed submenu of the video controls and the "Copy Special..."
// submenu of the Edit menu. Generated from res/Commands.tsv.
enum ContextMenuKind : int
{
#include "views/ContextMenuKindEnum.inc"
};
