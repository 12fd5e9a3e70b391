#pragma once
// MdiPaneManager: the layout of the GPU window's document area into one pane or two (stacked, or
// side by side). Each pane keeps an ordered list of documents (their session ids) and a current
// one; from the window size the manager computes the panes' rectangles, places every session of a
// pane there (FileSessionHandle::setUICursorState with the pane rectangle, the visible flag and
// the time-ruler placement), and yields the three rectangles and colours of the separator between
// two panes.
//
// One per process, owned by the engine (AppEngine::getPaneLayout). Sessions are looked up through
// the engine each time; the manager owns none.
//
// Not built yet: scale sharing between split panes (the shared scale extent is 0), the tab-bar
// interface, saving and restoring the arrangement and the keyboard navigation.
//
// Units: device pixels of the GPU window, inclusive corners (the empty rectangle is 0, 0, -1, -1).
// Threads: GUI thread, except setGeometry, which the GPU window calls on the render thread during
// its frame synchronisation while the GUI thread is blocked and the engine's mutex is held.
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>
#include <vector>

class AppEngine;
class FileSession;

class MdiPaneManager
{
public:
    enum LayoutMode
    {
        Single = 0,
        Stacked = 1,    ///< pane 1 above pane 0
        SideBySide = 2, ///< pane 0 left, pane 1 right
    };

    struct Pane
    {
        QRect rect;
        /// Position of the current item in `items`; 0 for an empty pane.
        int currentIndex = 0;
        std::vector<int> items;

        /// Appends the id unless present; the current index becomes its position.
        void addItem(int id);
        /// Every occurrence; the current index is not changed.
        void removeItem(int id);
        int indexOf(int id) const;
        /// The id at the current index, or -1 for an empty pane.
        int currentItem() const;
        void setCurrentIndex(int index);
    };

    /// `host` looks sessions up by id (may be null: no session is ever found).
    explicit MdiPaneManager(AppEngine* host);

    void addItem(int id);
    /// Makes the first pane holding the id current with the id as its current item; false when no
    /// pane holds it.
    bool activateItem(int id);
    /// Both panes' items become pane 1 = {idForPane1}, pane 0 = {idForPane0}, each current, in
    /// stacked or side-by-side mode; pane 1 becomes the current pane.
    void showSplit(int idForPane1, int idForPane0, bool stacked);
    /// Drops the ids whose session is gone, then falls back to one pane when fewer than two panes
    /// hold items.
    void removeClosedItems();
    void setDirty() { m_dirty = true; }
    bool isDirty() const { return m_dirty; }

    /// Lays the panes out in `window` (device pixels, top left at 0, 0) unless neither the window
    /// nor anything else changed since the last call; true when it laid them out.
    bool setGeometry(const QRect& window, double devicePixelRatio);
    /// The item under a point: in single mode the current item whatever the point; otherwise the
    /// current item of the first pane with items that contains the point, or -1. `pane` (may be
    /// null) receives the pane index or -1.
    int paneItemAt(QPoint point, int* pane) const;

    int layoutMode() const { return m_layoutMode; }
    int currentPane() const { return m_currentPane; }
    /// The window rectangle last laid out (the null rectangle before the first layout).
    const QRect& clientRect() const { return m_outer; }
    const std::array<Pane, 2>& panes() const { return m_panes; }
    /// First edge line, body, second edge line; drawn only when the layout is split.
    const std::array<QRect, 3>& separators() const { return m_separators; }
    const std::array<QRgb, 3>& separatorColors() const { return m_separatorColors; }
    /// Separator thickness in device pixels (5 at a display scale of 1).
    static int separatorThickness();

private:
    FileSession* sessionById(int id) const;
    void normalize();
    void applyLayout();
    void place(const Pane& pane, int timeRulerPlacement);

    AppEngine* m_host;
    int m_currentPane = 0;
    int m_layoutMode = Single;
    QRect m_outer;
    bool m_dirty = false;
    std::array<QRect, 3> m_separators;
    std::array<QRgb, 3> m_separatorColors{};
    std::array<Pane, 2> m_panes;
};
