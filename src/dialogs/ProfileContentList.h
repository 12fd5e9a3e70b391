#pragma once
// The list of content kinds in the profile dialogs: one checkable row per kind of settings a
// settings profile can store, showing the kind's name and, after ": ", the text that describes
// what the profile holds of it. Each row carries its kind in Qt::UserRole.
//
// Threads: GUI thread only.
#include <cstdint>

class QListWidget;
class SettingsSchema;

/// Appends the row of content kind `type`, checked when `profile` includes the kind (unchecked
/// without a profile). The list's signals are blocked meanwhile.
void addProfileContentRow(QListWidget* list, int type, const SettingsSchema* profile);

/// The mask of the kinds whose rows are checked.
std::int64_t checkedProfileContentMask(const QListWidget* list);
