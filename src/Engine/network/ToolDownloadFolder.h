#pragma once
// The folder that holds outside tools the program downloads for itself (the web-link import's
// yt-dlp and the script runtime it needs).
//
// Threads: any (QStandardPaths is safe to ask from any thread).

#include <QString>

/// The absolute path of the application's writable data location followed by "/Downloader".
/// Neither creates nor checks the folder.
QString getToolDownloadFolder();
