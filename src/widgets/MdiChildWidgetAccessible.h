#pragma once
// MdiChildWidgetAccessible: the accessible node of the widget that holds the GPU window's place in
// the main window (MdiChildWidget). It is named "Document panes"; its children are the documents
// the GPU window shows (RhiAccessibility gives them and their panes their nodes), and its
// description says how far the GPU window's drawing is ("frames: <n>; drawing: current|pending",
// see PaneFacts; pending also while the GPU window has yet to follow a resize of the placeholder).
//
// Threads: main thread.
#include <QAccessibleWidget>

#include <vector>

class MdiChildWidget;
class MultiRhiWindow;
class RhiMdiParentWindow;

class MdiChildWidgetAccessible : public QAccessibleWidget
{
public:
    explicit MdiChildWidgetAccessible(MdiChildWidget* widget);

    /// Adds the factory to Qt's (once per process).
    static void installFactory();
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;

    /// The description of a GPU window's drawing state; a resize of the placeholder that the GPU
    /// window has yet to follow counts as drawing pending.
    static QString drawingFacts(const RhiMdiParentWindow& gpuWindow, bool resizePending);

private:
    RhiMdiParentWindow* gpuWindow() const;
    std::vector<MultiRhiWindow*> documents() const;
};
