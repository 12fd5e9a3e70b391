#pragma once
// VideoDownloader, download half: one web link into a target file chosen by the user. yt-dlp runs
// in the sandbox in the target's folder; its progress lines become percentages for the listener,
// which can cancel; the written file (or the video and audio files of a two-format selector) is
// found afterwards; failures get the ErrorClass of VideoDownloaderInfo.h. downloadWithRetries
// wraps it: up to three attempts while the server refuses, and retries with browser cookies when
// the site asks for a sign-in (or refused every anonymous attempt).
//
// Cancel removes only the files this run created or changed; an older file with the same stem
// stays. Cookie files live in a private temporary folder and are removed after every run.
//
// Threads: the caller's (normally the GUI thread); the polling loop and the waits between attempts
// process the thread's events, so a progress dialog on it stays responsive.
#include <QString>

class WaveViewLoadListener;

namespace VideoDownloader {

/// One yt-dlp run; `cookieFile` may be empty. On success `videoPath` names the file (the video
/// file when two were written) and `audioPath` the separate audio file or nothing.
bool download(const QString& url, const QString& targetPath, const QString& formatSelector, const QString& cookieFile,
              WaveViewLoadListener* listener, QString* videoPath, QString* audioPath, int* errorClass);
/// download with the attempts and cookie retries described above; `flags` are RequestFlag bits.
bool downloadWithRetries(const QString& url, const QString& targetPath, const QString& formatSelector,
                         WaveViewLoadListener* listener, QString* videoPath, QString* audioPath, int* errorClass,
                         int flags);
/// Appends the meaningful lines of an output chunk (progress lines of standard output dropped),
/// keeping only the last 65536 characters.
void collectOutput(QString& collected, const QString& chunk, bool standardOutput);
/// Removes the target's partial files (".part", ".ytdl") so that a retry starts afresh.
void discardPartialFiles(const QString& targetPath);

/// The pause before attempt n + 1 is n times this (2000 ms); tests shorten it.
int retryWaitUnitMs();
void setRetryWaitUnitMs(int milliseconds);

} // namespace VideoDownloader
