#pragma once
// The widget implementation of the core's ErrorMessagePresenter: a modal warning box over the main
// application window (none when there is no main window) with a single OK button and no default
// button, its text shown as written (PlainTextMessageBox: the texts carry file names and system
// reasons); ending the wait cursors is WaitCursor::reset.
//
// Threads: main thread only.
#include "core/ErrorMessagePresenter.h"

class WidgetErrorMessagePresenter : public ErrorMessagePresenter
{
public:
    WidgetErrorMessagePresenter() = default;
    virtual ~WidgetErrorMessagePresenter() = default;

    void endWaitCursors() override;
    void showWarning(const QString& title, const QString& text) override;
};

/// Installs the process-wide widget presenter (one static instance) as ErrorMessagePresenter.
/// Call once on the main thread after the QApplication exists; calling again changes nothing.
void installWidgetErrorMessagePresenter();
