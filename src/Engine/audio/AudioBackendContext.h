#pragma once
// Fixed tables and system texts of the audio back ends: the RtAudio APIs the device layer walks
// and the prefixes put before their device names, and the text naming the running system.
//
// RtAudio API numbers are the device layer's (see DeviceInfoRtAudio.h): on Linux the enumeration
// walks PulseAudio (4), ALSA (2) and JACK (3), in this order.
//
// Threads: any; the tables are constant after static initialisation.

#include <QString>

#include <vector>

struct utsname;

namespace AudioBackendContext {

/// RtAudio API numbers.
enum RtApi : int {
    RtApiUnspecified = 0,
    RtApiCoreAudio = 1,
    RtApiAlsa = 2,
    RtApiJack = 3,
    RtApiPulse = 4,
    RtApiOss = 5,
    RtApiAsio = 6,
    RtApiWasapi = 7,
    RtApiDirectSound = 8,
    RtApiDummy = 9,
};

/// PortAudio host-API type ids the device layer lists (ALSA 8, JACK 12).
enum PortAudioHostApi : int {
    PaHostAlsa = 8,
    PaHostJack = 12,
};

/// The RtAudio APIs that enumeration and the device listing walk, in order: 4, 2, 3.
const std::vector<int>& rtAudioApiList();
/// Whether the PortAudio host-API type is one the device layer lists (ALSA or JACK).
bool isListedPortAudioHostApi(int hostApiType);
/// The text put in front of the device names of an RtAudio API: "ASIO: " for 6, "ALSA: " for 2,
/// "JACK: " for 3, empty for 1, 4, 7 and every API without an entry.
QString getRtAudioApiPrefix(int rtApi);
/// Display name of an RtAudio API ("PulseAudio", "ALSA", "JACK", "Core Audio", ...; "Unknown"
/// for numbers outside 0 to 9).
QString rtAudioApiDisplayName(int rtApi);

/// The running system: "<product> (<kernel name> <kernel release>)" with the product from
/// QSysInfo::prettyProductName and the kernel from uname(2), e.g. "Debian GNU/Linux 12 (bookworm)
/// (Linux 6.1.0-18-amd64)"; only "<product>" when uname fails. Stored as "os_version" by the
/// system-information report.
QString osVersionText();
/// The same text from a given product name and uname result (null: uname failed).
QString osVersionText(const QString& product, const struct utsname* system);

} // namespace AudioBackendContext
