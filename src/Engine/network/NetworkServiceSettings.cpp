#include "Engine/network/NetworkServiceSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QUrl>

namespace NetworkServiceSettings_detail {

QString text(const char* key, const char* fallback)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("NetworkServices"));
    return settings.value(QLatin1String(key), QString::fromLatin1(fallback)).toString();
}

} // namespace NetworkServiceSettings_detail

namespace NetworkServiceSettings {

using NetworkServiceSettings_detail::text;

QString gitHubApi()
{
    QString base = text("GitHubApi", "https://api.github.com");
    while (base.endsWith('/'))
        base.chop(1);
    return base;
}

QString toolService()
{
    return text("ToolService", "https://api.lumarel.example/tools/github-info-api.php");
}

QString toolServiceToken()
{
    return text("ToolServiceToken", "t7Qm2RxV9cLp4WzK8nHs3JdF6bYg1TeA5uNi0oXqCvMkEwPrZlS");
}

QString versionService()
{
    return text("VersionService", "https://www.lumarel.example/version/lumarel-linux.xml");
}

QString webSite()
{
    return text("WebSite", "https://www.lumarel.example/");
}

QString supportPage()
{
    return text("SupportPage", "");
}

QString supportService()
{
    return text("SupportService", "https://api.lumarel.example/sendsupportrequest2.php");
}

QString supportRequestKey()
{
    return text("SupportRequestKey", "k4v9q2m7x1c8r5t3w6z0p2h7n4b9d1f6g3j8s5l0ya");
}

QString supportMail()
{
    return text("SupportMail", "support@lumarel.example");
}

QString sampleBaseUrl()
{
    // The sample media are installed with the program (<prefix>/share/lumarel/samples), so the
    // library works offline.
    const QString installed =
        QUrl::fromLocalFile(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/lumarel/samples") + "/")
            .toString();
    return text("SampleBaseUrl", installed.toUtf8().constData());
}

QString soundFontUrl()
{
    return text("SoundFontUrl", "https://download.lumarel.example/soundfont/FluidR3_GM2-2.SF2");
}

qint64 soundFontSize()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("NetworkServices"));
    return settings.value(QStringLiteral("SoundFontSize"), qint64(0)).toLongLong();
}

qint64 downloadLimitBytes()
{
    constexpr qint64 fallback = qint64(512) * 1024 * 1024;
    QSettings settings;
    settings.beginGroup(QStringLiteral("NetworkServices"));
    const qint64 bytes = settings.value(QStringLiteral("DownloadLimitBytes"), fallback).toLongLong();
    return bytes > 0 ? bytes : fallback;
}

int downloadStallSeconds()
{
    constexpr int fallback = 30;
    QSettings settings;
    settings.beginGroup(QStringLiteral("NetworkServices"));
    const int seconds = settings.value(QStringLiteral("DownloadStallSeconds"), fallback).toInt();
    return seconds > 0 ? seconds : fallback;
}

QString soundFontSha256()
{
    // No digest is known for the default address: a download is then never accepted until one is
    // configured together with the address.
    return text("SoundFontSha256", "").toLower();
}

} // namespace NetworkServiceSettings
