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
         "  DISPLAY=\n  HOME=/h\n  path=/bin\n  QSG_INFO=1\n  USER=ann\n\n"},
        {"secrets and proxy credentials redacted",
         {"API_TOKEN=abc", "https_proxy=http://bob:pw@proxy:3128", "GH_SECRET_KEY=x"},
         "Relevant Environment Variables:\n  (none set)\n\nAll Environment Variables:\n  API_TOKEN=<redacted>\n"
         "  GH_SECRET_KEY=<redacted>\n  https_proxy=http://<redacted>@proxy:3128\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(environmentSection(c.env), c.expected);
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
