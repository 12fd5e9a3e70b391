#pragma once
// Checks and actions that need the operating system's own interfaces: where the program lies,
// whether it runs from a place it must refuse, the Trash, and floating window levels.
//
// On Linux the program's "bundle" is the executable's folder; nothing is refused; the Trash is the
// desktop's trash (freedesktop.org); floating windows are reached through a hook that the widgets
// layer installs, because this layer never links QtWidgets.
//
// Thread contract: mainBundlePath, mainBundleFolder, isRunningFromReadOnlyLocation and moveToTrash
// may be called from any thread once the application object exists. setFloatingWindow and the hook
// are main-thread only.

#include <QString>

class QWidget;

namespace SystemToolsMac {

// The program's own folder (the executable's folder on Linux), forward slashes.
QString mainBundlePath();
// The absolute path of the folder that contains mainBundlePath().
QString mainBundleFolder();

// Whether the program runs from a read-only or quarantined copy that start-up must refuse.
// Always false on Linux: a program may run from any installed location there.
bool isRunningFromReadOnlyLocation();

// Moves the file or folder to the user's trash. False when nothing exists at the path or the move
// was refused; false means nothing was moved.
bool moveToTrash(const QString& path);

// Keeps the widget's window above normal windows, with the visible modeless tool dialogs above it.
// The widgets layer does the work through the installed hook; without a hook this does nothing.
class FloatingWindowHook {
public:
    virtual ~FloatingWindowHook() = default;
    virtual void setFloatingWindow(QWidget* widget) = 0;
};
// Installs the hook (not owned; nullptr removes it). The installer keeps it alive while installed.
void setFloatingWindowHook(FloatingWindowHook* hook);
void setFloatingWindow(QWidget* widget);

} // namespace SystemToolsMac
