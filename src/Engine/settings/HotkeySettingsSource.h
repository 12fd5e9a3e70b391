#pragma once
// hotkeySettingsSource: the settings-schema table that the hotkey tables consult for the settings
// schemas (profiles) assigned to their profile slots. The hotkey table's writer keeps only profile
// slots whose schema the table holds, and the main window binds only those. Null until the
// application's initialisation points it at settingsSchemaTable (SchemaTables.h); not owned.
//
// Threads: main thread only.

#include "Engine/settings/SchemaManagerTraits.h"

template <class T, class CategoryPolicy, class NamePolicy>
class SchemaManager;
class SettingsSchema;
using SettingsSchemaManager = SchemaManager<SettingsSchema, IsCategorized, TranslateNames>;

extern SettingsSchemaManager* hotkeySettingsSource;
