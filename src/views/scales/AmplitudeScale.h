#pragma once
// AmplitudeScale: the level axis beside each channel of the waveform pane. It shows the linear
// amplitude (0, or -maximum with a symmetric waveform, up to maxAmplitude) or the level in dB
// (dbFloor up to dbFloor + dbRange, over the upper half of the extent with a symmetric
// waveform), and changes those options when the user drags, scrolls, wheels or pans it.
//
// Range rules (setAmplitudeValue, the one way the scale changes them):
//   dB:     dbRange is kept in 1..150; dbFloor in -150..6 - dbRange, so the top stays at or
//           below +6 dB;
//   linear: maxAmplitude in 0.00005..1.1.
// A change that ends equal to the stored value tells nobody.
//
// Axis pixels: the level axis counts its pixels from the bottom of the extent (extentOverride):
// pixel p of the pane (y) stands for axis pixel extent - 1 - p, and the level at an axis pixel is
// rangeLow + pixel × span / extent.
//
// Threads: main thread only.

#include "Engine/settings/AmplitudeChangeListener.h"
#include "views/scales/ScaleWindow.h"

#include <QCoreApplication>

class AmplitudeScale : public ScaleWindow, public Options::AmplitudeChangeListener
{
    Q_OBJECT

public:
    static constexpr double maxDbRange = 150.0;
    static constexpr double minDbRange = 1.0;
    static constexpr double lowestDbFloor = -150.0;
    static constexpr double highestDbTop = 6.0;
    static constexpr double lowestMaxAmplitude = 0.00005;
    static constexpr double highestMaxAmplitude = 1.1;
    /// The context menu this scale opens.
    static constexpr int menuId = 15;

    AmplitudeScale(FileSession* session, MultiRhiWindow* parent, int paneId);
    ~AmplitudeScale() override;

    int gestureKind() const override { return horizontal ? 2 : 3; }
    void scrollByPixels(double dx, double dy) override;
    void pinchZoomKinds(int* h, int* v) const override;
    void gestureHelpKinds(int* h, int* v) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void installStates(GuiControllerQt* controller) override;
    void updateFromOptions() override;
    bool isDraggable() override { return true; }
    double pixelToValue(QPoint point) override;
    /// The hover level while the scale shows decibels (a linear amplitude is no level).
    void fillStatusbarInfo(StatusbarInfo* info) override;
    void dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue) override;
    void autoScrollBy(int pixels) override;
    void wheelZoom(Qt::KeyboardModifiers modifiers, int delta, int coordinate) override;
    double dragStartValue() override;
    void clearUICursor() override;
    void broadcastUICursor() override;
    void onUICursorMoved(unsigned flags, unsigned pixel, double value1, double value2) override;
    bool drawBackground(QPainter* painter) override;
    void onAmplitudeScaleChanged() override;
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Amplitude scale"); }
    void accessibleFacts(PaneFacts& facts) const override { addLevelFacts(facts, useDB); }

    /// Range, mode and caption kind from the options.
    void updateRange();
    /// Applies the range rules above; true when a stored value changed (the listeners were told).
    bool setAmplitudeValue(double x);

    /// The level at the pane point (x, or y counted from the bottom).
    double levelAtPanePoint(QPoint point) const;
    /// The pane y of a level on a vertical scale.
    int paneYOfLevel(double level) const;

    double menuAmplitude = 0.0;
    double hoverAmplitude = 0.0;
    bool symmetric = false;
    bool useDB = false;

private:
    /// The axis length the level pixels are counted in (extentOverride, else the pane's).
    int axisPixelCount() const;
    /// Width (horizontal) or height (vertical) of the pane.
    int paneSize() const;
    /// After a change: the amplitude listeners and the engine's refresh.
    void announceChange();
};
