#pragma once
// TarveloViewPanes: the guarded pointers of a document view to its panes, one per layout item id
// that has a pane, and the rules by which the layout pass creates, places and deletes them.
// A pane deleted elsewhere leaves a null pointer, which the next pass recreates or skips.
//
// Threads: GUI thread.
#include <QPointer>
#include <QRect>

#include <array>
#include <functional>

class RhiChildWindow;
class TarveloView;
class WindowLayoutManager;

class TarveloViewPanes
{
public:
    /// Item ids of the guarded panes: keyboards, voice-range charts, time rulers and their scales,
    /// analyzer scales, waveforms and their scales, fillers, and the frame panels that are never
    /// made (an existing one is deleted by every pass).
    static constexpr std::array<int, 32> itemIds{4,  41, 6,  57, 58, 59, 23, 60, 61, 62, 34, 7,  8,  0,  1,  5,
                                                 42, 52, 53, 54, 55, 48, 49, 50, 51, 56, 24, 33, 37, 15, 16, 92};

    /// The guarded pointer of an item id (null pointer for ids without a pane).
    QPointer<RhiChildWindow>* slot(int itemId);
    RhiChildWindow* pane(int itemId) { return slot(itemId) ? slot(itemId)->data() : nullptr; }

    /// Ensure-pane rule: when `wanted` and the item's rectangle is not empty, makes the pane with
    /// `make` if it does not exist and places it; otherwise deletes it.
    RhiChildWindow* ensure(int itemId, bool wanted, const WindowLayoutManager& layout,
                           const std::function<RhiChildWindow*()>& make, bool scaleInformation, bool minimumSize);
    void remove(int itemId);
    void removeAll();

    /// Places a pane in an item: scale information first (when asked and the pane is a scale),
    /// then the inclusive rectangle, grown to 11 pixels where it is 10 or less with minimumSize,
    /// then (into `frame`, when given) the frame rectangle: the pane's rectangle joined with its
    /// partner item's, around which the pane's range frame goes and which the size solver measures.
    static void place(RhiChildWindow* pane, int itemId, const WindowLayoutManager& layout, bool scaleInformation,
                      bool minimumSize, QRect* frame = nullptr);
    /// The frame rectangle of an item's pane as of the last placement (empty: none).
    const QRect& frameRect(int itemId) const { return m_frames[static_cast<size_t>(itemId)]; }
    QRect& frameRectSlot(int itemId) { return m_frames[static_cast<size_t>(itemId)]; }
    /// The inclusive pane rectangle of an item rectangle with exclusive edges.
    static QRect paneRect(const QRect& item, bool minimumSize);

private:
    std::array<QPointer<RhiChildWindow>, 93> m_slots;
    std::array<QRect, 93> m_frames;
};
