#pragma once
// FrequencyViewSpectrum: the spectrum pane (frequency along one axis, level along the other). It
// repaints when the spectrum update thread reports new data, zooms and scrolls its level axis,
// and draws harmonic labels.
//
// Threads: main thread (drawHarmonicLabel: render thread, main thread blocked).

#include "Engine/viewmodel/SpectrumUpdateUIListener.h"
#include "views/frequency/FrequencyView.h"

#include <QCoreApplication>

class FrequencyViewSpectrum : public FrequencyView, public SpectrumUpdateUIListener
{
    Q_OBJECT

public:
    FrequencyViewSpectrum(FileSession* session, ToneDispatcher* dispatcher, bool isSideSpectrum, MultiRhiWindow* host,
                          int paneKind);
    ~FrequencyViewSpectrum() override;

    bool isSpectrumView() const override { return true; }
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Spectrum"); }
    /// Frequency axis and level axis.
    void accessibleFacts(PaneFacts& facts) const override;
    void onSpectrumUpdated() override { requestUpdate(); }
    std::pair<int, int> windowOffset() override { return {geometry().left(), geometry().top()}; }
    void drawHarmonicLabel(const QPoint& point, int index, bool orientation, const QRect& clip, bool rulerLabel) override;
    /// Frequency zoom only, except for wheel events the application synthesised (trackpad
    /// gestures), whose dominant direction picks the frequency or the level axis.
    void onWheel(QWheelEvent* event, bool frequencyOnly) override;
    /// Scrolls the level axis by n pixels (the normalised range or the colour-map top).
    void scrollLevel(double pixels);

    // ---- gestures ----
    int overlayTextIndex() const override { return 1; }
    int gestureKind() const override { return 1; }
    void scrollByPixels(double dx, double dy) override;
    void pinchZoomKinds(int* horizontal, int* vertical) const override;
    int pinchAxisLock() const override { return 2; }
    int pinchAxisMode(int, int) const override { return 1; }
    void gestureHelpKinds(int* horizontal, int* vertical) const override;

private:
    bool levelNormalised() const;
};
