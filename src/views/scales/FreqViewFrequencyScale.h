#pragma once
// FreqViewFrequencyScale: the frequency axis of one frequency pane (spectrogram or spectrum). It
// shows the range of that pane's frequency converter, linear or logarithmic, and changes the
// shared frequency scale when the user drags, scrolls, wheels or pans it; it shares the frequency
// under the pointer with the document's other panes.
//
// Converter pixels: the pane's converter counts a vertical axis from its end (low frequencies at
// the bottom), so a pane y stands for converter pixel pixelEnd - 1 - y + origin
// (LinLogConverter::countedPixel); a horizontal axis counts x as it is.
//
// Shared cursor: flag 1 (the frequency cursor is gone) and flag 4 (value1 is the frequency in Hz).
//
// Threads: main thread only.

#include "Engine/settings/LinLogConverter.h"
#include "views/scales/ScaleWindow.h"

#include <QCoreApplication>

class FreqViewFrequencyScale : public ScaleWindow
{
    Q_OBJECT

public:
    static constexpr int menuId = 12;

    /// The scale of frequency pane `paneIndex` (0 or 1) of the session.
    FreqViewFrequencyScale(FileSession* session, int paneIndex, MultiRhiWindow* parent, int paneId);
    ~FreqViewFrequencyScale() override;

    bool wantsFrameSync() const override { return false; }
    int overlayTextIndex() const override { return paneIndex; }
    int gestureKind() const override { return horizontal ? 2 : 3; }
    void scrollByPixels(double dx, double dy) override;
    void pinchZoomKinds(int* h, int* v) const override;
    void gestureHelpKinds(int* h, int* v) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void installStates(GuiControllerQt* controller) override;
    int rulerColumn() override { return paneIndex; }
    void hideCursor() override;
    bool isDraggable() override { return true; }
    double pixelToValue(QPoint point) override;
    /// The hover frequency (whole hertz), its value and its note; nothing at 0 Hz or below.
    void fillStatusbarInfo(StatusbarInfo* info) override;
    /// Range and mode from the pane converter; the axis starts at 0 and is `extent` long.
    void syncRangeFromConverter(int extent) override;
    void beginDrag() override { dragConverter = *sessionConverter; }
    void dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue) override;
    void autoScrollBy(int pixels) override;
    void wheelZoom(Qt::KeyboardModifiers modifiers, int delta, int coordinate) override;
    /// The press coordinate along the axis.
    double dragStartValue() override;
    int contextMenuId() override { return menuId; }
    void clearUICursor() override;
    void broadcastUICursor() override;
    void onUICursorMoved(unsigned flags, unsigned pixel, double value1, double value2) override;
    void drawScale(QPainter* painter) override;
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Frequency scale"); }
    void accessibleFacts(PaneFacts& facts) const override;

    /// The frequency (Hz) at a pane coordinate along the axis.
    double frequencyAt(int coordinate) const;

    LinLogConverter* sessionConverter; // not owned
    LinLogConverter dragConverter{1.0};
    int paneIndex;
    float hoverFrequency = 0.0f;
    double cursorFrequency = -1.0;

private:
    void updateCursorPixel();
    /// The engine's frequency scale becomes `converter` (every frequency pane follows).
    void applyScale(const LinLogConverter& converter);
};
