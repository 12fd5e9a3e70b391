#pragma once
// OptionsSelectorWnd: the settings sheet's page list on the left: one 37-pixel row per page,
// painted by OptionsSelectorDelegate, without scroll bars, as wide as its widest title needs.
//
// Threads: GUI thread only.
#include "dialogs/options/OptionsPageEntry.h"

#include <QList>
#include <QListWidget>

class OptionsSelectorDelegate;

class OptionsSelectorWnd : public QListWidget
{
    Q_OBJECT
public:
    explicit OptionsSelectorWnd(QWidget* parent = nullptr);

    /// Adds one row per entry (appended) and sizes the list to them.
    void setPages(const QList<OptionsPageEntry>& entries);

private:
    OptionsSelectorDelegate* delegate = nullptr;
    QList<OptionsPageEntry> entries;
};
