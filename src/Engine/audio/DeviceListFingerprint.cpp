#include "Engine/audio/DeviceListFingerprint.h"

#include "core/Sha1Digest.h"

#include <portaudio.h>

#include <algorithm>
#include <cstdio>

namespace DeviceListFingerprintDetail {

std::vector<DeviceListFingerprint::Device> portAudioDevices()
{
    std::vector<DeviceListFingerprint::Device> devices;
    const PaDeviceIndex count = Pa_GetDeviceCount(); // negative when the initialisation failed
    for (PaDeviceIndex index = 0; index < count; ++index) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
        if (!info)
            continue;
        const PaHostApiInfo* host = Pa_GetHostApiInfo(info->hostApi);
        if (!host)
            continue;
        devices.push_back({host->name ? host->name : "", info->maxInputChannels, info->maxOutputChannels,
                           info->name ? info->name : ""});
    }
    return devices;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += ";\n";
    }
    return text;
}

} // namespace DeviceListFingerprintDetail

DeviceListFingerprint::DeviceListFingerprint()
{
    update();
}

DeviceListFingerprint::DeviceListFingerprint(const std::vector<Device>& devices)
{
    compute(devices);
}

void DeviceListFingerprint::update()
{
    const PaError initialised = Pa_Initialize();
    compute(DeviceListFingerprintDetail::portAudioDevices());
    if (initialised == paNoError)
        Pa_Terminate();
}

void DeviceListFingerprint::compute(const std::vector<Device>& devices)
{
    std::vector<std::string> lines;
    lines.reserve(devices.size());
    for (const Device& device : devices)
        lines.push_back(formatLine(device));
    text = DeviceListFingerprintDetail::joinLines(lines);
    // std::string compares byte-wise as unsigned characters; a prefix sorts first.
    std::sort(lines.begin(), lines.end());
    hash = sha1Hex(text);
    sortedHash = sha1Hex(DeviceListFingerprintDetail::joinLines(lines));
}

std::string DeviceListFingerprint::formatLine(const Device& device)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "api:%s in:%i out:%i name:%s", device.hostApiName.c_str(),
                  device.maxInputChannels, device.maxOutputChannels, device.name.c_str());
    return buffer;
}
