#pragma once
// RhiPaneAccessible: the accessible node of one pane of the GPU window. Its name is the pane's
// kind (RhiChildWindow::accessibleName), its description what the pane shows
// (RhiChildWindow::accessibleFacts, see PaneFacts), its rectangle the pane's on the screen in
// logical pixels; its parent is its document's node. A pane that goes takes its node with it
// (QAccessibleObject follows the object's destruction).
//
// Threads: main thread.
#include <QAccessibleObject>

class RhiChildWindow;

class RhiPaneAccessible : public QAccessibleObject
{
public:
    explicit RhiPaneAccessible(RhiChildWindow* pane);

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Pane; }
    QAccessible::State state() const override;
    QRect rect() const override;

private:
    RhiChildWindow* pane() const;
};
