// The information fetch of a web link: error classes, the JSON of stand-ins that give what yt-dlp
// cannot produce here (several objects, sign-in texts, hangs), the cookie retry, and the real
// yt-dlp against a local server serving a clip made with ffmpeg.
#include "Engine/media/VideoDownloaderInfo.h"

#include "Engine/media/ToolRunLimits.h"
#include "Engine/media/VideoDownloader.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/media/WebLinkFixtures.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QDir>
#include <QJsonObject>

using namespace WebLinkFixtures;

namespace VideoDownloaderInfoTest_detail {

struct Fetch
{
    bool ok = false;
    int errorClass = -1;
    QString title, fileName, description, formatId;
    double duration = -1;
    QJsonArray formats;
};

Fetch fetch(const QString& url, int flags = 0)
{
    Fetch f;
    f.ok = VideoDownloader::fetchVideoInfo(url, f.title, f.fileName, f.description, f.duration, f.formats, f.formatId,
                                           &f.errorClass, flags);
    return f;
}

class VideoDownloaderInfo : public ::testing::Test
{
protected:
    void TearDown() override
    {
        VideoDownloader::setSystemExecutablePath(QStringLiteral("/usr/bin/yt-dlp"));
        setToolRunLimits(ToolRunLimits());
    }
};

} // namespace VideoDownloaderInfoTest_detail

using namespace VideoDownloaderInfoTest_detail;

TEST(VideoDownloaderClassify, PhrasesGiveTheirClassInOrder)
{
    using namespace VideoDownloader;
    const struct
    {
        const char* text;
        ErrorClass expected;
    } cases[] = {
        {"ERROR: Sign in to confirm you're not a bot. Use --cookies-from-browser", AuthenticationRequired},
        {"ERROR: [youtube] abc: n challenge solving failed", JsRuntimeRequired},
        {"ERROR: unable to download webpage: HTTP Error 503: Service Unavailable", RefusedByServer},
        {"ERROR: HTTP ERROR 429: Too Many Requests", RefusedByServer},
        {"ERROR: Requested format is not available", FormatUnavailable},
        {"The uploader has not made this video available in your country", GeoBlocked},
        {"ERROR: Video unavailable. This video is private", VideoUnavailable},
        {"ERROR: Unable to download webpage: <urlopen error [Errno 111] Connection refused>", NetworkUnavailable},
        {"ERROR: read operation timed out", NetworkUnavailable},
        {"ERROR: Unsupported URL: http://example.invalid/", UnsupportedUrl},
        {"ERROR: something nobody expected", Unrecognised},
        {"", Unrecognised},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classifyError(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_STREQ(errorClassName(TimedOut), "timed out");
    EXPECT_STREQ(errorClassName(static_cast<ErrorClass>(40)), "unrecognised error");
    EXPECT_TRUE(isAuthenticationRequired("Use --cookies for the authentication."));
}

TEST(VideoDownloaderClassify, ToolOutputIsLoggedLineByLine)
{
    LogCapture log;
    VideoDownloader::logToolOutput("Video info fetch", "first\n\nsecond\n", 2);
    VideoDownloader::logToolOutput("Video download", "", 3);
    const QStringList lines = log.lines();
    EXPECT_TRUE(lines.contains("Video info fetch: yt-dlp output follows (2 lines):"));
    EXPECT_TRUE(lines.contains("yt-dlp | first"));
    EXPECT_TRUE(lines.contains("yt-dlp | second"));
    EXPECT_TRUE(lines.contains("Video download: yt-dlp produced no output."));
}

// Stand-ins print what yt-dlp -j prints on sites this machine cannot reach.
TEST_F(VideoDownloaderInfo, StandInOutputsAreReadOrRefused)
{
    const struct
    {
        const char* name;
        QByteArray script;
        bool ok;
        int errorClass;
        const char* title;
    } cases[] = {
        {"warning line before the object",
         "echo 'WARNING: something odd'\necho '{\"title\":\"Aria\",\"_filename\":\"Aria.webm\",\"duration\":125.7,"
         "\"format_id\":\"137+140\",\"formats\":[{\"format_id\":\"140\"}]}'\n",
         true, VideoDownloader::NoError, "Aria"},
        {"two objects", "echo '{\"title\":\"one\"}'\necho '{\"title\":\"two\"}'\n", false, VideoDownloader::Playlist,
         ""},
        {"object then another line", "echo '{\"title\":\"one\"}'\necho 'trailing words'\n", false,
         VideoDownloader::Playlist, ""},
        {"null playlist member", "echo '{\"title\":\"single\",\"playlist\":null}'\n", true, VideoDownloader::NoError,
         "single"},
        {"playlist member", "echo '{\"title\":\"x\",\"playlist\":\"Best of\",\"n_entries\":3}'\n", false,
         VideoDownloader::Playlist, ""},
        {"not JSON", "echo 'plain words'\n", false, VideoDownloader::Unrecognised, ""},
        {"exit 0 without output", "exit 0\n", false, VideoDownloader::Unrecognised, ""},
        {"server error in capitals", "echo 'ERROR: HTTP ERROR 503' >&2\nexit 1\n", false,
         VideoDownloader::RefusedByServer, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const QString standIn = installStandIn(c.script);
        const Fetch f = fetch("https://media.example/watch?v=1");
        EXPECT_EQ(f.ok, c.ok);
        EXPECT_EQ(f.errorClass, c.errorClass);
        EXPECT_EQ(f.title, QString::fromUtf8(c.title));
        if (c.errorClass == VideoDownloader::Playlist) {
            EXPECT_TRUE(log.text().contains("This link is a playlist or channel ("));
        }
        // The link is always the last argument, behind "--".
        const QList<QStringList> runs = standInRuns(standIn);
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].mid(0, 4), QStringList({"-j", "--no-playlist", "--playlist-items", "1"}));
        EXPECT_EQ(runs[0].mid(runs[0].size() - 2), QStringList({"--", "https://media.example/watch?v=1"}));
    }
    installStandIn("echo '{\"title\":\"Aria\",\"_filename\":\"Aria.webm\",\"description\":\"d\",\"duration\":125.7,"
                   "\"format_id\":\"137+140\",\"formats\":[{\"format_id\":\"140\"},{\"format_id\":\"137\"}]}'\n");
    const Fetch f = fetch("https://media.example/a");
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.fileName, "Aria.webm");
    EXPECT_EQ(f.description, "d");
    EXPECT_DOUBLE_EQ(f.duration, 125.7);
    EXPECT_EQ(f.formatId, "137+140");
    EXPECT_EQ(f.formats.size(), 2);
}

TEST_F(VideoDownloaderInfo, ALinkThatLooksLikeAnOptionStaysALink)
{
    const QString standIn = installStandIn("echo '{\"title\":\"t\"}'\n");
    fetch("--exec=touch /tmp/x://");
    const QList<QStringList> runs = standInRuns(standIn);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].mid(runs[0].size() - 2), QStringList({"--", "--exec=touch /tmp/x://"}));
}

TEST_F(VideoDownloaderInfo, AHangingRunIsStoppedAsTimedOut)
{
    ToolRunLimits limits;
    limits.infoFetchMs = 700;
    limits.stopGraceMs = 2000;
    setToolRunLimits(limits);
    LogCapture log;
    installStandIn("echo 'stuck' >&2\nexec sleep 60\n");
    const Fetch f = fetch("https://media.example/slow");
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.errorClass, VideoDownloader::TimedOut);
    EXPECT_TRUE(log.text().contains("The video info fetch did not finish within 1 seconds and was stopped."));
}

// A site that asks for a sign-in: the fetch is retried with the Firefox cookies of the site's
// host, from a private folder (0700, the file 0600) that is gone after the run.
TEST_F(VideoDownloaderInfo, ASignInRequestRetriesWithBrowserCookies)
{
    ASSERT_TRUE(makeFirefoxProfile("media.example", "session", "secret-value-123"));
    LogCapture log;
    const QString standIn = installStandIn(
        "cookies=''\nprev=''\nfor a in \"$@\"; do [ \"$prev\" = --cookies ] && cookies=\"$a\"; prev=\"$a\"; done\n"
        "if [ -z \"$cookies\" ]; then echo \"ERROR: Sign in to confirm you're not a bot\" >&2; exit 1; fi\n"
        "grep -q 'secret-value-123' \"$cookies\" || { echo 'ERROR: no cookie' >&2; exit 1; }\n"
        "w=$(stat -c %a \"$cookies\" \"$(dirname \"$cookies\")\" | tr '\\n' ' ')\n"
        "echo \"$cookies\" > \"$(dirname \"$0\")/cookiefile\"\n"
        "echo \"{\\\"title\\\":\\\"signed in\\\",\\\"description\\\":\\\"$w\\\"}\"\n");
    const Fetch f = fetch("https://media.example/members");
    ASSERT_TRUE(f.ok) << log.text().toStdString();
    EXPECT_EQ(f.title, "signed in");
    EXPECT_EQ(f.description, "600 700 ") << "the cookie file and its folder are private";
    EXPECT_EQ(standInRuns(standIn).size(), 2);
    EXPECT_TRUE(log.text().contains("Authentication required; retrying info fetch with Firefox cookies."));
    EXPECT_FALSE(log.text().contains("secret-value-123"));
    QFile noted(QFileInfo(standIn).absolutePath() + "/cookiefile");
    ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
    const QString cookieFile = QString::fromUtf8(noted.readAll()).trimmed();
    EXPECT_FALSE(QFileInfo::exists(cookieFile));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(cookieFile).absolutePath()));
}

TEST_F(VideoDownloaderInfo, CookiesFirstWithoutAnyBrowserCookiesAsksForASignIn)
{
    QDir(QDir::homePath() + "/.mozilla").removeRecursively();
    LogCapture log;
    const QString standIn = installStandIn("echo '{\"title\":\"t\"}'\n");
    const Fetch f = fetch("https://media.example/members", VideoDownloader::CookiesFirst);
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.errorClass, VideoDownloader::AuthenticationRequired);
    EXPECT_TRUE(standInRuns(standIn).isEmpty());
    EXPECT_TRUE(log.text().contains("Cookies were required for this request, but no readable browser had any."));
}

TEST_F(VideoDownloaderInfo, RequireJsRuntimeFailsWithoutARuntime)
{
    const QString standIn = installStandIn("echo '{\"title\":\"t\"}'\n");
    const Fetch f = fetch("https://media.example/x", VideoDownloader::RequireJsRuntime);
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.errorClass, VideoDownloader::JsRuntimeRequired);
    EXPECT_TRUE(standInRuns(standIn).isEmpty());
}

// The real yt-dlp of the system, confined, against a clip on the local server.
TEST_F(VideoDownloaderInfo, RealYtDlpReadsALocalClip)
{
    if (!QFileInfo::exists("/usr/bin/yt-dlp"))
        SKIP_OR_FAIL_WITHOUT("yt-dlp") << "yt-dlp is not installed";
    const QString root = TestEnv::makeTempDir("www");
    ASSERT_TRUE(makeClip(root + "/aria.wav", 2.0));
    MediaServer server(root);
    ASSERT_TRUE(server.isRunning());
    const Fetch f = fetch(server.url("/media/aria.wav"));
    ASSERT_TRUE(f.ok) << f.errorClass;
    EXPECT_EQ(f.title, "aria");
    EXPECT_TRUE(f.fileName.endsWith(".wav")) << f.fileName.toStdString();
    ASSERT_EQ(f.formats.size(), 1);
    EXPECT_EQ(f.formats[0].toObject().value("ext").toString(), "wav");
    EXPECT_FALSE(f.formatId.isEmpty());

    const Fetch refused = fetch(server.url("/refuse/aria.wav"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.errorClass, VideoDownloader::RefusedByServer);
}
