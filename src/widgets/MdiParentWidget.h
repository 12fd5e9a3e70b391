#pragma once
// MdiParentWidget: the document tab host. A placeholder for the GPU window (MdiChildWidget) plus
// one tab bar per pane of the pane manager, arranged for the layout mode: in single mode one tab
// bar under the panes, stacked one above and one below, side by side both in a strip under their
// columns (HTabPaneContainer). Clicking a tab activates its document, its close button asks for
// the document to close, dragging reorders the tabs of a bar, and dropping a tab on the other
// pane's tab bar or pane moves the document there (the last tab of a pane merges the panes).
//
// While it lives it is the pane manager's tab interface; the manager reads the tabs back from it
// after a reorder or a move. Every tab carries its document's session id as its data.
//
// Threads: GUI thread only.
#include "Engine/session/MdiPaneManager.h"
#include "widgets/HTabPaneContainer.h"
#include "widgets/MdiChildWidget.h"
#include "widgets/MyTabBar.h"

#include <QVBoxLayout>
#include <QWidget>

#include <array>

namespace Options {
class WindowLayout;
}

class MdiParentWidget : public QWidget, public MdiPaneManager::TabUI
{
    Q_OBJECT

public:
    /// Neither the pane manager nor the window layout is owned; `windowLayout` (may be null)
    /// receives the layout mode the user chooses. The placeholder's container is `parent`.
    MdiParentWidget(MdiPaneManager* paneManager, Options::WindowLayout* windowLayout, QWidget* parent);
    ~MdiParentWidget() override;

    /// Refills both tab bars from the pane manager and arranges them for its layout mode. Without
    /// force, nothing happens while a tab click is being reported.
    void refreshTabs(bool force);
    void setSingle() { setLayoutMode(MdiPaneManager::Single); }
    void setStacked() { setLayoutMode(MdiPaneManager::Stacked); }
    void setSideBySide() { setLayoutMode(MdiPaneManager::SideBySide); }
    /// Stores the mode in the window layout and switches the pane manager to it.
    void setLayoutMode(int mode);
    /// Hides both tab bars (full screen), or shows them again as the layout needs them.
    void setTabBarsHidden(bool hide);
    /// The GPU window resized: the side-by-side strip follows the new columns.
    void onWindowResized();
    void rebuildPanes();
    void updateTabBars();
    /// Takes the placeholder, the tab bars and the strip out of the layout.
    void detachAll();
    /// 0 or 1 for the tab bar under a global point, -1 for none.
    int tabBarAt(QPoint globalPos) const;
    /// Moves the current document of the current pane to the other pane.
    void moveCurrentItemToOtherPane();
    void finishDrag();
    void cancelDrag();

    int tabCount(int pane) override;
    int tabId(int pane, int tabIndex) override;

    MdiChildWidget* child() { return &m_child; }
    MyTabBar* tabBar(int pane) { return m_tabBars[pane == 1 ? 1 : 0]; }
    HTabPaneContainer* tabStrip() { return &m_tabStrip; }

signals:
    /// The user clicked the tab of that document.
    void activateFileSession(int id);
    /// The user clicked the close button of that document's tab.
    void requestFileSessionClose(int id);
    /// The tab order, the pane of a tab or the layout mode changed.
    void tabOrderChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTabClicked(int index);
    void onTabCloseRequested(int index);
    void onTabMoved(int from, int to);
    void onTabContextMenu(const QPoint& pos);
    /// Selects the tab in the pane manager; the sending tab bar, or null for another sender or a
    /// negative index.
    MyTabBar* selectTabFromSender(int index);
    int paneOfTabBar(const QObject* tabBar) const;
    /// Tab bar 0, and tab bar 1 when `second`, visible unless the tab bars are hidden.
    void showTabBars(bool second);
    void arrangeSingle();
    void arrangeStacked();
    void arrangeSideBySide();
    bool dropTarget(QObject* watched, QPoint globalPos, int& pane) const;
    bool paneAt(QPoint globalPos, int& pane) const;
    void moveDraggedItem();
    void filterMouse(QObject* watched, QEvent* event);

    int m_dragItemId = -1;
    QTabBar* m_dragSource = nullptr;
    bool m_inTabClick = false;
    bool m_tabBarsHidden = false;
    Options::WindowLayout* m_windowLayout;
    MdiPaneManager* m_paneManager;
    MyTabBar m_tabBar0;
    MyTabBar m_tabBar1;
    std::array<MyTabBar*, 2> m_tabBars;
    MdiChildWidget m_child;
    QVBoxLayout m_layout;
    // Last: destroyed first, so that it hands the tab bars back before they go.
    HTabPaneContainer m_tabStrip;
};
