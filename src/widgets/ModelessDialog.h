#pragma once
// ModelessDialog: base of the tool windows that stay open beside the main window (export dialogs,
// settings sheet, selection, tone generator, track offset). Each one is listed in one process-wide
// list for its whole lifetime, ordered by activation: the last entry is the tool window used last
// (or, before any activation, the one made last). The main window uses the list to keep these
// windows above floating panels, to close the active one with Escape, and to close them all.
//
// Threads: GUI thread only; the list has no lock.
#include <QDialog>
#include <QList>

class ModelessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ModelessDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~ModelessDialog() override;

    /// The open modeless dialogs, oldest activation first (non-owning).
    static QList<QWidget*> openDialogs;

    /// Moves the widget to the end of the list (removing every earlier occurrence).
    static void bringToFront(QWidget* widget);
    /// Raises every listed dialog, first to last, so the most recently used one ends on top.
    static void raiseAll();

    /// Whether the dialog acts on Return itself although it has no default button, so that the
    /// main window's Return hotkey leaves the key to it.
    virtual bool takesReturn() const { return false; }

protected:
    /// A window activation moves the dialog to the end of the list and raises it.
    bool event(QEvent* event) override;
};
