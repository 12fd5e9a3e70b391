#pragma once
// RhiDocumentAccessible: the accessible node of one document in the GPU window (its
// MultiRhiWindow). Its name is the document's name as the window title shows it, its description
// the document's facts (duration, sample rate, channels, cursor, selection, whether its analysis
// is still running, whether a take records into it; see PaneFacts), its rectangle the document's area on the screen; its children
// are its panes that show something (fillers have no name and are left out), in pane-id order.
//
// Threads: main thread.
#include <QAccessibleObject>

#include <vector>

class MultiRhiWindow;
class RhiChildWindow;

class RhiDocumentAccessible : public QAccessibleObject
{
public:
    explicit RhiDocumentAccessible(MultiRhiWindow* document);

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Document; }
    QAccessible::State state() const override;
    QRect rect() const override;

    /// The document's facts as its description reads.
    static QString facts(MultiRhiWindow* document);
    /// The panes that are children, in pane-id order.
    static std::vector<RhiChildWindow*> shownPanes(const MultiRhiWindow* document);

private:
    MultiRhiWindow* document() const;
};
