#pragma once
// The program's interface to its update check. The main window creates one updater on the first
// check (SystemToolsMac::createUpdater), keeps it, and before every check sets the feed URL again.
//
// Thread contract: main thread only.

class Updater
{
public:
    virtual ~Updater() = default;
    // The appcast feed to read, UTF-8. A text that does not form an acceptable URL leaves the
    // updater without a feed; the next check then fails and says so in the log.
    virtual void setFeedURL(const char* url) = 0;
    // Starts a check of the feed; the outcome reaches the log (and the updater's own report).
    virtual void checkForUpdates() = 0;
};
