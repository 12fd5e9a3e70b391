// The main window's image export on the test display: one widget and the whole window (its screen
// region) saved as PNG and JPG under the document's name, a second picture numbered instead of
// replacing the first, and a target folder that cannot be made reported in the log with nothing
// saved.
#include "common/DisplayChild.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "views/document/TarveloView.h"

#include "Engine/session/FileSession.h"
#include "Engine/settings/ImageExportOptions.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace MainWindowImageExportTests {

using DisplayChild::inChild;

class MainWindowImageExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        folder = TestEnv::makeTempDir(QStringLiteral("imageexport"));
        engine.handle->getOptions().showExportedFilesInExplorer = false;
        options() = Options::ImageExportOptions();
        options().makeNamesUnique = true;
        window = std::make_unique<MainWindow>();
        window->initialize();
        window->resize(640, 420);
        probe = new QLabel(QStringLiteral("probe"), window.get());
        probe->setStyleSheet(QStringLiteral("background: rgb(255, 0, 0); color: rgb(255, 255, 255);"));
        probe->setGeometry(40, 90, 160, 90);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        probe->raise();
        probe->show();
    }
    void TearDown() override
    {
        if (view) {
            FileSession* session = view->session();
            view.reset();
            engine.handle->closeFileSession(session);
        }
        window.reset();
    }
    void openDocument()
    {
        const QString wav = folder + QStringLiteral("/take.wav");
        ASSERT_TRUE(SessionTestSupport::writeWav(wav.toStdString(), 1, 4800));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wav.toStdString(), nullptr, std::string()));
        engine.handle->setCurrentFileSession(view->session());
        ASSERT_NE(view->session()->getMainView(), nullptr);
    }
    Options::ImageExportOptions& options() { return engine.handle->getImageExportOptions(); }
    QStringList pictures() const
    {
        return QDir(folder).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    }
    /// Keeps a copy for a look at the pictures when LUMAREL_SCREENSHOT_DIR is set.
    void keep(const QString& name) const
    {
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            QFile::copy(folder + QLatin1Char('/') + name, dir + QStringLiteral("/image-export-") + name);
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TarveloView> view;
    QLabel* probe = nullptr;
    QString folder;
};

TEST_F(MainWindowImageExportTest, AWidgetAndTheWindowAreSavedAsPngAndJpgWithNumberedNames)
{
    if (!inChild())
        return DisplayChild::run();
    openDocument();
    LogCapture log;
    options().suffix = QStringLiteral("png");
    window->exportWidgetImage(probe);
    window->exportWidgetImage(probe);
    options().suffix = QStringLiteral("jpg");
    window->exportWindowImage(false);
    window->exportWidgetImage(probe);
    EXPECT_EQ(pictures(), (QStringList{"take.jpg", "take.png", "take_1.jpg", "take_1.png"})) << log.text().toStdString();
    for (const QString& name : pictures())
        keep(name);

    const qreal ratio = probe->devicePixelRatioF();
    for (const QString& name : {QStringLiteral("take.png"), QStringLiteral("take_1.png"), QStringLiteral("take_1.jpg")}) {
        const QImage widget(folder + QLatin1Char('/') + name);
        ASSERT_FALSE(widget.isNull()) << name.toStdString();
        EXPECT_EQ(widget.size(), probe->size() * ratio) << name.toStdString();
        const QColor corner = widget.pixelColor(2, 2);
        EXPECT_GT(corner.red(), 230) << name.toStdString();
        EXPECT_LT(corner.green() + corner.blue(), 40) << name.toStdString();
    }
    const QImage whole(folder + QStringLiteral("/take.jpg"));
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(whole.size(), window->frameGeometry().size() * window->devicePixelRatioF());
    // (The GPU window, a native child, lies over the probe on the screen: no pixel check here.)
    EXPECT_EQ(log.text().count(QStringLiteral("Image Export created the following file:")), 4) << log.text().toStdString();
    EXPECT_TRUE(log.text().contains(folder + QStringLiteral("/take.jpg"))) << log.text().toStdString();
}

TEST_F(MainWindowImageExportTest, AFolderThatCannotBeMadeIsReportedAndNothingIsSaved)
{
    if (!inChild())
        return DisplayChild::run();
    LogCapture log;
    openDocument();
    // A file stands where the picture's folder would be made (a read-only folder would not stop
    // a test that runs as root).
    QFile blocker(folder + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    options().useRecordingFilename = false;
    options().setBaseName(QStringLiteral("blocker/shot"));
    window->exportWindowImage(false);
    // The log drops an exact repeat of its previous line: a line between the attempts lets the
    // second report show.
    logMessage("between the two attempts");
    window->exportWidgetImage(probe);
    EXPECT_TRUE(pictures().isEmpty());
    EXPECT_EQ(log.text().count(QStringLiteral("Imageexport failed to create dir '%1/blocker/shot.png' or dir is not "
                                              "writeable.").arg(folder)),
              2)
        << log.text().toStdString();
    EXPECT_FALSE(log.text().contains(QStringLiteral("Image Export created the following file:")));
}

} // namespace MainWindowImageExportTests
