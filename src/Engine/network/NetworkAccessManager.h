#pragma once
// The process-wide QNetworkAccessManager shared by the network requests of the main thread.
//
// Threads: main thread only (a QNetworkAccessManager belongs to the thread that created it).
// Requests from other threads use a manager of their own thread (WebRequest::networkAccessManager).

class QNetworkAccessManager;

/// The shared manager, created on first use (without a parent). A routine registered with the
/// application object deletes it when the application object goes, if it is still there.
QNetworkAccessManager* sharedNetworkAccessManager();

/// Deletes the shared manager and clears the pointer; the next sharedNetworkAccessManager()
/// creates a new one. Does nothing when none exists. Called by the application's exit hook.
void releaseSharedNetworkAccessManager();
