#pragma once
// The optional attachments of a support request: a screenshot of the main window (with the GPU
// window's picture painted in, which a widget grab leaves out), an excerpt of the current
// recording's visible range (at most 10 s, FLAC 16-bit) and the current project's project.xml.
//
// Screenshot and excerpt are written into `folder` (the caller's private temporary folder) under
// "tervane_screenshot_<ms>.jpg" and "tervane_audio_<ms>.flac", <ms> the time in milliseconds since
// the epoch. Each returns the path made, or an empty text when there is nothing to attach.
//
// Threads: main thread only. The excerpt reads the store under its recursive lock.
#include <QString>

class FileSession;
class QWidget;

namespace SupportRequestAttachments {

/// JPEG (quality 65) of `mainWindow` with the GPU window's image at its place; empty without a
/// window or when the grab or the save fails.
QString makeScreenshot(QWidget* mainWindow, const QString& folder);
/// The visible frames of the session's primary track from the frequency views' first visible
/// column on, at most 10 s; empty without a session, a readable store, or visible frames inside the
/// recording, and when the file cannot be written whole (a partial file is removed).
QString makeAudioExcerpt(FileSession* session, const QString& folder);
/// "<project folder>/project.xml" of the session when it is a project and the file exists.
QString projectFile(FileSession* session);

} // namespace SupportRequestAttachments
