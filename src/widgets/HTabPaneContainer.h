#pragma once
// HTabPaneContainer: the strip under the document panes that holds both panes' tab bars while the
// panes stand side by side. It asks the pane manager where the two columns and the gap between
// them lie, places the left tab bar under the left column and the right one under the right
// column, and paints the gap in the pane separator's colours so that the separator continues down
// through the strip.
//
// The tab bars belong to the owner (the document tab host); the container borrows them while side
// by side and gives them back (parentless) when it is destroyed.
//
// Units: logical pixels. Threads: GUI thread only.
#include <QWidget>

class MdiPaneManager;

class HTabPaneContainer : public QWidget
{
public:
    /// A parentless widget over the pane manager and the two tab bars (none owned).
    HTabPaneContainer(MdiPaneManager* paneManager, QWidget* leftTabBar, QWidget* rightTabBar);
    ~HTabPaneContainer() override;

    /// On: adopts both tab bars, takes the left tab bar's height as its fixed height and lays them
    /// out on the next turn of the event loop. Off: only clears the flag; the owner takes the tab
    /// bars back into its own layout.
    void setSplit(bool on);
    bool isSplit() const { return m_sideBySide; }
    /// Lays the tab bars out again while side by side; nothing otherwise.
    void relayout();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateLayout();

    MdiPaneManager* m_paneManager;
    QWidget* m_leftTabBar;
    QWidget* m_rightTabBar;
    bool m_sideBySide = false;
    double m_leftWidth = 0;
    double m_gapStart = 0;
    double m_rightWidth = 0;
};
