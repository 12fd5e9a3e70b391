#pragma once
// Whether a graphics device is lost, with a seam through which tests inject a loss.
//
// A software rasteriser never loses its device, so the recovery paths (the viewport's recovery
// pump, the roll-back of a drawable whose device vanished during initialize) cannot be reached
// with a real device. Every question "is this device lost?" in the GPU layer goes through
// rhiIsDeviceLost, and a test installs a probe that answers instead of QRhi::isDeviceLost.
//
// Threads: rhiIsDeviceLost is called on the render thread and, in tests, on the main thread; the
// probe is installed and removed on the main thread. The probe itself must be thread-safe.
#include <functional>

class QRhi;

/// True for a null device; otherwise the installed probe's answer, or QRhi::isDeviceLost.
bool rhiIsDeviceLost(QRhi* rhi);

class RhiDeviceLossSeam
{
public:
    /// Answers rhiIsDeviceLost for every device (null devices included) until removed.
    using Probe = std::function<bool(QRhi*)>;
    static void install(Probe probe);
    static void remove();
    /// Whether a probe is installed.
    static bool isInstalled();

    /// Installs a probe for the lifetime of the object (tests).
    class Scope
    {
    public:
        explicit Scope(Probe probe) { RhiDeviceLossSeam::install(std::move(probe)); }
        ~Scope() { RhiDeviceLossSeam::remove(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};
