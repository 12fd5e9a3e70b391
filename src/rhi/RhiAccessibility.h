#pragma once
// RhiAccessibility: the GPU window's panes in the program's accessibility tree, for screen
// readers and for whatever else reads that tree. The panes are no widgets, so Qt knows nothing of
// them: the factory below gives each document window (MultiRhiWindow) and each pane
// (RhiChildWindow) an interface of its own. The documents hang below the widget that holds the GPU
// window's place in the main window (the "panes parent", registered by that widget), which lists
// the documents the GPU window shows.
//
// Qt builds these interfaces only while accessibility is active (a screen reader is on, or
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set); otherwise none of this runs.
//
// Threads: main thread.
#include <QString>

class MultiRhiWindow;
class QAccessibleInterface;
class QObject;

namespace RhiAccessibility {

/// Adds the factory of the document and pane interfaces to Qt's (once per process).
void installFactory();
/// The factory: an interface for a MultiRhiWindow or an RhiChildWindow, else null.
QAccessibleInterface* factory(const QString& className, QObject* object);

/// The object whose interface is the documents' parent (not owned; null clears it).
void setPanesParent(QObject* parent);
QObject* panesParent();

/// The panes of a document were laid out anew (made, placed, deleted): tells accessibility
/// clients to read its children again. Nothing while accessibility is off.
void notifyPanesChanged(MultiRhiWindow* document);

} // namespace RhiAccessibility
