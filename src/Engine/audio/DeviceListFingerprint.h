#pragma once
// DeviceListFingerprint: PortAudio's device list condensed into a short text that changes when a
// device comes or goes or changes its channel counts or name. `text` holds one line per device,
// "api:<host API name> in:<max input channels> out:<max output channels> name:<device name>",
// each cut to 255 bytes and followed by ";\n", in PortAudio's device order; `hash` is its SHA-1 in
// 40 lower-case hexadecimal digits, `sortedHash` the SHA-1 of the same lines sorted byte-wise, so a
// change of order alone can be told from a change of the devices. Devices whose host API
// PortAudio cannot describe are left out.
//
// Threads: main thread, while no device rescan runs (it initialises and terminates PortAudio;
// PortAudio counts those calls, so an initialisation held elsewhere stays).

#include <string>
#include <vector>

class DeviceListFingerprint
{
public:
    /// One device as the fingerprint sees it.
    struct Device
    {
        std::string hostApiName;
        int maxInputChannels = 0;
        int maxOutputChannels = 0;
        std::string name;
    };

    /// Initialises PortAudio, fingerprints its list, terminates PortAudio.
    DeviceListFingerprint();
    /// The fingerprint of a given list (in that order), without PortAudio.
    explicit DeviceListFingerprint(const std::vector<Device>& devices);

    /// Takes the fingerprint of PortAudio's list again.
    void update();
    /// Replaces the three fields with the fingerprint of `devices`.
    void compute(const std::vector<Device>& devices);
    /// One device's line, without the ";\n" (at most 255 bytes).
    static std::string formatLine(const Device& device);

    std::string hash;
    std::string sortedHash;
    std::string text;
};
