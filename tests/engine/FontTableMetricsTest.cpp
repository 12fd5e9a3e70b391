// Font-table operations that need the font system (line heights, fitting, the system font). The
// test process has only a QCoreApplication, so these run in a child process that replaces it by a
// QGuiApplication on the offscreen platform.
#include "Engine/settings/FontTable.h"

#include "Engine/settings/ColorTable.h"
#include "common/ChildEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace FontTableMetricsTestDetail {

const char* const childVariable = "LUMAREL_FONT_METRICS_CHILD";

} // namespace FontTableMetricsTestDetail

TEST(FontTableMetrics, RunInAGuiProcess)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(FontTableMetricsTestDetail::childVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                ChildEntry::arguments("FontTableMetrics", "InGuiProcess"));
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("font metrics checked"), std::string::npos) << output;
}

CHILD_ENTRY(FontTableMetrics, InGuiProcess)
{
    if (qEnvironmentVariableIsEmpty(FontTableMetricsTestDetail::childVariable))
        GTEST_SKIP() << "runs only as the child of FontTableMetrics.RunInAGuiProcess";

    // The shared main owns the QCoreApplication; it is replaced here, and the process ends below
    // without returning, so the main never deletes it a second time.
    delete QCoreApplication::instance();
    {
        int argc = 1;
        char name[] = "engine_tests";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);

        // The macOS user-interface font becomes the system's general font.
        const std::string general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
        EXPECT_FALSE(general.empty());
        EXPECT_NE(general, ".AppleSystemUIFont");
        QFont system;
        FontTable::defaultInstance().entry(9).toQFont(system, false);
        EXPECT_EQ(system.family().toStdString(), general);
        EXPECT_DOUBLE_EQ(system.pointSizeF(), 13.0);
        const QString resolved = QFontInfo(system).family();
        EXPECT_TRUE(QFontDatabase::families().contains(resolved)) << resolved.toStdString();
        QFont fitted;
        FontTable::systemFont().fitToHeight(fitted, 20);
        EXPECT_EQ(fitted.family().toStdString(), general);

        // fitToHeight: the largest whole point size up to the height whose line height fits,
        // never below 1; the weight of the target font is kept (the entry's bold is not applied).
        for (const char* face : {"DejaVu Sans", "Arial", "RuzuzozaVaveRazed3", "Doulos SIL"}) {
            FontTable::Font entry(face, true, 12.0);
            for (int height : {1, 5, 12, 30}) {
                SCOPED_TRACE(std::string(face) + " height " + std::to_string(height));
                QFont font;
                font.setWeight(QFont::Normal);
                entry.fitToHeight(font, height);
                const int size = font.pointSize();
                EXPECT_EQ(font.family().toStdString(), face);
                EXPECT_EQ(font.weight(), QFont::Normal);
                EXPECT_GE(size, 1);
                EXPECT_LE(size, height);
                if (size > 1) {
                    EXPECT_LE(FontTable::fontHeight(font), height);
                }
                if (size < height) {
                    QFont larger = font;
                    larger.setPointSize(size + 1);
                    EXPECT_GT(FontTable::fontHeight(larger), height);
                }
            }
        }
        // At 1 point every font is taller than 1 pixel: the fitting stops at 1.
        QFont tiny;
        FontTable::Font("DejaVu Sans", false, 9.0).fitToHeight(tiny, 1);
        EXPECT_EQ(tiny.pointSize(), 1);

        // The line height of an entry follows the display scale factor.
        const FontTable::Font scales = FontTable::defaultInstance().entry(1);
        ColorTable::setDisplayScaleFactor(1.0);
        const int single = scales.height();
        EXPECT_EQ(single, FontTable::fontHeight(scales.toScaledQFont()));
        ColorTable::setDisplayScaleFactor(2.0);
        EXPECT_GT(scales.height(), single + single / 2);
        ColorTable::setDisplayScaleFactor(1.0);
    }
    std::printf("font metrics checked, %s\n", ::testing::Test::HasFailure() ? "with failures" : "all passed");
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}
