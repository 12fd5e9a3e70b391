#pragma once
// MainApp: the application object as the engine, the sessions and the views reach it, without
// knowing the main window. The application object implements it and hands it to the engine
// (AppEngine::setMainApp).
//
// Every operation does nothing by default, so that a partial implementation (a test's) is enough.
//
// Threads: main thread, except emitPlayerThreadEnded (player's audio thread; the application
// emits a queued signal).

#include <QPoint>

#include <string>

class QWidget;
class RhiChildWindow;
namespace Options {
class AuxWindowLayout;
}

class MainApp
{
public:
    virtual ~MainApp() = default;

    /// Recomputes the view layout of every session (when a main window exists).
    virtual void updateViewLayout() {}
    /// The main window's new-recording command, with its arguments (a new document view whose
    /// session becomes the engine's current session).
    virtual void onFileNew() {}
    /// Emits the application's signal that the player's stream ended (queued to the main thread).
    virtual void emitPlayerThreadEnded(int value) { (void)value; }
    /// Assigns the current hotkey schema's keys to the main window's actions.
    virtual void applyHotkeys() {}
    /// Shows (and brings forward) or hides the main window's vowel chart window.
    virtual void showVowelChart(bool show) { (void)show; }
    /// Stores the main window's dock and toolbar state (Base64 text) in the layout record.
    virtual void saveWindowState(Options::AuxWindowLayout& layout) { (void)layout; }
    /// Restores the main window's dock and toolbar state from the layout record.
    virtual void restoreWindowState(Options::AuxWindowLayout& layout) { (void)layout; }
    // The UI language (0 the system's, 1..9 the application's languages), switching to one with
    // everything retranslated, and the two-letter code of the language in use.
    virtual int uiLanguage() const { return 0; }
    virtual void switchUiLanguage(int index) { (void)index; }
    virtual std::string uiLanguageCode() const { return std::string(); }
    /// Shows the main window's context menu `contextId` at `point` of `widget`; the ruler flag
    /// shows the delete-ruler actions. False when no menu was shown.
    virtual bool showContextMenu(int contextId, QPoint point, QWidget* widget, bool ruler)
    {
        (void)contextId;
        (void)point;
        (void)widget;
        (void)ruler;
        return false;
    }
    /// As showContextMenu, for a pane of the GPU window (`point` in the pane's window, device
    /// pixels); the pane becomes the main window's context view.
    virtual bool showViewContextMenu(int contextId, QPoint point, RhiChildWindow* view, bool ruler)
    {
        (void)contextId;
        (void)point;
        (void)view;
        (void)ruler;
        return false;
    }
    /// The folder of the executable (forward slashes).
    virtual const std::string& appFolder()
    {
        static const std::string none;
        return none;
    }
    /// The GPU window's redraw-on-every-frame mode on or off.
    virtual void setContinuousRendering(bool on) { (void)on; }
    /// A trace line for the application's log: message, source file and line.
    virtual void trace(const char* message, const char* file, int line)
    {
        (void)message;
        (void)file;
        (void)line;
    }
    /// The engine's first shutdown phase begins (called with false).
    virtual void onEngineShutdown(bool flag) { (void)flag; }
};
