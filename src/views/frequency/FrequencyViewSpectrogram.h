#pragma once
// FrequencyViewSpectrogram: the spectrogram pane (time along one axis, frequency along the other).
// It follows the session's analysed time range through the update fan-out, moves its time cursor
// with the shared cursor, and keeps the label hit points its painter records.
//
// Threads: main thread (the painter's hit-point calls: render thread, main thread blocked).

#include "Engine/viewmodel/FreqViewRangeListener.h"
#include "Engine/viewmodel/FreqViewRangeThreadListener.h"
#include "views/frequency/FrequencyView.h"

#include <QCoreApplication>

#include <vector>

class FrequencyViewSpectrogram : public FrequencyView,
                                 public FreqViewRangeThreadListener,
                                 public FreqViewRangeListener
{
    Q_OBJECT

public:
    struct LabelHit
    {
        int id;
        int x;
        int y;
    };

    FrequencyViewSpectrogram(FileSession* session, ToneDispatcher* dispatcher, MultiRhiWindow* host, int paneKind);
    ~FrequencyViewSpectrogram() override;

    bool isSpectrogramView() const override { return true; }
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Spectrogram"); }
    /// Time axis (the frames its painter drew across it), frequency axis, the columns drawn, the
    /// pitch at the cursor and the pitch line drawn.
    void accessibleFacts(PaneFacts& facts) const override;

    // ---- fan-out ----
    void onSpectrogramColumnsReady(FrameRange frames) override;
    void onFreqViewRangeChanged(const FrameRange*, const double*) override {}
    void onCursorSet() override {}
    void onFreqViewCursorMoved(int frame, double seconds) override;
    void onMinorUpdate() override {}

    // ---- painter ----
    std::pair<int, int> windowOffset() override;
    void clearHitPoints() override { labelHits.clear(); }
    void addHitPoint(int id, const QPoint& point) override { labelHits.push_back({id, point.x(), point.y()}); }
    int findHitPoint(const QPoint& point, int distance) override;

    // ---- gestures ----
    int overlayTextIndex() const override { return 0; }
    int gestureKind() const override { return 1; }
    void scrollByPixels(double dx, double dy) override;
    void pinchZoomKinds(int* horizontal, int* vertical) const override;
    int pinchAxisLock() const override { return 1; }
    int pinchAxisMode(int, int) const override { return 2; }
    void gestureHelpKinds(int* horizontal, int* vertical) const override;

    std::vector<LabelHit> labelHits;
};
