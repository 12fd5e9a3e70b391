// Pictures of the program: a widget's own rendering and the main window's screen region saved in
// each image format under the recording's name, numbered or replaced, the pointer drawn only
// inside the picture, the menu-bar strip above the window only from a screen with a bar, and the
// reports of a failed capture, a missing session, a folder that cannot be made and a failed write.
#include "common/DisplayChild.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"
#include "widgets/ImageExporter.h"
#include "widgets/ScreenFrameGeometry.h"

#include "Engine/session/FileSession.h"
#include "Engine/settings/ImageExportOptions.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QDir>
#include <QFile>
#include <QCursor>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ImageExporterTests {

class ImageExporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("images"));
        const QString wav = folder + QStringLiteral("/Take 3.wav");
        ASSERT_TRUE(SessionTestSupport::writeWav(wav.toStdString(), 1, 4800));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wav.toStdString(), nullptr, std::string()));
        engine.handle->getOptions().showExportedFilesInExplorer = false;
        options = Options::ImageExportOptions();
        options.makeNamesUnique = false;
        mainWindow.resize(320, 200);
        mainWindow.setText(QStringLiteral("main window"));
        mainWindow.setStyleSheet(QStringLiteral("background: rgb(0, 0, 255);"));
        target.setParent(&mainWindow);
        target.setGeometry(10, 10, 120, 60);
        target.setStyleSheet(QStringLiteral("background: rgb(255, 0, 0);"));
        exporter.mainWindow = &mainWindow;
        exporter.options = &options;
        exporter.session = view->session();
    }
    void TearDown() override
    {
        if (view) {
            FileSession* session = view->session();
            view.reset();
            engine.handle->closeFileSession(session);
        }
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<TarveloView> view;
    QString folder;
    QLabel mainWindow;
    QLabel target;
    Options::ImageExportOptions options;
    ImageExporter exporter;
};

TEST_F(ImageExporterTest, AWidgetIsSavedInEachFormatUnderTheRecordingsName)
{
    const QStringList formats = {"png", "jpg", "jpeg", "webp"};
    for (const QString& suffix : formats) {
        if (!QImageWriter::supportedImageFormats().contains(suffix.toLatin1()))
            continue;
        options.suffix = suffix;
        std::string log;
        ASSERT_TRUE(exportImage(exporter, &target, false, log)) << suffix.toStdString() << log;
        const QString path = folder + QStringLiteral("/Take 3.") + suffix;
        EXPECT_NE(log.find(path.toStdString()), std::string::npos) << log;
        QImageReader reader(path);
        EXPECT_EQ(QString::fromLatin1(reader.format()), suffix == "jpg" ? "jpeg" : suffix) << suffix.toStdString();
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << suffix.toStdString();
        EXPECT_EQ(image.size(), target.size() * target.devicePixelRatioF());
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_GT(middle.red(), 200) << "no tint: the widget's red";
        EXPECT_LT(middle.blue(), 60);
    }
}

TEST_F(ImageExporterTest, NamesAreNumberedOrReplacedAsAsked)
{
    std::string log;
    const QString first = folder + QStringLiteral("/Take 3.png");
    ASSERT_TRUE(exportImage(exporter, &target, false, log));
    const qint64 firstSize = QFileInfo(first).size();
    target.resize(200, 90);
    ASSERT_TRUE(exportImage(exporter, &target, false, log));
    EXPECT_NE(QFileInfo(first).size(), firstSize) << "replaced";
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 1);

    // Numbered by the program's file-numbering rule (a number ending the name counts up).
    options.makeNamesUnique = true;
    ASSERT_TRUE(exportImage(exporter, &target, false, log));
    ASSERT_TRUE(exportImage(exporter, &target, false, log));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 3) << log;
    EXPECT_TRUE(QDir(folder).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".Take")).isEmpty())
        << "no temporary file left behind";
}

TEST_F(ImageExporterTest, FailuresAreReportedAndWriteNothing)
{
    {
        LogCapture programLog;
        options.sourceMode = 1;
        std::string log;
        EXPECT_FALSE(exportImage(exporter, &mainWindow, false, log)) << "no GPU window";
        EXPECT_EQ(log, "\nError: Failed to capture window content");
        EXPECT_TRUE(programLog.text().contains("Could not access OpenGL window for framebuffer capture."));
        options.sourceMode = 0;
    }
    {
        ImageExporter noSession = exporter;
        noSession.session = nullptr;
        std::string log;
        EXPECT_FALSE(exportImage(noSession, &target, false, log));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Take 3.png")));
    }
    {
        // The target name is taken by a folder: the write fails and says where.
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Take 3.png")));
        std::string log;
        EXPECT_FALSE(exportImage(exporter, &target, false, log));
        EXPECT_EQ(log, "\nError creating: " + (folder + QStringLiteral("/Take 3.png")).toStdString());
    }
    {
        options.useRecordingFolder = false;
        options.setExportPath(QStringLiteral("/proc/none"));
        std::string log;
        EXPECT_FALSE(exportImage(exporter, &target, false, log)) << "the export folder does not exist";
    }
    {
        // The name asks for a folder where a file stands (a read-only folder would not stop a
        // test that runs as root).
        QFile blocker(folder + QStringLiteral("/blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        options.setExportPath(folder);
        options.useRecordingFilename = false;
        options.setBaseName(QStringLiteral("blocker/shot"));
        LogCapture programLog;
        std::string log;
        EXPECT_FALSE(exportImage(exporter, &target, false, log)) << "the picture's folder cannot be made";
        EXPECT_EQ(log, "Failed to create target directory.");
        EXPECT_TRUE(programLog.text().contains(
            QStringLiteral("Imageexport failed to create dir '%1/blocker/shot.png' or dir is not writeable.").arg(folder)))
            << programLog.text().toStdString();
    }
}

TEST(ImageExporterCursor, ThePointerIsDrawnOnlyInsideThePicture)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QImage before = image;
    drawCursorImage(image, QPoint(50, 5));
    EXPECT_EQ(image, before) << "outside: nothing drawn";
    drawCursorImage(image, QPoint(10, 10));
    EXPECT_NE(image, before);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue)) << "nothing above or left of the tip";
    EXPECT_NE(image.pixelColor(12, 20), QColor(Qt::blue));
}

// The menu-bar strip: only from a screen whose available area begins below a bar, and only for a
// window below that bar; on a second screen it starts at that screen's corner.
TEST(ImageExporterMenuStrip, TheStripLiesAboveTheAvailableAreaOfAScreenWithABar)
{
    struct Case
    {
        const char* name;
        QRect screen;
        QRect available;
        QRect frame;
        QRect strip;
    };
    const QRect screen(0, 0, 1600, 1000);
    const QRect belowBar(0, 24, 1600, 976);
    const Case cases[] = {
        {"no bar", screen, screen, QRect(100, 100, 800, 600), QRect()},
        {"window below the bar", screen, belowBar, QRect(100, 100, 800, 600), QRect(QPoint(0, 0), QPoint(799, 23))},
        {"window at the bar's foot", screen, belowBar, QRect(100, 24, 800, 600), QRect()},
        {"window reaching into the bar", screen, belowBar, QRect(100, 10, 800, 600), QRect()},
        {"second screen", QRect(1600, 0, 1280, 1024), QRect(1600, 30, 1280, 994), QRect(1700, 200, 640, 480),
         QRect(QPoint(1600, 0), QPoint(2239, 29))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRect strip(1, 1, 1, 1);
        screenFrameGeometryOf(c.screen, c.available, c.frame, true, &strip);
        EXPECT_EQ(strip, c.strip);
    }
}

// The strip goes above the window picture at every device pixel ratio (the painter places in
// logical pixels); what the narrower strip leaves uncovered is the background.
TEST(ImageExporterMenuStrip, TheStripIsComposedAboveTheWindowPicture)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage strip(30, 10, QImage::Format_RGB32);
        strip.fill(Qt::red);
        strip.setDevicePixelRatio(ratio);
        QImage window(40, 30, QImage::Format_RGB32);
        window.fill(Qt::green);
        window.setDevicePixelRatio(ratio);
        const QImage composed = composeBelowStrip(strip, window, ratio, Qt::blue);
        ASSERT_EQ(composed.size(), QSize(40, 40));
        EXPECT_EQ(composed.devicePixelRatio(), ratio);
        EXPECT_EQ(composed.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(composed.pixelColor(29, 9), QColor(Qt::red));
        EXPECT_EQ(composed.pixelColor(35, 5), QColor(Qt::blue)) << "beside the strip";
        EXPECT_EQ(composed.pixelColor(0, 10), QColor(Qt::green)) << "the window right below the strip";
        EXPECT_EQ(composed.pixelColor(39, 39), QColor(Qt::green));
    }
}

TEST_F(ImageExporterTest, TheMainWindowsScreenRegionWithThePointer)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    options.captureCursor = true;
    // The test display has no menu bar: asking for its strip adds nothing.
    options.includeMenu = true;
    mainWindow.setWindowTitle(QStringLiteral("image export main window"));
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    QCursor::setPos(mainWindow.mapToGlobal(QPoint(150, 150)));
    std::string log;
    ASSERT_TRUE(exportImage(exporter, &mainWindow, true, log)) << log;
    const QImage image(folder + QStringLiteral("/Take 3.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), mainWindow.width());
    EXPECT_EQ(image.size(), mainWindow.frameGeometry().size() * mainWindow.devicePixelRatioF()) << "the window alone";
    const QColor inside = image.pixelColor(image.width() / 4, image.height() - 20);
    EXPECT_GT(inside.blue(), 200) << "the window's own blue";
    image.save(TestEnv::makeTempDir(QStringLiteral("shots")) + QStringLiteral("/image-export-main-window.png"));
}

} // namespace ImageExporterTests
