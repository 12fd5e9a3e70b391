#include "widgets/ModelessDialog.h"

#include <QEvent>

QList<QWidget*> ModelessDialog::openDialogs;

ModelessDialog::ModelessDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    if (!openDialogs.contains(this))
        openDialogs.append(this);
}

ModelessDialog::~ModelessDialog()
{
    openDialogs.removeAll(this);
}

void ModelessDialog::bringToFront(QWidget* widget)
{
    openDialogs.removeAll(widget);
    openDialogs.append(widget);
}

void ModelessDialog::raiseAll()
{
    // A copy: raising runs no user code today, but a dialog must never be skipped or visited twice
    // if the list changes meanwhile.
    const QList<QWidget*> dialogs = openDialogs;
    for (QWidget* dialog : dialogs)
        dialog->raise();
}

bool ModelessDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        bringToFront(this);
        raise();
    }
    return QDialog::event(event);
}
