#pragma once
// JsRuntime: where the script runtime (deno) that yt-dlp needs is kept. The web-link import lets
// its sandboxed download process read below this folder.
//
// Threads: any.

#include <QString>

namespace JsRuntime {
/// The tool-download folder (getToolDownloadFolder), unchanged; creates and checks nothing.
QString getFolder();
} // namespace JsRuntime
