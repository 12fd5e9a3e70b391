#pragma once
// Tools > Customize Toolbars: runs the toolbar editor modally over the main window.
//
// Threads: GUI thread only.
class MainWindow;

void runCustomizeToolbarsDialog(MainWindow& window);
