#pragma once
// MdiPaneManager: the layout of the GPU window's document area into one pane or two (stacked, or
// side by side). Each pane keeps an ordered list of documents (their session ids), its tabs, and a
// current one; from the window size the manager computes the panes' rectangles, places every
// session of a pane there (FileSessionHandle::setUICursorState with the pane rectangle, the visible
// flag and the time-ruler placement), and yields the three rectangles and colours of the separator
// between two panes. It also keeps the display order of the sessions and saves and restores the
// arrangement in the window-layout settings.
//
// One per process, owned by the engine (AppEngine::getPaneLayout). Sessions are looked up through
// the host (the engine's session registry) each time; the manager owns none.
//
// Units: device pixels of the GPU window, inclusive corners (the empty rectangle is 0, 0, -1, -1),
// unless a member says logical pixels.
// Threads: GUI thread, except setGeometry and the separator reads that follow it, which the GPU
// window runs on the render thread during its frame synchronisation while the GUI thread is blocked
// and the engine's mutex is held. No lock of its own.
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QStringList>

#include <array>
#include <vector>

class FileSession;
class FileSessionManagerBase;
namespace Options {
class WindowLayout;
}

class MdiPaneManager
{
public:
    enum LayoutMode
    {
        Single = 0,
        Stacked = 1,    ///< pane 1 above pane 0
        SideBySide = 2, ///< pane 0 left, pane 1 right
    };

    /// What a tab host shows: one tab bar per pane; the manager reads the tabs back after the user
    /// reordered or moved them (rebuild).
    class TabUI
    {
    public:
        /// Tabs of that pane's tab bar; 0 for a pane other than 0 or 1.
        virtual int tabCount(int pane) = 0;
        /// The item id stored with that tab; -1 for a pane other than 0 or 1.
        virtual int tabId(int pane, int tabIndex) = 0;

    protected:
        ~TabUI() = default;
    };

    struct Pane
    {
        QRect rect;
        /// Position of the current item in `items`; 0 for an empty pane.
        int currentIndex = 0;
        std::vector<int> items;

        void clear();
        /// Appends the id unless present; the current index becomes its position.
        void addItem(int id);
        /// Every occurrence; the current index is not changed.
        void removeItem(int id);
        int indexOf(int id) const;
        /// The id at the current index, or -1 for an empty pane.
        int currentItem() const;
        /// index when it is a position of `items`, else 0.
        void setCurrentIndex(int index);
        /// Erases the current item; a current index above 0 moves one back (within the items).
        void removeCurrent();
        /// Keeps only the ids whose session the host still has.
        void removeClosedItems(FileSessionManagerBase* host);
        /// Stores the rectangle and places every item's session there, visible only for the
        /// current one. timeRulerPlacement: 0 as the settings say, 1 on top, 2 at the bottom.
        void setGeometry(FileSessionManagerBase* host, const QRect& rect, int timeRulerPlacement);
    };

    /// `host` looks sessions up by id (may be null: no session is ever found).
    explicit MdiPaneManager(FileSessionManagerBase* host);

    FileSessionManagerBase* host() const { return m_host; }
    /// The tab host's interface, or null (then rebuild does nothing and tabFileTexts is empty).
    void setTabUI(TabUI* tabs) { m_tabs = tabs; }
    TabUI* tabUI() const { return m_tabs; }
    /// Re-reads the separator colours from the application palette (Dark, Window, Dark).
    void updateSeparatorColors();

    // ---- items and panes ----
    /// Adds the id to the current pane as its current item.
    void addItem(int id);
    /// Makes the first pane holding the id current with the id as its current item; false when no
    /// pane holds it.
    bool activateItem(int id);
    /// Selects a tab: false for a pane outside 0..1 or when nothing changes.
    bool setCurrentTab(int pane, int index);
    /// The first occurrence of the id in pane order; false (outputs untouched) when absent.
    bool findItem(int id, int& pane, int& index) const;
    /// The first pane holding the id, or -1.
    int paneOfItem(int id) const;
    void setDirty() { m_dirty = true; }
    bool isDirty() const { return m_dirty; }
    /// Drops the ids whose session is gone, then falls back to one pane when fewer than two panes
    /// hold items.
    void removeClosedItems();
    /// The one-pane fallback and the session order, without removing anything.
    void normalize();
    /// One pane with every open session in creation order, the current session selected.
    void resetFromSessions();
    /// Re-reads both panes from the tab interface.
    void rebuild();
    /// Splits (from single) or merges (to single); true whenever the requested mode differed,
    /// even when the one-pane fallback ends in single mode again.
    bool setLayoutMode(int mode);
    /// Pane 1 = {idForPane1}, pane 0 = {idForPane0} added as each pane's current item, in stacked
    /// or side-by-side mode; pane 1 becomes the current pane.
    void showSplit(int idForPane1, int idForPane0, bool stacked);

    // ---- settings ----
    /// Which split shares one scale: side by side when the frequency axis of the shown analyzer
    /// is vertical, stacked otherwise.
    void updateScaleSharing(const Options::WindowLayout& layout, bool showsSpectrogram);
    void saveState(Options::WindowLayout& layout) const;
    /// Rebuilds the panes from the open sessions and applies the saved split. A saved state that
    /// does not fit the sessions now open (mode, split index, active indices out of range) is
    /// ignored as a whole: the panes stay in the single-pane default.
    void restoreState(const Options::WindowLayout& layout, bool showsSpectrogram);

    // ---- geometry (render thread during frame synchronisation) ----
    /// Lays the panes out in `window` (device pixels, top left at 0, 0) unless neither the window
    /// nor anything else changed since the last call; true when it laid them out.
    bool setGeometry(const QRect& window, double devicePixelRatio);
    /// Side by side only: the columns of a strip `logicalWidth` wide, in logical pixels (left
    /// column width, right column x, right column width). False in the other modes.
    bool columnGeometry(int logicalWidth, double& leftWidth, double& rightX, double& rightWidth,
                        double devicePixelRatio);
    /// The item under a point: in single mode the current item whatever the point; otherwise the
    /// current item of the first pane with items that contains the point, or -1. `pane` (may be
    /// null) receives the pane index or -1.
    int paneItemAt(QPoint point, int* pane) const;
    /// Makes the other pane with items under the point current (not marked dirty); false when
    /// the point is in the current pane, in single mode, or over no such pane.
    bool focusPaneAt(QPoint point);

    // ---- navigation and lists ----
    /// Asks the host to activate the next (previous) item, across panes in split modes.
    void activateNextItem();
    void activatePreviousItem();
    /// The file texts of the tab host's tabs, pane 0 first; empty without a tab interface.
    QStringList tabFileTexts() const;
    /// Appends the sessions of the ids (those still open) to the session order.
    void appendSessions(const std::vector<int>& ids);
    /// The sessions of all panes in display order (top to bottom, left to right).
    const std::vector<FileSession*>& sessionOrder() const { return m_sessionOrder; }

    int layoutMode() const { return m_layoutMode; }
    int currentPane() const { return m_currentPane; }
    /// The window rectangle last laid out (the null rectangle before the first layout).
    const QRect& clientRect() const { return m_outer; }
    const std::array<Pane, 2>& panes() const { return m_panes; }
    /// First edge line, body, second edge line; drawn only when the layout is split.
    const std::array<QRect, 3>& separators() const { return m_separators; }
    const std::array<QRgb, 3>& separatorColors() const { return m_separatorColors; }
    bool sharesScaleSideBySide() const { return m_shareScaleSideBySide; }
    bool sharesScaleStacked() const { return m_shareScaleStacked; }
    /// Separator thickness in device pixels: 5 at a display scale of 1, 10 at 2.
    static int separatorThickness();

private:
    FileSession* sessionById(int id) const;
    void normalizePanes();
    void rebuildSessionOrder();
    void splitCurrentItem();
    void mergePanes();
    /// The extent of the scale that a split's panes share (device pixels); 0 when not shared.
    int sharedScaleExtent(int mode) const;
    void computeColumns(int width, double devicePixelRatio);
    void applyLayout();
    void activateNeighbour(bool next);

    FileSessionManagerBase* m_host;
    TabUI* m_tabs = nullptr;
    int m_currentPane = 0;
    int m_layoutMode = Single;
    QRect m_outer;
    bool m_dirty = false;
    std::array<QRect, 3> m_separators;
    std::array<QRgb, 3> m_separatorColors{};
    bool m_shareScaleSideBySide = true;
    bool m_shareScaleStacked = true;
    int m_columnCacheWidth = 0;
    double m_columnCacheRatio = 1.0;
    /// Left column width, right column x, right column width (device pixels).
    std::array<int, 3> m_columns{};
    std::array<Pane, 2> m_panes;
    std::vector<FileSession*> m_sessionOrder;
};
