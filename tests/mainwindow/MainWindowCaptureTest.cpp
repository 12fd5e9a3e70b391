// The main window's window-state text, widget pictures and vowel-chart toggles.
#include "mainwindow/MainWindow.h"
#include "mainwindow/ScreenshotJob.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"

#include "Engine/settings/AuxWindowLayout.h"
#include "Engine/settings/SkarnelOptions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QToolBar>

#include <memory>

namespace MainWindowCaptureTests {

class MainWindowCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<MainWindow>();
        window->initialize();
    }
    Options::SkarnelOptions& options() { return engine.handle->getOptions(); }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowCaptureTest, WindowStateTextRestoresTheToolbarsAndIgnoresEmptyText)
{
    QToolBar* bar = window->addToolBar(QStringLiteral("probe"));
    bar->setObjectName(QStringLiteral("ProbeToolBar"));
    window->show();
    bar->setVisible(true);
    Options::AuxWindowLayout layout;
    window->saveStateText(layout);
    EXPECT_FALSE(layout.stateData.isEmpty());
    EXPECT_EQ(QByteArray::fromBase64(layout.stateData.toUtf8()).toBase64(), layout.stateData.toUtf8());

    bar->setVisible(false);
    window->restoreStateText(layout);
    EXPECT_TRUE(bar->isVisible());

    bar->setVisible(false);
    Options::AuxWindowLayout empty;
    window->restoreStateText(empty);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(MainWindowCaptureTest, WidgetPicturesAreNamedAfterThePageAndCounted)
{
    QLabel label(QStringLiteral("page"));
    label.resize(120, 40);
    ScreenshotJob job;
    job.pathPrefix = TestEnv::makeTempDir(QStringLiteral("shots")) + QStringLiteral("/");
    job.baseName = QStringLiteral("en");
    job.widget = &label;

    window->saveWidgetScreenshot(job, std::string());
    EXPECT_EQ(job.counter, 0);

    window->saveWidgetScreenshot(job, "ref-settings-audio");
    EXPECT_EQ(job.counter, 1);
    const QImage picture(job.pathPrefix + QStringLiteral("en-ref-settings-audio.png"));
    EXPECT_EQ(picture.size(), label.size() * label.devicePixelRatioF());

    LogCapture log;
    job.pathPrefix = QStringLiteral("/proc/no-such-folder/");
    window->saveWidgetScreenshot(job, "ref-settings-audio");
    EXPECT_EQ(job.counter, 1);
    EXPECT_TRUE(log.text().contains(QStringLiteral("Failed to save screenshot /proc/no-such-folder/en-ref-settings-audio.png")))
        << log.text().toStdString();
}

TEST_F(MainWindowCaptureTest, VowelChartTogglesFlipTheirOptionAndCheckTheirEntries)
{
    struct Case
    {
        int id;
        bool Options::SkarnelOptions::*flag;
    };
    const Case cases[] = {
        {MainWindow::ID_VOWELCHARTCONTEXT_LOGARITHMIC, &Options::SkarnelOptions::vowelChartIsLog},
        {MainWindow::ID_VOWELCHARTCONTEXT_SHOWHARMONICVOWELS, &Options::SkarnelOptions::vowelChartHarmonicVowels},
        {MainWindow::ID_VOWELCHARTCONTEXT_SHOWRESONANCEMATRIX, &Options::SkarnelOptions::vowelChartShowResonanceMatrix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QAction* action = window->action(c.id);
        ASSERT_NE(action, nullptr);
        for (int round = 0; round < 2; ++round) {
            const bool before = options().*c.flag;
            action->trigger();
            EXPECT_EQ(options().*c.flag, !before);
            window->updateActionStates();
            EXPECT_EQ(action->isChecked(), !before);
        }
    }
}

} // namespace MainWindowCaptureTests
