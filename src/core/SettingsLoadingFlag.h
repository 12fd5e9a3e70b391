#pragma once
// The process-wide settings-loading flag.
//
// Set while stored settings are read over the current values (the user's settings file over the
// built-in defaults, imported schema items). While it is set:
//   - XML readers leave a value unchanged when its attribute is absent,
//   - content names stay untranslated (StringTable::translateContentName returns them as stored),
//   - the schema tables skip built-in entries.
//
// Default: clear at process start.
// Threads: set and cleared on the main thread around a settings read; reading it from another
// thread is safe (the flag is atomic) but only meaningful on the main thread.

/// True while stored settings are being read over the current values.
bool isSettingsLoading();

/// Sets or clears the flag. Prefer SettingsLoadingScope, which restores the previous value.
void setSettingsLoading(bool loading);

/// Sets the flag for its lifetime and restores the previous value when it ends, also when an
/// exception leaves the scope. Scopes nest: an inner scope leaves the flag set for the outer one.
class SettingsLoadingScope
{
public:
    explicit SettingsLoadingScope(bool loading = true);
    ~SettingsLoadingScope();

    SettingsLoadingScope(const SettingsLoadingScope&) = delete;
    SettingsLoadingScope& operator=(const SettingsLoadingScope&) = delete;

private:
    bool m_previous;
};
