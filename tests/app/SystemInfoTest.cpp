// The system report: its fixed lines, the screen block's numbers, and the environment sections
// with their sorting and redaction.
#include "app/SystemInfo.h"

#include <gtest/gtest.h>

#include <QIODevice>
#include <QTextStream>

namespace SystemInfoTest_detail {

QString environmentSection(const QStringList& env)
{
    QString text;
    QTextStream out(&text, QIODevice::WriteOnly);
    SystemInfo::writeEnvironment(out, env);
    out.flush();
    return text;
}

TEST(SystemInfo, EnvironmentSections)
{
    struct Case {
        const char* name;
        QStringList env;
        QString expected;
    };
    const Case cases[] = {
        {"none of the list set",
         {"USER=ann", "HOME=/home/ann"},
         "Relevant Environment Variables:\n  (none set)\n\nAll Environment Variables:\n  HOME=/home/ann\n  USER=ann\n\n"},
        {"empty value listed, case-insensitive sort",
         {"USER=ann", "path=/bin", "HOME=/h", "DISPLAY=", "QSG_INFO=1"},
         "Relevant Environment Variables:\n  QSG_INFO = 1\n  DISPLAY = \n\nAll Environment Variables:\n"
         "  DISPLAY=\n  HOME=/h\n  path=<hidden>\n  QSG_INFO=1\n  USER=ann\n\n"},
        {"secrets hidden in both sections",
         {"API_TOKEN=abc", "https_proxy=http://bob:pw@proxy:3128", "QT_QPA_PLATFORM=http://u:p@host"},
         "Relevant Environment Variables:\n  QT_QPA_PLATFORM = <hidden>\n\nAll Environment Variables:\n"
         "  API_TOKEN=<hidden>\n  https_proxy=<hidden>\n  QT_QPA_PLATFORM=<hidden>\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(environmentSection(c.env), c.expected);
    }
}

// The log goes out with crash reports: only variables known to be harmless show their values.
TEST(SystemInfo, EnvironmentValuesShownOnlyForHarmlessVariables)
{
    struct Case {
        const char* entry;
        bool shown;
    };
    const Case cases[] = {
        // locale, Qt, XDG, display, desktop, sound servers, the login's own
        {"LANG=de_DE.UTF-8", true},
        {"LANGUAGE=de:en", true},
        {"LC_NUMERIC=C", true},
        {"QT_SCALE_FACTOR=2", true},
        {"QSG_RHI_BACKEND=vulkan", true},
        {"XDG_CURRENT_DESKTOP=GNOME", true},
        {"XDG_RUNTIME_DIR=/run/user/1000", true},
        {"DISPLAY=:0", true},
        {"WAYLAND_DISPLAY=wayland-0", true},
        {"DESKTOP_SESSION=plasma", true},
        {"PULSE_SERVER=unix:/run/user/1000/pulse/native", true},
        {"JACK_DEFAULT_SERVER=default", true},
        {"PIPEWIRE_LATENCY=256/48000", true},
        {"LIBGL_ALWAYS_SOFTWARE=1", true},
        {"HOME=/home/ann", true},
        {"SHELL=/bin/bash", true},
        {"TERM=xterm-256color", true},
        {"USER=ann", true},
        {"LOGNAME=ann", true},
        {"PWD=/home/ann/takes", true},
        {"PATH=/usr/local/bin:/usr/bin:/bin", true},
        {"LD_LIBRARY_PATH=/opt/lib", true},
        {"QT_PLUGIN_PATH=/opt/qt/plugins:/usr/lib/qt6/plugins", true},
        {"XDG_DATA_DIRS=/usr/local/share:/usr/share", true},
        // secrets by any name, and every variable nobody listed
        {"DB_PASS=hunter2", false},
        {"SSHPASS=hunter2", false},
        {"GITHUB_PAT=ghp_0123456789abcdef", false},
        {"SESSION_COOKIE=abc123", false},
        {"AWS_SECRET_ACCESS_KEY=wJalrXUtnFEMI", false},
        {"MY_API_KEY=k-123", false},
        {"DATABASE_URL=postgres://app:pw@db/prod", false},
        {"EDITOR=vim", false},
        {"http_proxy=http://proxy:3128", false},
        // a harmless family whose member still names a secret
        {"XDG_SESSION_COOKIE=0123456789abcdef", false},
        {"PULSE_COOKIE=/home/ann/.config/pulse/cookie", false},
        {"QT_QPA_AUTH_TOKEN=abc", false},
        // PATH-like lists and other harmless names with credentials inside
        {"PATH=/usr/bin:https://u:p@host/bin", false},
        {"PATH=/usr/bin:/opt/u:p@host", false},
        {"QT_PLUGIN_PATH=/opt/plugins?token=abc", false},
        {"XDG_DATA_DIRS=/usr/share:https://ann@host/share", false},
        {"LD_LIBRARY_PATH=/opt/lib;password=hunter2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const QString entry = QString::fromUtf8(c.entry);
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString text = environmentSection({entry});
        const QString expected = c.shown ? entry : name + QStringLiteral("=<hidden>");
        EXPECT_TRUE(text.contains(QStringLiteral("\n  ") + expected + QStringLiteral("\n"))) << text.toStdString();
        if (!c.shown) {
            EXPECT_FALSE(text.contains(entry.section(QLatin1Char('='), 1))) << "the value leaked";
        }
    }
}

TEST(SystemInfo, ScreenBlock)
{
    SystemInfo::ScreenFacts s;
    s.name = "Xvfb";
    s.physicalSizeMm = QSizeF(600, 340);
    s.virtualSize = QSize(3840, 1080);
    s.availableSize = QSize(1920, 1050);
    s.size = QSize(1920, 1080);
    s.geometry = QRect(0, 0, 1920, 1080);
    s.logicalDpiX = s.logicalDpiY = 96;
    s.physicalDpiX = s.physicalDpiY = 81.28;
    QString text;
    QTextStream out(&text, QIODevice::WriteOnly);
    SystemInfo::writeScreen(out, 1, s);
    out.flush();
    EXPECT_TRUE(text.startsWith("Screen 1: Xvfb\n"));
    EXPECT_TRUE(text.contains("physicalSize:        600*340mm  Diagonal: 27.1511in\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("logicalSize:         3840*1080\n"));
    EXPECT_TRUE(text.contains("logical resolution:  1920*1080\n"));
    EXPECT_TRUE(text.contains("physical resolution: 1920*1088\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("geometry:            0,0,1919,1079\n"));
    EXPECT_TRUE(text.endsWith("\n\n"));
}

TEST(SystemInfo, ReportLinesInOrder)
{
    SystemInfo& info = SystemInfo::instance();
    info.summary = QJsonObject();
    const QString first = info.reportText();
    EXPECT_TRUE(first.startsWith("System Info:\nRunning on ")) << first.left(200).toStdString();
    EXPECT_TRUE(first.contains("UI language: not set\n"));
    EXPECT_TRUE(first.contains("libsndfile version: libsndfile-"));
    const int version = first.indexOf("\nVersion: ");
    const int profile = first.indexOf("\"os_release\"");
    const int kernel = first.indexOf("\nKernel type: ");
    ASSERT_GE(version, 0);
    EXPECT_TRUE(version < profile && profile < kernel) << "the profile lies between Version and Kernel type";
    EXPECT_LT(first.indexOf("Enumerating Screens:"), first.indexOf("Relevant Environment Variables:"));

    info.setUiLanguage("de");
    EXPECT_TRUE(info.reportText().contains("UI language: de\n"));
}

TEST(SystemInfo, RunProcessForOutput)
{
    QString out = "stale";
    EXPECT_TRUE(runProcessForOutput("sh", {"-c", "echo hello; echo err >&2"}, out));
    EXPECT_EQ(out, "hello\n");
    EXPECT_FALSE(runProcessForOutput("/nonexistent/tool", {}, out));
    EXPECT_TRUE(out.isEmpty());
}

} // namespace SystemInfoTest_detail
