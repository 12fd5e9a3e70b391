#pragma once
// The process-wide QNetworkAccessManager shared by every network request of the program.
//
// Threads: main thread only (a QNetworkAccessManager belongs to the thread that created it).

class QNetworkAccessManager;

/// The shared manager, created on first use (without a parent).
QNetworkAccessManager* networkAccessManager();

/// Deletes the shared manager and clears the pointer; the next networkAccessManager() creates a
/// new one. Does nothing when none exists. Called at application exit.
void releaseNetworkAccessManager();
