#pragma once
// The hook through which the core shows a failure to the user without linking QtWidgets.
//
// The widget layer implements this interface (a modal QMessageBox::warning over the main window,
// WaitCursor::reset) and installs it once at start-up; showErrorMessage (Logger.h) calls it.
// With no presenter installed, or when the application object is not a QApplication,
// showErrorMessage only logs.
//
// Thread contract: install on the main thread before the first failure can be shown, and remove
// (install nullptr) before the presenter is destroyed. The presenter is called on the main thread.

class QString;

class ErrorMessagePresenter
{
public:
    // Ends every scoped wait cursor at once, so that the box does not appear under a busy cursor.
    virtual void endWaitCursors() = 0;
    // Shows a modal warning box with the title and text, a single OK button and no default button,
    // parented to the main application window (no parent when there is none). Returns when the user
    // has closed it.
    virtual void showWarning(const QString& title, const QString& text) = 0;

    // The installed presenter, or null. The caller does not own it.
    static ErrorMessagePresenter* installed();
    // Installs `presenter` (null removes the current one). The caller keeps ownership.
    static void install(ErrorMessagePresenter* presenter);

protected:
    ~ErrorMessagePresenter() = default;
};
