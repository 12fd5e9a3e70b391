#pragma once
// The program's edit delays for a run: the settings pages apply a change, and the key editor ends
// its recording, a moment after the last input. Turned off, they apply as soon as the program's
// event loop turns, so that a walk waits on the applied value instead of waiting the delays out.
// Written into the run's application settings, which the program reads when it makes a page or a
// key editor: before the start, or at the latest before the Settings sheet opens.
#include "ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ProgramWalk {

/// Sets the delays to `percent` of the program's own; false when the settings could not be written.
inline bool setEditDelays(const ProgramRun& run, int percent)
{
    QDir().mkpath(QFileInfo(run.configFile()).absolutePath());
    QSettings settings(run.configFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Tuning/EditDelayPercent"), percent);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

/// Turns the delays off unless the run already chose them (a walk that checks what happens while
/// an edit still waits keeps them with setEditDelays(run, 100)); false when that failed.
inline bool noEditDelays(const ProgramRun& run)
{
    if (QSettings(run.configFile(), QSettings::IniFormat).contains(QStringLiteral("Tuning/EditDelayPercent")))
        return true;
    return setEditDelays(run, 0);
}

} // namespace ProgramWalk
