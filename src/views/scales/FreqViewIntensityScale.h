#pragma once
// FreqViewIntensityScale: the level axis of the spectrum pane, in dB. A regular spectrum shows
// colorMapTop - colorMapRange .. colorMapTop; a normalized one -normalizedSpectrumRange .. 0. What a
// drag, a scroll, a wheel step or a pan changes depends on that kind, so the scale delegates to a
// SubType that matches the document's normalizeSpectrum setting, replaced lazily
// (refreshSubType, also at every resize).
//
// Level pixels are counted upward on a vertical scale: a pane y stands for extent - y.
// Shared cursor: flag 2 (the level cursor is gone) and flags 8 and 16 (pixel and level in dB).
//
// Threads: main thread only.

#include "views/scales/ScaleWindow.h"

#include <QCoreApplication>

#include <memory>

class FreqViewIntensityScale : public ScaleWindow
{
    Q_OBJECT

public:
    static constexpr int menuId = 6;

    class SubType
    {
    public:
        explicit SubType(FreqViewIntensityScale* scale) : scale(scale) {}
        virtual ~SubType() = default;
        virtual bool matchesSettings() const = 0;
        /// The value a drag starts from (dB).
        virtual double topValue() const = 0;
        /// The value a drag moved to: s plus or minus the distance in dB.
        virtual double draggedValue(double startValue, double distance) const = 0;
        /// Stores the value (clamped) and tells the listeners; false when it did not change.
        virtual bool storeValue(double value) = 0;
        virtual void wheelZoom(int delta, int coordinate) = 0;
        virtual void updateRange() = 0;

    protected:
        FreqViewIntensityScale* scale; // not owned
    };
    class RegularSpectrumType;
    class NormalizedSpectrumType;

    FreqViewIntensityScale(FileSession* session, MultiRhiWindow* parent, int paneId);
    ~FreqViewIntensityScale() override;

    int gestureKind() const override { return horizontal ? 2 : 3; }
    void scrollByPixels(double dx, double dy) override;
    void pinchZoomKinds(int* h, int* v) const override;
    void gestureHelpKinds(int* h, int* v) const override;
    void onResize(int width, int height) override;
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Intensity scale"); }
    void accessibleFacts(PaneFacts& facts) const override { addLevelFacts(facts, true); }

    bool isDraggable() override { return true; }
    double pixelToValue(QPoint point) override;
    /// The hover level in dB.
    void fillStatusbarInfo(StatusbarInfo* info) override;
    void dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue) override;
    void autoScrollBy(int pixels) override;
    void wheelZoom(Qt::KeyboardModifiers modifiers, int delta, int coordinate) override;
    double dragStartValue() override { return subType->topValue(); }
    int contextMenuId() override { return menuId; }
    void clearUICursor() override;
    void broadcastUICursor() override;
    void onUICursorMoved(unsigned flags, unsigned pixel, double value1, double value2) override;

    /// A delegate that matches the normalizeSpectrum setting, then its range.
    void refreshSubType();
    /// The level coordinate of a pane coordinate (upward on a vertical scale).
    int levelCoordinate(int coordinate) const;
    SubType* getSubType() const { return subType.get(); }

    double hoverLevel = 0.0;

private:
    std::unique_ptr<SubType> subType;
};
