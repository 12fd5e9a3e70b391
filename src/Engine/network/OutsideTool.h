#pragma once
// The outside programs the program runs but does not ship (yt-dlp and the deno script runtime it
// needs; Praat is described too), their release lookup on the GitHub REST API and, when that
// fails, through the tool-information service, and the comparison of tool version numbers.
//
// Threads: any. The table is constant. A lookup writes only the ReleaseInfo it is given, after the
// exchange has ended; a record that several threads share must be guarded by its owner.
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class ToolOs { Windows = 0, MacOS = 1, Linux = 2 };
enum class ToolArch { X86_64 = 0, Arm64 = 1, X86 = 2 };

struct AssetPattern
{
    ToolOs os;
    ToolArch arch;
    QString pattern; ///< regular expression matched against asset file names
};

struct OutsideTool
{
    QString owner;
    QString repository;
    QString projectName; ///< upper case; "project" for the tool service
    std::vector<AssetPattern> assetPatterns;
    QString windowsExecutable;
    QString macExecutable;
    QString linuxExecutable;
    bool isZipArchive = false; ///< the asset is a zip that holds the executable

    static const OutsideTool& praat();
    static const OutsideTool& ytDlp();
    static const OutsideTool& deno();
};

struct ReleaseInfo
{
    QString version; ///< the release's tag
    QString name;
    QString downloadUrl;
    QString checksumUrl; ///< the asset's ".sha256sum", or the release's checksum list
    bool updateAvailable = false;
};

/// The running system, as the tool service and the asset table name it.
constexpr ToolOs currentToolOs = ToolOs::Linux;

/// Application data location + "/Downloader" (absolute; not created).
QString getToolDownloadFolder();
/// The executable's file name on this system; it lives in getToolDownloadFolder().
QString toolExecutableName(const OutsideTool& tool);
ToolArch currentToolArch();
/// Decides the architecture from a QSysInfo::currentCpuArchitecture() text.
ToolArch toolArchFromCpuName(const QString& cpu);
QString toolOsName(ToolOs os);     ///< "win", "mac", "linux"
QString toolArchName(ToolArch arch); ///< "x86", "arm64", "x86_64"
std::optional<AssetPattern> findAssetPattern(const OutsideTool& tool, ToolOs os, ToolArch arch);

/// Integer segments of the first version number in the text; nullopt when there is none.
std::optional<QList<int>> parseToolVersion(const QString& text);
bool isNewerVersion(const QString& a, const QString& b);
bool isSameVersion(const QString& a, const QString& b);

QString githubReleaseUrl(const OutsideTool& tool);
/// True when a download URL for this computer was found.
bool lookupRelease(const OutsideTool& tool, ReleaseInfo& info, const QString& installedVersion);
bool lookupReleaseOnGitHub(const OutsideTool& tool, ReleaseInfo& info, const QString& installedVersion);
bool lookupReleaseThroughToolService(const OutsideTool& tool, ReleaseInfo& info, const QString& installedVersion);
/// The asset choice for (this OS, `arch`).
bool chooseAsset(const QJsonArray& assets, const OutsideTool& tool, ReleaseInfo& info,
                 ToolArch arch = currentToolArch());
