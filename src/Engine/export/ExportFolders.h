#pragma once
// The export-folder fallback every export applies, and the folder and file name an export dialog
// shows for a session.
//
// Threads: main thread only (the session and the options are read).
#include <QString>

class FileSession;

/// `requested` when usable (IO::isUsableFolder), else `fallback` when usable, else the documents
/// folder. Each fallback is logged at the error level; an empty request falling back to a usable
/// `fallback` is not.
QString resolveExportFolder(const QString& requested, const QString& fallback);

/// With useRecordingFolder the folder of the session's file (or its default recording folder when
/// it has no file), else currentFolder; passed through resolveExportFolder with the default
/// recording folder as fallback, with forward slashes.
QString defaultFolderFor(FileSession* session, const QString& currentFolder, bool useRecordingFolder);

/// Without useRecordingFilename `name` (given ".<suffix>" when it has none); with it the
/// recording's name with `suffix` in place of its own.
QString fileNameForSession(FileSession* session, const QString& name, bool useRecordingFilename,
                           const QString& suffix);
