// The open-web-link command of the main window from end to end: the web-link dialog takes a link
// to a clip on a local server (made with ffmpeg's lavfi), the real yt-dlp checks it and downloads
// it confined, and the file opens as a document whose samples equal the clip's sound as ffmpeg
// decodes it.
#include "mainwindow/MainWindow.h"

#include "Engine/media/VideoDownloader.h"
#include "Engine/session/FileSession.h"
#include "common/TestMain.h"
#include "dialogs/ModalStep.h"
#include "dialogs/weblink/OpenVideolinkDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "engine/media/WebLinkFixtures.h"
#include "common/MissingService.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

TEST(MainWindowWebLinks, ALinkOpensAsADocumentOfTheClip)
{
    if (!QFileInfo::exists("/usr/bin/yt-dlp"))
        SKIP_OR_FAIL_WITHOUT("yt-dlp") << "yt-dlp is not installed";
    AppEngineStateTestSupport::EngineUnderTest engine;
    QSettings().clear();
    const QString root = TestEnv::makeTempDir("www");
    ASSERT_TRUE(WebLinkFixtures::makeClip(root + "/lesson.wav", 2.0, 330));
    WebLinkFixtures::MediaServer server(root);
    ASSERT_TRUE(server.isRunning());
    const QString downloads = TestEnv::makeTempDir("downloads");
    QSettings().setValue("mediaDownloadFolder", QStringList{downloads});
    OpenVideolinkDialog::storedConfirmation(true, true);

    auto window = std::make_unique<MainWindow>();
    window->init();
    QAction* command = window->action(MainWindow::ID_FILE_OPEN_VIDEOLINK);
    ASSERT_NE(command, nullptr);
    bool opened = false;
    ModalStep::on<OpenVideolinkDialog>([&](OpenVideolinkDialog* dialog) {
        dialog->m_videoLink->setFocus();
        QTest::keyClicks(dialog->m_videoLink, server.url("/media/lesson.wav?every=5"));
        QTest::keyClick(dialog->m_videoLink, Qt::Key_Tab);
        if (!QTest::qWaitFor([&] { return dialog->isUrlVerified(); }, 60000)) {
            ADD_FAILURE() << "the link was not verified: " << dialog->m_durationLabel->text().toStdString();
            dialog->reject();
            return;
        }
        opened = true;
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    command->trigger();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(engine.handle->hasCurrentFileSession());
    FileSession* document = engine.handle->getCurrentFileSession();
    // yt-dlp's own file name for the link, with the format's extension, in the chosen folder.
    const QFileInfo file(QString::fromStdString(document->getFilePath()));
    EXPECT_EQ(file.absolutePath().toStdString(), downloads.toStdString());
    EXPECT_EQ(file.suffix().toStdString(), "wav");

    const QVector<float> clip = WebLinkFixtures::decodeWithFfmpeg(root + "/lesson.wav");
    const std::vector<short> samples = SessionTestSupport::trackSamples(*document->getFileManager());
    ASSERT_EQ(samples.size(), size_t(clip.size()));
    ASSERT_GT(clip.size(), 80000);
    size_t differing = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != short(std::lrint(clip[int(i)] * 32768.0f)))
            ++differing;
    EXPECT_EQ(differing, 0u);

    window.reset();
    while (engine.handle->hasCurrentFileSession())
        engine.handle->closeFileSession(engine.handle->getCurrentFileSession());
}
