#include "Engine/audio/AudioBackendContext.h"

#include <QSysInfo>

#include <sys/utsname.h>

#include <cstring>
#include <map>

namespace AudioBackendContext {

const std::vector<int>& rtAudioApiList()
{
    static const std::vector<int> apis{RtApiPulse, RtApiAlsa, RtApiJack};
    return apis;
}

bool isListedPortAudioHostApi(int hostApiType)
{
    return hostApiType == PaHostAlsa || hostApiType == PaHostJack;
}

QString getRtAudioApiPrefix(int rtApi)
{
    static const std::map<int, QString> prefixes{
        {RtApiCoreAudio, QString()},
        {RtApiAsio, QStringLiteral("ASIO: ")},
        {RtApiWasapi, QString()},
        {RtApiPulse, QString()},
        {RtApiAlsa, QStringLiteral("ALSA: ")},
        {RtApiJack, QStringLiteral("JACK: ")},
    };
    const auto found = prefixes.find(rtApi);
    return found == prefixes.end() ? QString() : found->second;
}

QString rtAudioApiDisplayName(int rtApi)
{
    static const char* const names[] = {"Unspecified", "Core Audio", "ALSA", "JACK", "PulseAudio",
                                        "OSS", "ASIO", "WASAPI", "DirectSound", "Dummy"};
    if (rtApi < 0 || rtApi >= static_cast<int>(std::size(names)))
        return QStringLiteral("Unknown");
    return QString::fromLatin1(names[rtApi]);
}

QString osVersionText(const QString& product, const struct utsname* system)
{
    if (!system)
        return product;
    // The fields are zero-terminated by uname, but never read past their size.
    const auto field = [](const char* text, std::size_t size) {
        return QString::fromUtf8(text, static_cast<qsizetype>(strnlen(text, size)));
    };
    const QString kernel = field(system->sysname, sizeof system->sysname) + QLatin1Char(' ') +
                           field(system->release, sizeof system->release);
    return QStringLiteral("%1 (%2)").arg(product, kernel);
}

QString osVersionText()
{
    struct utsname system {};
    const QString product = QSysInfo::prettyProductName();
    return osVersionText(product, uname(&system) == 0 ? &system : nullptr);
}

} // namespace AudioBackendContext
