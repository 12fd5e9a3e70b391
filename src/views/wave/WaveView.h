#pragma once
// WaveView: the waveform pane of one channel lane (or of all channels) of a document window. It
// follows the waveform's range and hover cursor through the session's update pass
// (WaveViewRangeListener) and the level cursor of the session's other panes (UICursorListener),
// and is driven by the five waveform states (WaveViewStates).
//
// Registered, from construction to destruction, with the options' amplitude listeners, the
// session's cursor listeners and its TimeRulerEventManager.
//
// Threads: main thread (drawing as in WaveViewBase).

#include "Engine/audio/UICursorListener.h"
#include "Engine/viewmodel/WaveViewRangeListener.h"
#include "views/wave/WaveViewBase.h"

class WaveView : public WaveViewBase, public WaveViewRangeListener, public UICursorListener
{
public:
    /// The session's lane `paneId` in its document window `parent`.
    WaveView(FileSession* session, MultiRhiWindow* parent, int paneId);
    ~WaveView() override;

    void installStates(GuiControllerQt* controller) override;
    void customUIChanged() override;
    bool takesPartInSelection() override;
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Waveform"); }

    // ---- WaveViewRangeListener ----
    void onWaveViewRangeChanged(const WaveViewRangeRecord& range) override;
    void onCursorOnlyChanged() override;
    void onWaveViewCursorMoved(int frame, double seconds) override;
    // ---- UICursorListener ----
    void onUICursorMoved(unsigned flags, unsigned value, double time, double frequency) override;

    // ---- RangedViewBase ----
    void beginSelectionDrag(const QPoint& point, int mode) override;
    void clearUICursor() override;
    void broadcastUICursor() override;
};
