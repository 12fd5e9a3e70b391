#pragma once
// Options::AmplitudeChangeListener: told by the options root after the amplitude scale
// (maxAmplitude, dbFloor or dbRange) changed. Panes and amplitude scales add themselves once to the
// root's list (SkarnelOptions::addAmplitudeChangeListener) and remove themselves before they are
// destroyed (SkarnelOptions::removeAmplitudeChangeListener).
//
// Threads: main thread only.

namespace Options {

class AmplitudeChangeListener
{
public:
    /// SkarnelOptions::notifyAmplitudeScaleChanged.
    virtual void onAmplitudeScaleChanged() = 0;

protected:
    // Never deleted through this interface; the root does not own its listeners.
    ~AmplitudeChangeListener() = default;
};

} // namespace Options
