#pragma once
// VideoDownloader: the machine-wide switch that allows opening media from web links. Stored as the
// integer "EnableWebLinks" in the system-scope settings made by SettingsCreator.
//
// Thread contract: any thread; the cached switch is read once per run.

namespace VideoDownloader {

// Stores the switch when the system-wide store is writable and prints "Opening weblinks was
// enabled"/"disabled" on standard output; otherwise prints "Enabling/disabling weblinks requires
// admin rights." and changes nothing.
void setWebLinksEnabled(bool enabled);
// The stored switch (default on), read from the store on the first call of the run and cached.
bool webLinksEnabled();

} // namespace VideoDownloader
