#pragma once
// SettingsFileCheck: whether the file behind the program's QSettings (the user scope's
// "<organisation>/Lumarel.conf") can be read at all. QSettings reads the whole file on the main
// thread when the first object is made, without a bound: a named pipe there holds the start for
// good (no window, no log), and a file of many megabytes (one huge value, a million keys) takes
// half a minute to read at every start and as long again to write at every exit.
//
// Checked once, before the first QSettings is made: an entry that is not a regular file (a pipe,
// a folder, a device, a link to one of these) or is larger than maxBytes is moved aside in its
// folder under a dated name, "<name>.unreadable-2026-12-13-153000" (as the user settings file is),
// and the run starts with the defaults. When it cannot be moved, every QSettings of the user scope
// is pointed at a private, empty folder (0700, it goes with this object): the run works on the
// defaults and the file stays as it was.
//
// Threads: main thread, before the first QSettings.
#include <QDateTime>
#include <QString>

#include <memory>

class QTemporaryDir;

class SettingsFileCheck
{
public:
    /// Far above what the program stores there (window places, recent files, dialog choices).
    static constexpr qint64 maxBytes = qint64(1) << 20;

    /// Checks `path` (empty: the file the default QSettings of the user scope reads, with the
    /// organisation and application names set); `now` names a moved-aside copy.
    explicit SettingsFileCheck(const QString& path = QString(), const QDateTime& now = QDateTime::currentDateTime());
    ~SettingsFileCheck();
    SettingsFileCheck(const SettingsFileCheck&) = delete;
    SettingsFileCheck& operator=(const SettingsFileCheck&) = delete;

    /// The file the default QSettings of the user scope reads on this system, found without
    /// making a QSettings (which would read it).
    static QString defaultPath();

    /// The checked path.
    const QString& path() const { return checked; }
    /// Where the unusable file was moved; empty when it was not moved.
    const QString& keptPath() const { return kept; }
    /// What the user is told (the file, why it was not read, what happened to it); empty when the
    /// file was usable or missing.
    const QString& warning() const { return why; }

private:
    QString checked;
    QString kept;
    QString why;
    std::unique_ptr<QTemporaryDir> privateFolder;
};
