#pragma once
// EditDelays: the delays after which an edit in the settings takes effect (a settings page applies
// its controls a moment after the last change, the key editor ends its recording a moment after
// the last key) come from here. They stand as the controls give them unless the hidden tuning value
// "Tuning/EditDelayPercent" of the application settings scales them: 100 (also when it is missing
// or unreadable) keeps them, 0 makes every such edit take effect once the event loop turns. Tests
// that drive the program set 0 so that they wait on the applied value rather than on the clock.
//
// Threads: any (the application settings are read afresh on each call).
class EditDelays
{
public:
    /// `ms` scaled by the tuning value, never below 0.
    static int scaled(int ms);
    /// The tuning value in percent (100 when it is missing, unreadable or negative).
    static int percent();
};
