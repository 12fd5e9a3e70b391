#pragma once
// WaveViewTimeScale: the time axis under the waveform pane. It takes the waveform's visible range
// from the range notices of the document's time-ruler events and the hover cursor from the
// waveform's cursor notices.
//
// Threads: main thread only.

#include "Engine/viewmodel/WaveViewRangeListener.h"
#include "views/scales/TimeScaleBase.h"

class WaveViewTimeScale : public TimeScaleBase, public WaveViewRangeListener
{
    Q_OBJECT

public:
    static constexpr int menuId = 9;

    WaveViewTimeScale(FileSession* session, RangedViewBase* followedView, MultiRhiWindow* parent, int paneId);
    ~WaveViewTimeScale() override;

    int contextMenuId() override { return menuId; }
    /// The waveform is as wide as this scale: the document's wave view range takes the new width
    /// and is rebuilt.
    void onResize(int width, int height) override;
    /// The range in seconds and the axis length (the waveform's pixel width) from the notice.
    void onWaveViewRangeChanged(const WaveViewRangeRecord& range) override;
    void onCursorOnlyChanged() override { setBitmapValid(false); }
    void onWaveViewCursorMoved(int frame, double seconds) override;
};
