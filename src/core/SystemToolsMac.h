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

// --- Crash capture ---
// A normal start (crashMode false) discards a report an earlier crash left unshown, arms the
// capture (restart with "--crash" after a crash) and answers whether arming worked. Crash mode
// shows a pending report through the installed form, discards it and answers false.
bool startCrashReporter(bool crashMode);
// Saves the pending report as hv<yyyy-MM-dd_hh-mm-ss>__Lumarel__<version>.plcrash (mode 0600) in
// the private temporary folder, runs the crash form, removes that copy once the form has closed and
// restarts the program when the form asks for it (with "--safemode" when the form asks for safe
// mode). Without a form the copy stays (and is logged).
void showPendingCrashReport();
void showAndPurgePendingCrashReport();
// Where a crash leaves its report: a file in a per-user 0700 folder.
QString pendingCrashReportPath();

// The support-request form in crash mode, installed by the dialogs layer. Answers whether the
// user left "Restart app" checked and whether the restart should be in safe mode.
struct CrashFormAnswer {
    bool restart = false;
    bool safeMode = false;
};
class CrashReportFormHook {
public:
    virtual ~CrashReportFormHook() = default;
    virtual CrashFormAnswer runCrashForm(const QString& reportFile) = 0;
};
void setCrashReportFormHook(CrashReportFormHook* hook);

} // namespace SystemToolsMac
