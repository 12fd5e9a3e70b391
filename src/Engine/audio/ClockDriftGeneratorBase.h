#pragma once
// ClockDriftGeneratorBase: the clock-drift test generator (a video and click track whose clocks
// can be compared). Generators are made through the process-wide creator slot (CreatorSlots.h);
// this system installs no creator, so none is ever made.

#include <string>

class QString;
class WaveViewLoadListener;
struct ClockDriftSettings;

class ClockDriftGeneratorBase
{
public:
    virtual ~ClockDriftGeneratorBase() = default;

    /// Renders the clip of `settings` to files starting with `outputBasePath`, reporting progress
    /// to `listener` (may be null; it may cancel); true on success. False here.
    virtual bool generate(const QString& outputBasePath, const ClockDriftSettings& settings,
                          WaveViewLoadListener* listener)
    {
        (void)outputBasePath;
        (void)settings;
        (void)listener;
        return false;
    }

    /// Factory installed at most once; lives until process exit.
    class Creator
    {
    public:
        virtual ~Creator() = default;
        /// A new generator owned by the caller, or null. Output folder, duration in hours, frame
        /// height in pixels, frame rate in Hz, codec (0 H.264, 1 H.265).
        virtual ClockDriftGeneratorBase* create(const std::string& folder, double durationHours,
                                                int height, double frameRate, int codec) = 0;
    };
};
