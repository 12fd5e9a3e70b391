#pragma once
// ScaleWindow: the common part of the scale panes -- the narrow bitmap pane beside or under an
// analysis pane that draws one axis (ticks, labels, caption), a cursor line, and that the user
// drags, wheels, pans and right-clicks to change that axis. The concrete scales (amplitude,
// frequency, intensity and the time scales) supply the range and what a drag, a wheel step or a
// pan does; their interaction states (ScaleWindowStates) decide which of those runs when.
//
// Mapping: every repaint recomputes the value map from the axis pixel range [p0, p1] and the value
// range rangeLow..rangeHigh:
//   value = (pixel - centrePixel) × valuesPerPixel + centreValue
//   pixel = (value - centreValue) × pixelsPerValue + centrePixel
// p1 is one past the last axis pixel (the width, or the extent of a vertical scale), which makes
// the painter's vertical mirror (pixelStart + pixelEnd - 1 - p) exact. A zero span or a zero
// length gives factors of 0 instead of a division by zero. Between repaints every conversion uses
// the last computed values.
//
// Coordinates: pixels of the pane (device pixels, origin at its top left), as the pane's input
// receives its events.
//
// Threads: main (GUI) thread; paintBitmap runs during the frame synchronisation with the main
// thread blocked.

#include "Engine/audio/UICursorListener.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/settings/RulerData.h"
#include "Engine/viewmodel/StatusbarSource.h"
#include "rhi/RhiBitmapChildWindow.h"
#include "views/scales/ScaleAxis.h"
#include "views/scales/ScalePainter.h"
#include "views/scales/ScaleValueMap.h"
#include "views/scales/ScaleWindowBase.h"

#include <QPen>
#include <QRect>

#include <memory>

class FileSession;
class FrameNumberFormatter;
class GuiControllerQt;
class LinLogConverter;
class PaneFacts;
class QPainter;
class StatusbarInfo;

class ScaleWindow : public RhiBitmapChildWindow, public CustomUIListener, public UICursorListener, public ScaleWindowBase
{
    Q_OBJECT

public:
    /// `converter` and `formatter` (not owned, may be null) go to the scale painter. The
    /// controller of the scale's input starts in `waitStateIndex`.
    ScaleWindow(FileSession* session, LinLogConverter* converter, FrameNumberFormatter* formatter, int waitStateIndex,
                MultiRhiWindow* parent, int paneId);
    ~ScaleWindow() override;

    // ---- pane operations ----
    bool paintBitmap() override;
    int choosePinchAxis(double dx, double dy) const override;
    RhiChildWindowInput* createInput() override;
    void onResize(int width, int height) override;
    /// The scale's menu (contextMenuId) at the pointer, when there is an application object.
    void contextMenuEvent(QContextMenuEvent* event) override;

    // ---- the scale's own operations ----
    /// Registers the wait state at 0 and the drag state at 1; subclasses add theirs after these.
    virtual void installStates(GuiControllerQt* controller);
    void setHorizontal(bool horizontal) override { this->horizontal = horizontal; }
    int preferredExtent(bool force) override;
    int minimumExtent(bool force) override;
    /// The ruler column this scale edits.
    virtual int rulerColumn() { return 0; }
    /// Reads the text direction, the caption option, the font and the pens; invalidates the bitmap
    /// without asking for a frame.
    virtual void updateFromOptions();
    /// The cursor line at the point (x on a horizontal scale, 0 left of startMargin; y on a
    /// vertical one), then a repaint.
    virtual void showCursorAt(QPoint point);
    virtual void hideCursor() { showCursorAt(QPoint(-1, -1)); }
    virtual bool isDraggable() { return false; }
    virtual bool hoverNeedsCrosshair() { return false; }
    virtual bool offsetsViewPoints() { return false; }
    virtual bool allowsAutoScroll() { return true; }
    /// Computes and stores the value under the point (the hover value).
    virtual double pixelToValue(QPoint point)
    {
        (void)point;
        return 0.0;
    }
    virtual void syncRangeFromConverter(int extent) { (void)extent; }
    virtual void beginDrag() {}
    virtual void endDrag() {}
    /// The pointer is at `coordinate` along the axis during a drag that began with `startValue`.
    virtual void dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue)
    {
        (void)modifiers;
        (void)coordinate;
        (void)startValue;
    }
    /// One automatic-scroll tick, `pixels` signed (positive toward the axis start).
    virtual void autoScrollBy(int pixels) { (void)pixels; }
    /// One wheel step (120 a notch) at `coordinate` along the axis.
    virtual void wheelZoom(Qt::KeyboardModifiers modifiers, int delta, int coordinate)
    {
        (void)modifiers;
        (void)delta;
        (void)coordinate;
    }
    virtual double dragStartValue() { return 0.0; }
    /// Writes the hover value into the status-bar readout; nothing by default.
    virtual void fillStatusbarInfo(StatusbarInfo* info) { (void)info; }
    /// The main window's readout shows this scale's hover value (nothing without a main window).
    void showReadout();
    /// Empties the readout's frequency, note and level (not its time).
    static void clearReadout();
    virtual void afterHover() {}
    virtual int contextMenuId() { return 5; }
    virtual void clearUICursor() {}
    virtual void broadcastUICursor() {}
    void onUICursorMoved(unsigned flags, unsigned pixel, double value1, double value2) override
    {
        (void)flags;
        (void)pixel;
        (void)value1;
        (void)value2;
    }
    /// Background, cursor line and labels into the painter.
    virtual void drawScale(QPainter* painter);
    /// Fills drawRect with "Scale Background"; true: draw the cursor line.
    virtual bool drawBackground(QPainter* painter);

    void customUIChanged() override { updateFromOptions(); }

    bool isHorizontal() const { return horizontal; }
    /// Strictly inside the axis band: startMargin < x < right - endMargin (horizontal), top < y <
    /// extent (vertical).
    bool isInsideAxis(QPoint point) const;
    /// The caption shows only the unit whatever the hideScaleLabels option says.
    void setForceUnitsOnly(bool on);
    /// The 25 ms repeat timer of the input (nothing without an input).
    void startAutoScroll();
    void stopAutoScroll();
    /// The controller of the scale's input (made on first use).
    GuiControllerQt* controller();
    /// The extent across a vertical axis: extentOverride, or the pane's height.
    int verticalExtent() const;
    /// Along-axis value conversions with the last repaint's mapping.
    double valueAtPixel(double pixel) const { return (pixel - valueMap.centrePixel) * valueMap.valuesPerPixel + valueMap.centreValue; }
    double pixelAtValue(double value) const { return (value - valueMap.centreValue) * valueMap.pixelsPerValue + valueMap.centrePixel; }
    /// Recomputes the value map for the current rectangle, margins and range (each repaint does).
    void updateValueMap();
    /// The value the scale shows at a pane coordinate along its axis (x, or y from the top edge;
    /// edges of pixels, not their centres): linear in the value, or with logLabels in its
    /// logarithm, between rangeLow and rangeHigh over the axis pixels; a vertical axis whose values
    /// grow upward (logarithmic, or not valuesDownward) runs from its bottom.
    double valueAtCoordinate(double coordinate) const;
    /// The pane's extent along its axis (width, or height).
    int axisExtent() const { return horizontal ? geometry().width() : geometry().height(); }
    FileSession* getFileSession() const { return fileSession; }

    /// The scale's own axis record.
    const std::shared_ptr<ScaleAxis>& ownAxis() const { return m_ownAxis; }
    /// The axis record the scale's drawings fill with their major ticks; null (the default): none.
    /// A new record is filled by the next repaint, which this asks for.
    void setActiveAxis(std::shared_ptr<ScaleAxis> axis);
    const std::shared_ptr<ScaleAxis>& activeAxis() const { return m_activeAxis; }
    /// Companion mode: the scale is one of the further channel lanes' scales beside the first one.
    void setCompanionMode(bool on) { companionMode = on; }
    bool isCompanionMode() const { return companionMode; }

    // ---- fields ----
    int waitStateIndex;
    /// The ruler a ruler-drag state is moving (not owned); null otherwise.
    RulerData::Entry* draggedRuler = nullptr;
    FileSession* fileSession; // not owned
    QRect drawRect{0, 0, -1, -1};
    double rangeLow = 0.0;
    double rangeHigh = 0.0;
    ScaleValueMap valueMap;
    ScalePainter scalePainter;
    int labelFontHeight = 0;
    int startMargin = 0;
    int endMargin = 0;
    int extentOverride = 0;
    int lengthOverride = 0;
    bool logLabels = false;
    bool mirrored = false;
    bool horizontal = true;
    bool valuesDownward = false;
    bool useVerticalScaleText = true;
    bool dragging = false;
    bool forceUnitsOnly = false;
    QPen cursorPen;
    QPen selectionPen;
    int cursorPixel = 0;
    bool companionMode = false;

protected:
    /// The level-axis facts of a level scale: the values at its top and bottom edges (at its right
    /// and left edges when horizontal).
    void addLevelFacts(PaneFacts& facts, bool decibels) const;
    /// The axis caption the last drawing showed, in the interface language ("caption").
    void addCaptionFact(PaneFacts& facts) const;
    /// The tick labels the last drawing showed, from the lowest value up ("labels").
    void addLabelsFact(PaneFacts& facts) const;
    /// The axis pixel range [p0, p1] of the next drawing.
    void axisPixels(int* p0, int* p1) const;
    /// The context menu's two points: in the GPU window (device pixels, where the menu opens) and
    /// in the pane. Both come from the pointer's global position, so the menu opens under the
    /// pointer whatever coordinates the event was delivered in.
    void contextMenuPoints(const QContextMenuEvent* event, QPoint* inWindow, QPoint* inPane) const;
    /// MainApp::showViewContextMenu when the engine has an application object.
    void showMenu(int id, QPoint inWindow, bool ruler);

private:
    // The status-bar source of the scale. A member rather than a base: the source's
    // getFileSession answers the hover record, the scale's answers its session.
    class Readout : public StatusbarSource
    {
    public:
        explicit Readout(ScaleWindow* scale) : m_scale(scale) {}
        StatusbarInfo* getFileSession() override;
        void fillStatusbarInfo(StatusbarInfo* info) override { m_scale->fillStatusbarInfo(info); }

    private:
        ScaleWindow* m_scale;
    };

    Readout m_readout{this};
    std::shared_ptr<ScaleAxis> m_ownAxis = std::make_shared<ScaleAxis>();
    std::shared_ptr<ScaleAxis> m_activeAxis;
};
