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

    // Each of these may change a state: which document, what it holds or selects, or the take.
    void onCurrentFileSessionChanged(FileSession*) override { m_changed(); }
    void onSelectionChanged(FileSession*) override { m_changed(); }
    void onFileOpened(FileSession*) override { m_changed(); }
    void onFileSaved(FileSession*) override { m_changed(); }
    void onFileSessionClosing(FileSession*) override { m_changed(); }
    void onFileDataModified(FileSession*) override { m_changed(); }
    void onSlidersChanged() override { m_changed(); }
    void onRecordingStatusChanged(bool) override { m_changed(); }

private:
    std::function<void()> m_changed;
};
