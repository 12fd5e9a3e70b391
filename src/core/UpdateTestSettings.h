#pragma once
// Overrides for the update check, set from hidden command-line options for testing releases.
#include <QString>

struct UpdateTestSettings {
    bool forceUpdate = false;    // take the feed and release notes from the staging site
    QString forceUpdateURL;      // the release address to offer
    QString forceMinRequiredOS;  // a dotted minimum system version for the offered update
    QString forceMinOSDisplay;   // the minimum system name to show

    static UpdateTestSettings& instance();
};
