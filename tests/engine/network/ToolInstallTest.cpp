// Installing downloaded outside tools: zips made with Python's zipfile (nested, upper-case, link
// and folder entries, one member), a plain executable, and refused digests, with checksums served
// by a local server.
#include "Engine/network/ToolInstall.h"

#include "common/TestMain.h"
#include "engine/network/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace ToolInstallTest_detail {

// Runs python3 with a zipfile script; `entries` is Python source for a list of
// (kind, name, data) with kind "file", "dir" or "link".
void makeZip(const QString& path, const QString& entries)
{
    const QString script = QString(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for kind, name, data in %1:
        if kind == "dir":
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = (0o40755 << 16) | 0x10
            z.writestr(info, b"")
        elif kind == "link":
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = (0o120777 << 16)
            z.writestr(info, data)
        else:
            info = zipfile.ZipInfo(name)
            info.create_system = 3
            info.external_attr = (0o100644 << 16)
            z.writestr(info, data, zipfile.ZIP_DEFLATED)
)")
                               .arg(entries);
    QProcess python;
    python.start("python3", {"-c", script, path});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
}

void writeToolFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray sha(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

QString runTool(const QString& path)
{
    QProcess tool;
    tool.start(path, {});
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

const QByteArray denoScript = "#!/bin/sh\necho deno 2.2.0\n";
const QByteArray ytScript = "#!/bin/sh\necho 2024.02.02\n";

} // namespace ToolInstallTest_detail

using namespace ToolInstallTest_detail;

class ToolInstall : public ::testing::Test
{
protected:
    void SetUp() override
    {
        www = TestEnv::makeTempDir("www");
        downloads = TestEnv::makeTempDir("dl");
        tools = TestEnv::makeTempDir("tools");
        server = std::make_unique<LocalHttpServer>(www);
        ASSERT_TRUE(server->isRunning());
    }
    // A release whose asset `asset` was downloaded to downloads/<asset> from the served copy.
    ReleaseInfo release(const QString& asset, const QString& checksumFile)
    {
        ReleaseInfo info;
        info.downloadUrl = server->url("/files/" + asset);
        if (!checksumFile.isEmpty())
            info.checksumUrl = server->url("/files/" + checksumFile);
        QFile::remove(downloads + "/" + asset);
        QFile::copy(www + "/" + asset, downloads + "/" + asset);
        return info;
    }
    QString www, downloads, tools;
    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(ToolInstall, ZipMembersAreFoundByBareNameAnyCaseOrAsTheOnlyFile)
{
    const QString asset = "deno-x86_64-unknown-linux-gnu.zip";
    makeZip(www + "/" + asset, QString(R"([("dir", "deno-x/", b""), ("file", "deno-x/README", b"read me"),
        ("link", "other/deno", b"../deno-x/README"), ("dir", "deno/", b""), ("file", "deno-x/DENO", %1)])")
                                   .arg("b'" + QString::fromLatin1(denoScript).replace("\n", "\\n") + "'"));
    writeToolFile(www + "/" + asset + ".sha256sum", sha(www + "/" + asset).toUpper() + "  " + asset.toUtf8() + "\n");
    const ReleaseInfo info = release(asset, asset + ".sha256sum");
    EXPECT_EQ(downloadFileName(info), asset);
    QString error = "stale";
    const QString target = tools + "/deno";
    ASSERT_TRUE(installDownloadedAsset(OutsideTool::deno(), info, downloads + "/" + asset, target, &error))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(downloads + "/" + asset)) << "the archive goes once unpacked";
    EXPECT_EQ(QFile::permissions(target) & 0x7077, QFileDevice::Permissions(0x7055)) << "0755";
    EXPECT_EQ(runTool(target), "deno 2.2.0");

    // One file of another name: installed under the target's name.
    makeZip(www + "/one.zip", R"([("dir", "pkg/", b""), ("file", "pkg/whatever.bin", b"#!/bin/sh\necho one\n")])");
    EXPECT_TRUE(extractFromZip(www + "/one.zip", "deno", tools + "/one", &error)) << error.toStdString();
    QFile one(tools + "/one");
    one.open(QIODevice::ReadOnly);
    EXPECT_EQ(one.readAll(), "#!/bin/sh\necho one\n");

    // Two files, none of the name; and a file that is not a zip.
    makeZip(www + "/two.zip", R"([("file", "a", b"1"), ("file", "b", b"2"), ("link", "deno", b"a")])");
    EXPECT_FALSE(extractFromZip(www + "/two.zip", "deno", tools + "/two", &error));
    EXPECT_EQ(error, QString("'%1' does not contain 'deno' (2 file(s) inside).").arg(www + "/two.zip"));
    writeToolFile(www + "/plain.zip", "not a zip");
    EXPECT_FALSE(extractFromZip(www + "/plain.zip", "deno", tools + "/x", &error));
    EXPECT_EQ(error, QString("'%1' is not a readable archive.").arg(www + "/plain.zip"));
}

TEST_F(ToolInstall, PlainExecutableCheckedAgainstItsLineInAChecksumList)
{
    writeToolFile(www + "/yt-dlp_linux", ytScript);
    writeToolFile(www + "/SHA2-256SUMS", QByteArray(64, 'a') + "  yt-dlp.exe\n" + sha(www + "/yt-dlp_linux") +
                                         "  yt-dlp_linux\n" + QByteArray(64, 'b') + "  yt-dlp_macos\n");
    const ReleaseInfo info = release("yt-dlp_linux", "SHA2-256SUMS");
    const QString target = tools + "/yt-dlp";
    QString error;
    ASSERT_TRUE(installDownloadedAsset(OutsideTool::ytDlp(), info, downloads + "/yt-dlp_linux", target, &error))
        << error.toStdString();
    EXPECT_EQ(QFile::permissions(target) & 0x7077, QFileDevice::Permissions(0x7055)) << "0755";
    EXPECT_EQ(runTool(target), "2024.02.02");
    EXPECT_FALSE(QFile::exists(downloads + "/yt-dlp_linux"));
}

TEST_F(ToolInstall, WrongOrMissingDigestsRefuseAndDeleteTheDownload)
{
    writeToolFile(www + "/yt-dlp_linux", ytScript);
    writeToolFile(www + "/wrong.sha256sum", QByteArray(64, 'c') + "  yt-dlp_linux\n");
    writeToolFile(www + "/list-without-asset", QByteArray(64, 'a') + "  yt-dlp.exe\n" + QByteArray(64, 'b') + "  other\n");
    writeToolFile(www + "/no-digest", "<html>not here</html>");
    struct Case {
        const char* checksum; // served file name; "" = none published; "missing" = 404
        const char* error;    // start of the error text
    };
    const Case cases[] = {
        {"wrong.sha256sum", "The downloaded file does not match its published checksum (expected cccc"},
        {"list-without-asset", "No SHA256 found in the checksum published at"},
        {"no-digest", "No SHA256 found in the checksum published at"},
        {"missing", "Could not fetch the checksum from"},
        {"", "No checksum is published for"},
    };
    for (const Case& c : cases) {
        const ReleaseInfo info = release("yt-dlp_linux", c.checksum);
        const QString target = tools + "/yt-dlp";
        QString error;
        EXPECT_FALSE(installDownloadedAsset(OutsideTool::ytDlp(), info, downloads + "/yt-dlp_linux", target, &error))
            << c.checksum;
        EXPECT_TRUE(error.startsWith(c.error)) << c.checksum << ": " << error.toStdString();
        EXPECT_FALSE(QFile::exists(downloads + "/yt-dlp_linux")) << c.checksum;
        EXPECT_FALSE(QFile::exists(target)) << c.checksum;
    }
    QString error;
    EXPECT_FALSE(installDownloadedAsset(OutsideTool::ytDlp(), ReleaseInfo{}, downloads + "/none", tools + "/y", &error));
    EXPECT_EQ(error, QString("Nothing was downloaded to '%1'.").arg(downloads + "/none"));
}

TEST(ToolInstallNames, DownloadNamesAndDigestExtraction)
{
    ReleaseInfo info;
    info.downloadUrl = "https://h.example/a/deno%20x.zip";
    EXPECT_EQ(downloadFileName(info), "deno x.zip");
    info.downloadUrl = "https://h.example/a/";
    EXPECT_EQ(downloadFileName(info), "download.tmp");
    const QByteArray upper = QByteArray(64, 'A');
    EXPECT_EQ(extractSha256(upper + " *deno.zip"), QString(64, 'a'));
    EXPECT_EQ(extractSha256(QByteArray(65, 'a')), QString()) << "not a word of exactly 64 digits";
    EXPECT_EQ(extractSha256(QByteArray(64, 'a') + " x\n" + QByteArray(64, 'b') + " *y\n", "y"), QString(64, 'b'));
}
