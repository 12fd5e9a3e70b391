#pragma once
// Options::OptionsChangeListener: base of the objects that want to hear when options change.
//
// Its constructor adds the object once to the options-change list of the options root of the
// registered engine handle (AppEngine::getOptions) and its destructor removes it again (the later
// entries move down one place), so a destroyed listener is never told anything. While no handle
// with an engine is registered both do nothing and the object is never notified.
//
// Threads: main thread only.

namespace Options {

class OptionsChangeListener
{
public:
    OptionsChangeListener();
    virtual ~OptionsChangeListener();

    // Registration is tied to the object's identity.
    OptionsChangeListener(const OptionsChangeListener&) = delete;
    OptionsChangeListener& operator=(const OptionsChangeListener&) = delete;

    /// Options changed (SkarnelOptions::notifyOptionsChanged, setSyncRulersAcrossWindows).
    virtual void optionsChanged() = 0;
    /// Second notification; nothing by default.
    virtual void optionsChangedSlot3() {}
};

} // namespace Options
