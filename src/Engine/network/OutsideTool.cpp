#include "Engine/network/OutsideTool.h"

#include "Engine/network/NetworkServiceSettings.h"
#include "Engine/network/WebRequest.h"
#include "core/Logger.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

namespace OutsideTool_detail {

OutsideTool makePraat()
{
    OutsideTool t;
    t.owner = "praat";
    t.repository = "praat.github.io";
    t.projectName = "PRAAT";
    t.assetPatterns = {
        {ToolOs::Windows, ToolArch::X86_64, "_win-x64v1\\.zip$"}, {ToolOs::Windows, ToolArch::Arm64, "_win-arm64\\.zip$"},
        {ToolOs::Windows, ToolArch::X86, "_win-intel32\\.zip$"},  {ToolOs::MacOS, ToolArch::X86_64, "_mac\\.dmg$"},
        {ToolOs::MacOS, ToolArch::Arm64, "_mac\\.dmg$"}};
    t.windowsExecutable = "praat.exe";
    t.macExecutable = "Praat.app";
    t.linuxExecutable = "praat";
    t.isZipArchive = true;
    return t;
}

OutsideTool makeYtDlp()
{
    OutsideTool t;
    t.owner = "yt-dlp";
    t.repository = "yt-dlp";
    t.projectName = "YTDLP";
    t.assetPatterns = {{ToolOs::Windows, ToolArch::X86_64, "^yt-dlp\\.exe$"},
                       {ToolOs::Windows, ToolArch::Arm64, "^yt-dlp_arm64\\.exe$"},
                       {ToolOs::MacOS, ToolArch::X86_64, "^yt-dlp_macos$"},
                       {ToolOs::MacOS, ToolArch::Arm64, "^yt-dlp_macos$"},
                       {ToolOs::Linux, ToolArch::X86_64, "^yt-dlp_linux$"},
                       {ToolOs::Linux, ToolArch::Arm64, "^yt-dlp_linux_aarch64$"}};
    t.windowsExecutable = "yt-dlp.exe";
    t.macExecutable = "yt-dlp_macos";
    t.linuxExecutable = "yt-dlp";
    t.isZipArchive = false;
    return t;
}

OutsideTool makeDeno()
{
    OutsideTool t;
    t.owner = "denoland";
    t.repository = "deno";
    t.projectName = "DENO";
    t.assetPatterns = {{ToolOs::Windows, ToolArch::X86_64, "^deno-x86_64-pc-windows-msvc\\.zip$"},
                       {ToolOs::Windows, ToolArch::Arm64, "^deno-aarch64-pc-windows-msvc\\.zip$"},
                       {ToolOs::MacOS, ToolArch::X86_64, "^deno-x86_64-apple-darwin\\.zip$"},
                       {ToolOs::MacOS, ToolArch::Arm64, "^deno-aarch64-apple-darwin\\.zip$"},
                       {ToolOs::Linux, ToolArch::X86_64, "^deno-x86_64-unknown-linux-gnu\\.zip$"},
                       {ToolOs::Linux, ToolArch::Arm64, "^deno-aarch64-unknown-linux-gnu\\.zip$"}};
    t.windowsExecutable = "deno.exe";
    t.macExecutable = "deno";
    t.linuxExecutable = "deno";
    t.isZipArchive = true;
    return t;
}

// A release that publishes one checksum list for all its assets (yt-dlp does) names it so.
const QRegularExpression& checksumListName()
{
    static const QRegularExpression re("^SHA(2-)?256SUMS(\\.txt)?$", QRegularExpression::CaseInsensitiveOption);
    return re;
}

void noteUpdate(ReleaseInfo& info, const QString& installedVersion)
{
    if (!installedVersion.isEmpty())
        info.updateAvailable = isNewerVersion(info.version, installedVersion);
}

} // namespace OutsideTool_detail

using namespace OutsideTool_detail;

const OutsideTool& OutsideTool::praat()
{
    static const OutsideTool tool = makePraat();
    return tool;
}

const OutsideTool& OutsideTool::ytDlp()
{
    static const OutsideTool tool = makeYtDlp();
    return tool;
}

const OutsideTool& OutsideTool::deno()
{
    static const OutsideTool tool = makeDeno();
    return tool;
}

QString getToolDownloadFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath() +
           QStringLiteral("/Downloader");
}

QString toolExecutableName(const OutsideTool& tool)
{
    return tool.linuxExecutable;
}

ToolArch toolArchFromCpuName(const QString& cpu)
{
    if (cpu.contains("arm", Qt::CaseInsensitive) || cpu.contains("aarch64", Qt::CaseInsensitive))
        return ToolArch::Arm64;
    if (cpu == "i386" || cpu == "i686")
        return ToolArch::X86;
    return ToolArch::X86_64;
}

ToolArch currentToolArch()
{
    return toolArchFromCpuName(QSysInfo::currentCpuArchitecture());
}

QString toolOsName(ToolOs os)
{
    switch (os) {
    case ToolOs::MacOS: return "mac";
    case ToolOs::Linux: return "linux";
    case ToolOs::Windows: break;
    }
    return "win";
}

QString toolArchName(ToolArch arch)
{
    switch (arch) {
    case ToolArch::X86: return "x86";
    case ToolArch::Arm64: return "arm64";
    case ToolArch::X86_64: break;
    }
    return "x86_64";
}

std::optional<AssetPattern> findAssetPattern(const OutsideTool& tool, ToolOs os, ToolArch arch)
{
    for (const AssetPattern& p : tool.assetPatterns)
        if (p.os == os && p.arch == arch)
            return p;
    return std::nullopt;
}

std::optional<QList<int>> parseToolVersion(const QString& text)
{
    static const QRegularExpression re("(?:v)?(\\d+(?:\\.\\d+)*)");
    const QRegularExpressionMatch match = re.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QList<int> segments;
    for (const QString& piece : match.captured(1).split('.'))
        segments << piece.toInt();
    return segments;
}

bool isNewerVersion(const QString& a, const QString& b)
{
    const auto va = parseToolVersion(a);
    const auto vb = parseToolVersion(b);
    if (!va || !vb)
        return false;
    const qsizetype n = std::min(va->size(), vb->size());
    for (qsizetype i = 0; i < n; ++i)
        if ((*va)[i] != (*vb)[i])
            return (*va)[i] > (*vb)[i];
    return va->size() > vb->size();
}

bool isSameVersion(const QString& a, const QString& b)
{
    const auto va = parseToolVersion(a);
    const auto vb = parseToolVersion(b);
    return va && vb && *va == *vb;
}

QString githubReleaseUrl(const OutsideTool& tool)
{
    return NetworkServiceSettings::gitHubApi() +
           QString("/repos/%1/%2/releases/latest").arg(tool.owner, tool.repository);
}

bool chooseAsset(const QJsonArray& assets, const OutsideTool& tool, ReleaseInfo& info, ToolArch arch)
{
    std::optional<AssetPattern> pattern = findAssetPattern(tool, currentToolOs, arch);
    if (!pattern && arch != ToolArch::X86_64) {
        pattern = findAssetPattern(tool, currentToolOs, ToolArch::X86_64);
        if (pattern)
            logMessage(QString("%1 publishes no %2 build; using the x86_64 one.")
                           .arg(tool.projectName, toolArchName(arch)));
    }
    if (!pattern) {
        logError(QString("%1 publishes no asset for %2/%3.")
                     .arg(tool.projectName, toolOsName(currentToolOs), toolArchName(arch)));
        return false;
    }
    const QRegularExpression re(pattern->pattern);
    QString chosenName;
    QString chosenUrl;
    for (const QJsonValue& value : assets) {
        const QJsonObject asset = value.toObject();
        if (re.match(asset["name"].toString()).hasMatch()) {
            chosenName = asset["name"].toString();
            chosenUrl = asset["browser_download_url"].toString();
            break;
        }
    }
    if (chosenUrl.isEmpty()) {
        logError(QString("%1 release %2 has no asset matching %3.").arg(tool.projectName, info.version, pattern->pattern));
        return false;
    }
    info.downloadUrl = chosenUrl;
    // The asset's own checksum file first, else the release's list of all checksums.
    QString listUrl;
    for (const QJsonValue& value : assets) {
        const QJsonObject asset = value.toObject();
        const QString name = asset["name"].toString();
        if (name == chosenName + ".sha256sum") {
            info.checksumUrl = asset["browser_download_url"].toString();
            return true;
        }
        if (listUrl.isEmpty() && checksumListName().match(name).hasMatch())
            listUrl = asset["browser_download_url"].toString();
    }
    if (!listUrl.isEmpty())
        info.checksumUrl = listUrl;
    return true;
}

bool lookupReleaseOnGitHub(const OutsideTool& tool, ReleaseInfo& info, const QString& installedVersion)
{
    QByteArray body;
    if (!WebRequest::get(QUrl(githubReleaseUrl(tool)), body, 30000))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonObject release = document.object();
    if (!document.isObject() || !release.contains("assets"))
        return false;
    info.version = release["tag_name"].toString();
    info.name = release["name"].toString();
    noteUpdate(info, installedVersion);
    return chooseAsset(release["assets"].toArray(), tool, info);
}

bool lookupReleaseThroughToolService(const OutsideTool& tool, ReleaseInfo& info, const QString& installedVersion)
{
    const WebRequest::Fields fields{{"token", NetworkServiceSettings::toolServiceToken()},
                                    {"project", tool.projectName},
                                    {"os", toolOsName(currentToolOs)},
                                    {"arch", toolArchName(currentToolArch())}};
    QJsonObject reply;
    if (!WebRequest::post(NetworkServiceSettings::toolService(), fields, reply, nullptr,
                          WebRequest::Route::QtWithCurlFallback))
        return false;
    const QJsonObject data = reply["data"].toObject();
    if (reply["status"].toString() != "success" || data.isEmpty())
        return false;
    info.name = data["name"].toString();
    info.version = data.contains("tag") ? data["tag"].toString() : data["version"].toString();
    info.downloadUrl = data["download"].toString();
    noteUpdate(info, installedVersion);
    return !info.downloadUrl.isEmpty();
}

bool lookupRelease(const OutsideTool& tool, ReleaseInfo& info, const QString& installedVersion)
{
    if (lookupReleaseOnGitHub(tool, info, installedVersion))
        return true;
    return lookupReleaseThroughToolService(tool, info, installedVersion);
}
