#pragma once
// FreqViewTimeScale: the time axis under the spectrogram. Its range is the frequency views'
// window as the range notices of the document's time-ruler events give it, its length the
// views' visible pixel width; while the user drags it, the drag's own range stays in force. The
// axis starts after startMargin, so the followed view's points and the playback line are offset by
// it.
//
// Threads: main thread only.

#include "Engine/viewmodel/FreqViewRangeListener.h"
#include "views/scales/TimeScaleBase.h"

class FreqViewTimeScale : public TimeScaleBase, public FreqViewRangeListener
{
    Q_OBJECT

public:
    static constexpr int menuId = 7;

    /// `frequencyView` (not owned) is the spectrogram pane the scale follows; `converter` its
    /// frequency converter.
    FreqViewTimeScale(FileSession* session, LinLogConverter* converter, RangedViewBase* frequencyView,
                      MultiRhiWindow* parent, int paneId);
    ~FreqViewTimeScale() override;

    int contextMenuId() override { return menuId; }
    bool offsetsViewPoints() override { return true; }

    /// The views' window in seconds, unless a drag of this scale is under way.
    void onFreqViewRangeChanged(const FrameRange* frames, const double seconds[2]) override;
    void onCursorSet() override { setBitmapValid(false); }
    void onFreqViewCursorMoved(int frame, double seconds) override;
    void onMinorUpdate() override { setBitmapValid(false); }
};
