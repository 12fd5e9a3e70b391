#pragma once
// SettingsCreator: the factory of the QSettings objects through which machine-wide and user
// settings outside the XML profile are read and written (for example the web-link switch).
//
// The organisation and application names are fixed ("Tervane Software", "Lumarel"), so the files
// do not depend on what the QCoreApplication was told. On Linux the system scope is the system
// configuration folder (QSettings::setPath can move it, as the tests do) and the user scope is
// $XDG_CONFIG_HOME.
//
// One process-wide creator is used through instance(); a different one (a test fake, a packaged
// build with other rules) can be installed with install(). The caller of each create operation
// owns and deletes the returned object.
//
// Threads: create and install on the main thread; the QSettings objects follow Qt's rules.

class QSettings;

class SettingsCreator
{
public:
    static constexpr const char* organizationName = "Tervane Software";
    static constexpr const char* applicationName = "Lumarel";

    virtual ~SettingsCreator() {}

    /// A new QSettings in native format and system scope. Caller owns it.
    virtual QSettings* createSystemSettings();
    /// A new QSettings in native format and user scope. Caller owns it.
    virtual QSettings* createUserSettings();
    /// Whether the settings can be written (QSettings::isWritable); false for null.
    virtual bool isWritable(QSettings* settings);

    /// The installed creator, or a default SettingsCreator when none is installed.
    static SettingsCreator& instance();
    /// Installs a creator (not owned; null returns to the default). Returns the previous one
    /// (null when the default was in use).
    static SettingsCreator* install(SettingsCreator* creator);
};
