// The outside-tool table and the release lookup on GitHub-shaped JSON and the tool service,
// served by a local server.
#include "Engine/network/OutsideTool.h"
#include "Engine/network/WebRequest.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/network/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace OutsideToolTest_detail {

QJsonArray assets(const QStringList& names)
{
    QJsonArray list;
    for (const QString& name : names)
        list.append(QJsonObject{{"name", name}, {"browser_download_url", "https://dl.example/" + name}});
    return list;
}

void writeRelease(const QString& root, const QString& file, const QJsonObject& release)
{
    QFile out(root + "/" + file);
    out.open(QIODevice::WriteOnly);
    out.write(QJsonDocument(release).toJson());
}

// Points the API and the tool service at the local server for one test.
struct ServiceAddresses {
    ServiceAddresses(const QString& api, const QString& service)
    {
        QSettings settings;
        settings.beginGroup("NetworkServices");
        settings.setValue("GitHubApi", api);
        settings.setValue("ToolService", service);
        settings.setValue("ToolServiceToken", "tok-123");
    }
    ~ServiceAddresses() { QSettings().remove("NetworkServices"); }
};

} // namespace OutsideToolTest_detail

using namespace OutsideToolTest_detail;

TEST(OutsideToolVersions, ParseCompareAndArchitecture)
{
    EXPECT_EQ(*parseToolVersion("deno 2.1.4 (stable)"), (QList<int>{2, 1, 4}));
    EXPECT_EQ(*parseToolVersion("2025.01.15"), (QList<int>{2025, 1, 15}));
    EXPECT_FALSE(parseToolVersion("none").has_value());
    struct Case {
        const char *a, *b;
        bool newer, same;
    };
    const Case cases[] = {{"v2.2.0", "2.1.4", true, false}, {"2.2.0", "2.1.4", true, false}, {"2.1.4", "2.1.4", false, true},
                          {"2.1", "2.1.0", false, false},  {"2.1.0", "2.1", true, false},   {"2.2.0", "latest", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(isNewerVersion(c.a, c.b), c.newer) << c.a << " " << c.b;
        EXPECT_EQ(isSameVersion(c.a, c.b), c.same) << c.a << " " << c.b;
    }
    EXPECT_EQ(toolArchFromCpuName("arm64"), ToolArch::Arm64);
    EXPECT_EQ(toolArchFromCpuName("AArch64"), ToolArch::Arm64);
    EXPECT_EQ(toolArchFromCpuName("i686"), ToolArch::X86);
    EXPECT_EQ(toolArchFromCpuName("x86_64"), ToolArch::X86_64);
}

TEST(OutsideToolAssets, LinuxAssetsAndTheirChecksums)
{
    LogCapture log;
    {
        ReleaseInfo info;
        ASSERT_TRUE(chooseAsset(assets({"yt-dlp_linux.zip", "yt-dlp_linux", "yt-dlp_linux_aarch64", "SHA2-256SUMS"}),
                                OutsideTool::ytDlp(), info, ToolArch::X86_64));
        EXPECT_EQ(info.downloadUrl, "https://dl.example/yt-dlp_linux");
        EXPECT_EQ(info.checksumUrl, "https://dl.example/SHA2-256SUMS");
    }
    {
        ReleaseInfo info;
        info.checksumUrl = "kept";
        ASSERT_TRUE(chooseAsset(assets({"deno-aarch64-unknown-linux-gnu.zip.sha256sum", "deno-aarch64-unknown-linux-gnu.zip"}),
                                OutsideTool::deno(), info, ToolArch::Arm64));
        EXPECT_EQ(info.downloadUrl, "https://dl.example/deno-aarch64-unknown-linux-gnu.zip");
        EXPECT_EQ(info.checksumUrl, "https://dl.example/deno-aarch64-unknown-linux-gnu.zip.sha256sum");
    }
    {
        // No x86 build: the x86_64 one, with a note.
        ReleaseInfo info;
        ASSERT_TRUE(chooseAsset(assets({"deno-x86_64-unknown-linux-gnu.zip"}), OutsideTool::deno(), info, ToolArch::X86));
        EXPECT_TRUE(log.text().contains("DENO publishes no x86 build; using the x86_64 one."));
        EXPECT_TRUE(info.checksumUrl.isEmpty());
    }
    {
        ReleaseInfo info;
        info.version = "2.0";
        EXPECT_FALSE(chooseAsset(assets({"yt-dlp_macos"}), OutsideTool::ytDlp(), info, ToolArch::X86_64));
        EXPECT_TRUE(log.text().contains("YTDLP release 2.0 has no asset matching ^yt-dlp_linux$."));
        EXPECT_FALSE(chooseAsset(assets({"x_win-x64v1.zip"}), OutsideTool::praat(), info, ToolArch::X86_64));
        EXPECT_TRUE(log.text().contains("PRAAT publishes no asset for linux/x86_64."));
    }
}

TEST(OutsideToolLookup, GitHubFirstThenTheToolService)
{
    const QString root = TestEnv::makeTempDir("api");
    const QString denoAsset = currentToolArch() == ToolArch::Arm64 ? "deno-aarch64-unknown-linux-gnu.zip"
                                                                   : "deno-x86_64-unknown-linux-gnu.zip";
    writeRelease(root, "latest", QJsonObject{{"tag_name", "v2.2.0"}, {"name", "Deno 2.2"}, {"assets", assets({denoAsset})}});
    LocalHttpServer server(root);
    ASSERT_TRUE(server.isRunning());

    // The API's /repos/<owner>/<repo>/releases/latest lands on the served file "latest".
    {
        ServiceAddresses addresses(server.url("/files/x"), server.url("/echo"));
        EXPECT_EQ(githubReleaseUrl(OutsideTool::deno()), server.url("/files/x/repos/denoland/deno/releases/latest"));
        ReleaseInfo info;
        ASSERT_TRUE(lookupRelease(OutsideTool::deno(), info, "2.1.4"));
        EXPECT_EQ(info.version, "v2.2.0");
        EXPECT_EQ(info.name, "Deno 2.2");
        EXPECT_EQ(info.downloadUrl, "https://dl.example/" + denoAsset);
        EXPECT_TRUE(info.updateAvailable);
        ReleaseInfo same;
        ASSERT_TRUE(lookupReleaseOnGitHub(OutsideTool::deno(), same, "2.2.0"));
        EXPECT_FALSE(same.updateAvailable);
    }
    // GitHub unreachable: the service is asked with os "linux" and the token in the body; its
    // echo has no "status" of "success", so the lookup fails.
    {
        ServiceAddresses addresses(server.url("/status/503"), server.url("/echo"));
        ReleaseInfo info;
        EXPECT_FALSE(lookupRelease(OutsideTool::ytDlp(), info, ""));
    }
}

TEST(OutsideToolLookup, ToolServiceReplyRules)
{
    const QString root = TestEnv::makeTempDir("svc");
    auto serve = [&](const QString& name, const QJsonObject& reply) {
        writeRelease(root, name, reply);
    };
    serve("ok", QJsonObject{{"status", "success"},
                            {"data", QJsonObject{{"name", "yt-dlp"}, {"version", "2024.1.1"}, {"tag", "2024.02.02"},
                                                 {"download", "https://dl.example/yt-dlp_linux"}}}});
    serve("version", QJsonObject{{"status", "success"},
                                 {"data", QJsonObject{{"version", "2024.1.1"}, {"download", "https://dl.example/y"}}}});
    serve("failed", QJsonObject{{"status", "Success"}, {"data", QJsonObject{{"download", "https://dl.example/y"}}}});
    serve("nodata", QJsonObject{{"status", "success"}, {"data", QJsonObject{}}});
    LocalHttpServer server(root);
    ASSERT_TRUE(server.isRunning());
    struct Case {
        const char* file;
        bool found;
        const char* version;
    };
    // The python server answers a POST to /files/<name> with that file.
    for (const Case& c : {Case{"ok", true, "2024.02.02"}, Case{"version", true, "2024.1.1"}, Case{"failed", false, ""},
                          Case{"nodata", false, ""}}) {
        ServiceAddresses addresses(server.url("/status/404"), server.url(QString("/files/") + c.file));
        ReleaseInfo info;
        EXPECT_EQ(lookupReleaseThroughToolService(OutsideTool::ytDlp(), info, "2023.03.04"), c.found) << c.file;
        EXPECT_EQ(info.version, c.version) << c.file;
        if (c.found) {
            EXPECT_TRUE(info.updateAvailable);
        }
    }
}

TEST(OutsideToolLookup, ToolServiceGetsLinuxAndTheToken)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isRunning());
    ServiceAddresses addresses(server.url("/status/404"), server.url("/echo"));
    ReleaseInfo info;
    EXPECT_FALSE(lookupRelease(OutsideTool::deno(), info, ""));
    // The server's request log: the service was asked by POST.
    QByteArray requests;
    ASSERT_TRUE(WebRequest::get(QUrl(server.url("/log")), requests, 5000));
    EXPECT_TRUE(requests.contains("GET /status/404/repos/denoland/deno/releases/latest"));
    EXPECT_TRUE(requests.contains("POST /echo"));
    const QByteArray arch = currentToolArch() == ToolArch::Arm64 ? "arm64" : "x86_64";
    EXPECT_TRUE(requests.contains("BODY arch=" + arch + "&os=linux&project=DENO&token=tok-123")) << requests.constData();
}
