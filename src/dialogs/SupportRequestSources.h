#pragma once
// SupportRequestSources: what the support-request form takes from the application object -- the
// user settings file, the log file and the main window (for the screenshot). The application
// object implements it and installs itself while it exists; without it the form has no paths and
// no screenshot.
//
// Threads: main thread only.
#include <QString>

class QWidget;

class SupportRequestSources
{
public:
    virtual ~SupportRequestSources() = default;

    /// The XML profile file the user settings are saved to; empty when none this session.
    virtual QString userSettingsFilePath() const = 0;
    /// The process-wide log file.
    virtual QString logFilePath() const = 0;
    /// The main window, or null when there is none (yet).
    virtual QWidget* mainWindowWidget() const = 0;

    static SupportRequestSources* instance();
    static void setInstance(SupportRequestSources* sources);
};
