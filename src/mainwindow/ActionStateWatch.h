#pragma once
// ActionStateWatch: calls its callback whenever something the command actions' enabled and checked
// states are computed from may have changed outside a command the main window ran: the current
// document's selection, another document made current, a document opened, closed or changed, a
// take started or stopped, the system clipboard's content (Paste). The main window coalesces the
// calls into one refresh of the states, so that a toolbar button or a hotkey works as soon as the
// document allows it, not only once a menu has been opened.
//
// Registration follows the object (the listener bases register with the engine that is running
// when it is made); without an engine only the clipboard is watched.
//
// Threads: main thread only.
#include "Engine/audio/AppEngineListener.h"
#include "Engine/audio/RecordingStatusListener.h"

#include <QObject>

#include <functional>

class ActionStateWatch final : public QObject, public AppEngineListener, public RecordingStatusListener
{
public:
    explicit ActionStateWatch(std::function<void()> changed, QObject* parent = nullptr);

    void onCurrentFileSessionChanged(FileSession* session) override;
    void onSelectionChanged(FileSession* session) override;
    void onFileOpened(FileSession* session) override;
    void onFileSaved(FileSession* session) override;
    void onFileSessionClosing(FileSession* session) override;
    void onFileDataModified(FileSession* session) override;
    void onSlidersChanged() override;
    void onRecordingStatusChanged(bool recording) override;

private:
    std::function<void()> m_changed;
};
