#pragma once
// The main window as the rest of the program sees it: lower layers (engine, sessions, the
// application menu) reach the main window only through this interface, which the main window
// implements and installs as the one process-wide instance while it exists.
//
// It is also the volume listener of the program: objects that show a volume register with it and
// are told when the output (or the input) volume changed.
//
// Thread contract: main thread only.
#include "Engine/audio/VolumeControlListener.h"

#include <QString>

#include <vector>

class FileSession;
class MainView;
class QLabel;
class QMenu;
class QWidget;
class WaveViewLoadListener;

namespace FileSessionManager {

class MainWindowListener;

class MainAppWindow : public VolumeControlListener
{
public:
    MainAppWindow() = default;
    virtual ~MainAppWindow() = default;
    MainAppWindow(const MainAppWindow&) = delete;
    MainAppWindow& operator=(const MainAppWindow&) = delete;

    // The text of the main window's action for the command id with every "&" and every "..."
    // removed; a null QString when the window has no action for that id (this default).
    virtual QString commandText(int commandId);
    // The tooltip of a command: its cleaned action text, with "%1 (%2)" and the shortcut's native
    // text when the action has a shortcut; empty when the window has no such action (this default).
    virtual QString commandToolTip(int commandId) { (void)commandId; return QString(); }
    // The title of menu `index` cleaned as commandText: 0-8 File, Edit, View, Filters, Markers,
    // Notes, Tools, Window, Help; 9 "Notes" and 10 "Settings" (translated); empty otherwise and in
    // this default.
    virtual QString menuTitle(int index) { (void)index; return QString(); }
    // Opens a file dropped on the GPU window, the `index`-th (from 1) of `count` dropped together;
    // false stops the drop's remaining files (false in this default).
    virtual bool openDroppedFile(const QString& path, int index, int count)
    {
        (void)path;
        (void)index;
        (void)count;
        return false;
    }
    // Opens a file as the Open command does, in the place of the current document (an untouched
    // new recording simply takes it); false when it was not opened (this default).
    virtual bool openDocumentFile(const QString& path)
    {
        (void)path;
        return false;
    }
    // The main window as the widget it is (null in this default).
    virtual QWidget* asWidget() { return nullptr; }
    // Restarts the engine's input monitoring (the level meter) a moment after the last of a burst
    // of calls; the engine asks for it whenever its recorder may have stopped listening. Nothing
    // in this default.
    virtual void scheduleMonitoringRestart() {}
    // Drops a restart asked for that has not run yet (the engine starts a take or playback).
    // Nothing in this default.
    virtual void cancelMonitoringRestart() {}
    // The refresh rate (Hz) of the main window's screen; 60.0 when it has no screen (this default).
    virtual double getRefreshRate() { return 60.0; }
    // The listener of the input-volume control's changes (null in this default: none).
    virtual VolumeControlListener* getVolumeControlListener() { return nullptr; }
    // The context menu of a document tab, owned by the caller, which deletes it after running it;
    // null (this default) when the window offers none.
    virtual QMenu* tabContextMenu() { return nullptr; }
    // Closes the document of a main view as the close command does (the view may ask to save and
    // may refuse); true when it closed. The view is gone afterwards. False in this default.
    virtual bool closeDocumentOfView(MainView* view) { (void)view; return false; }
    // Adds a title entry to the (still empty) menu when context-menu titles are on and returns its
    // label, whose text the caller sets; null (this default) when the menu gets no title.
    virtual QLabel* addContextMenuTitle(QMenu* menu) { (void)menu; return nullptr; }
    // Asks for a length of silence and inserts it into the session at its play cursor (one
    // undoable edit); the dialog's parent is `parent`. Nothing in this default.
    virtual void runInsertSilenceDialog(FileSession* session, QWidget* parent) { (void)session; (void)parent; }
    // Shows the session's media files (the project media browser) modally over `parent`. Nothing
    // in this default.
    virtual void runProjectMediaBrowser(FileSession* session, QWidget* parent) { (void)session; (void)parent; }
    // Shows the modeless track-offset dialog of the session for the tracks of `trackMask` (an open
    // one is brought to the front instead). Nothing in this default.
    virtual void showTrackOffsetDialog(FileSession* session, int trackMask) { (void)session; (void)trackMask; }
    // Refreshes what shows a document's saved state: the title's " *" and the Save action. Nothing
    // in this default.
    virtual void updateWindowListActions() {}
    // A progress display for a long edit of the current document: the window's file progress
    // dialog titled `title` ("Edit file" when empty), shown, deleting itself when told that the
    // operation finished; null (this default, and while there is no current document) for none.
    // `flag` is accepted for the callers' sake.
    virtual WaveViewLoadListener* createProgressDisplay(const QString& title, bool flag)
    {
        (void)title;
        (void)flag;
        return nullptr;
    }

    // Installs the JavaScript runtime that yt-dlp uses (consent, release lookup, download dialog,
    // installation) with dialogs over `parent`; whether it was installed. False in this default.
    virtual bool installJsRuntime(QWidget* parent) { (void)parent; return false; }
    // Installs yt-dlp when it is missing or not the known installation, as installJsRuntime does;
    // whether the web-link check may go on. True in this default.
    virtual bool installYTDownloader(QWidget* parent) { (void)parent; return true; }

    // ---- VolumeControlListener: nothing in this default; the main window tells its controls ----
    void onInputVolumeChanged() override {}
    void onOutputVolumeChanged() override {}

    // ---- volume listeners (not owned; each at most once, in order of registration) ----
    /// Appends the listener unless it is there already.
    void addVolumeListener(VolumeControlListener* listener);
    /// Removes the first equal entry; the others keep their order.
    void removeVolumeListener(VolumeControlListener* listener);
    const std::vector<VolumeControlListener*>& getVolumeListeners() const { return volumeListeners; }
    /// onInputVolumeChanged (input) or onOutputVolumeChanged of every volume listener, in list order.
    void notifyVolumeListeners(bool input);

    // ---- main-window listeners (not owned; each at most once, in order of registration) ----
    /// Appends the listener unless it is there already.
    void addWindowListener(MainWindowListener* listener);
    /// Removes the first equal entry; the others keep their order.
    void removeWindowListener(MainWindowListener* listener);
    const std::vector<MainWindowListener*>& getWindowListeners() const { return windowListeners; }
    /// Tell every listener, in list order, that the main window moved / the application was
    /// deactivated / a menu of the main window is about to show. A listener may unregister itself
    /// (or another) while it is told; the others are still told once.
    void notifyMoved();
    void notifyDeactivated();
    void notifyMenuShown();

private:
    template <typename Call>
    void notifyWindowListeners(Call call);

    std::vector<VolumeControlListener*> volumeListeners;
    std::vector<MainWindowListener*> windowListeners;
};

// The process-wide main-app window: set by the main window's constructor, cleared (nullptr) by its
// destructor; null while there is no main window. Not owned.
MainAppWindow* mainAppWindow();
void setMainAppWindow(MainAppWindow* window);

} // namespace FileSessionManager

// The process-wide main-app window as the widget it is (its asWidget()); null when there is none.
// Parent of the program's message boxes.
QWidget* getMainAppWindowWidget();
