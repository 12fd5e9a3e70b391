// The web-link dialog on the test display with real input: paste, consent, the link check on the
// thread pool while the window stays usable, the format lists and the selector, the error
// messages of the classes, and the recent download folders. yt-dlp is a stand-in that prints what
// yt-dlp -j prints for a page with separate and combined formats. With LUMAREL_SCREENSHOT_DIR set
// the grabs are kept there as weblink-<name>.png.
#include "dialogs/weblink/OpenVideolinkDialog.h"

#include "Engine/media/VideoDownloader.h"
#include "Engine/media/VideoDownloaderInfo.h"
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/ModalStep.h"
#include "dialogs/weblink/InstallYTDownloadDialog.h"
#include "engine/media/WebLinkFixtures.h"
#include "widgets/BusyIndicator.h"
#include "widgets/MediaFormatComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QThreadPool>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace OpenVideolinkDialogTest_detail {

const char* const pageInfo = R"({"title":"Aria","_filename":"Aria [abc].webm","description":"An aria",)"
                             R"("duration":125.7,"format_id":"137+251","formats":[)"
                             R"({"format_id":"140","ext":"m4a","acodec":"mp4a.40.2","vcodec":"none","abr":129,"asr":44100,"filesize":2000000},)"
                             R"({"format_id":"251","ext":"webm","acodec":"opus","vcodec":"none","abr":160,"asr":48000,"filesize_approx":2500000},)"
                             R"({"format_id":"136","ext":"mp4","acodec":"none","vcodec":"avc1","width":1280,"height":720,"fps":30,"tbr":1500},)"
                             R"({"format_id":"137","ext":"mp4","acodec":"none","vcodec":"avc1","width":1920,"height":1080,"fps":30,"tbr":4000,"filesize":40000000},)"
                             R"({"format_id":"18","ext":"mp4","acodec":"mp4a","vcodec":"avc1","width":640,"height":360,"fps":30,"tbr":600,"filesize":9000000},)"
                             R"({"format_id":"sb0","ext":"mhtml","acodec":"none","vcodec":"none"}]})";

// A stand-in that waits for the file "go" beside it before it answers, so that the test sees the
// check running.
QString installWaitingStandIn(const QByteArray& answer)
{
    return WebLinkFixtures::installStandIn(
        "d=$(dirname \"$0\"); i=0\nwhile [ ! -e \"$d/go\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n" +
        answer);
}

void release(const QString& standIn)
{
    QFile go(QFileInfo(standIn).absolutePath() + "/go");
    go.open(QIODevice::WriteOnly);
}

void grab(QWidget& window, const char* name)
{
    QTest::qWait(200);
    const QImage image = window.screen()->grabWindow(window.winId()).toImage();
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(dir).filePath(QStringLiteral("weblink-%1.png").arg(QLatin1String(name))));
}

QString rowId(MediaFormatComboBox* list)
{
    return list->currentIndex() < 0 ? QString("<none>") : list->currentData().toString();
}

} // namespace OpenVideolinkDialogTest_detail

using namespace OpenVideolinkDialogTest_detail;

TEST(OpenVideolinkDialog, PasteConsentCheckAndFormats)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    const QString standIn = installWaitingStandIn(QByteArray("cat <<'EOF'\n") + pageInfo + "\nEOF\n");
    const QString folder = TestEnv::makeTempDir("downloads");
    QSettings().setValue("mediaDownloadFolder", QStringList{folder});

    OpenVideolinkDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.m_disclaimerCheckbox->isEnabled());
    EXPECT_EQ(dialog.m_outputFolderControl->currentText(), folder);
    QPushButton* open = dialog.buttonBox->button(QDialogButtonBox::Open);
    EXPECT_FALSE(open->isEnabled());

    // A clipboard without a link: the message box, nothing else.
    QGuiApplication::clipboard()->setText("just words");
    ModalStep::on<QMessageBox>([](QMessageBox* box) {
        EXPECT_TRUE(box->text().startsWith("The clipboard does not seem to contain a valid URL.<br/>"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(dialog.m_pasteButton, Qt::LeftButton);
    EXPECT_TRUE(dialog.m_videoLink->text().isEmpty());

    // The first check asks for consent. Moving the focus out of the link field starts the check,
    // which needs the dialog to be the active window again after the message box.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QGuiApplication::clipboard()->setText("  https://media.example/watch?v=abc\n ");
    bool consentShown = false;
    ModalStep::on<InstallYTDownloadDialog>([&](InstallYTDownloadDialog* consent) {
        consentShown = true;
        ModalStep::clickIndicator(consent->findChild<QCheckBox*>("m_checkbox"));
        QTest::mouseClick(consent->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.m_pasteButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isCheckPending(); }, 20000))
        << "consent shown: " << consentShown << ", link: " << dialog.m_videoLink->text().toStdString()
        << ", status: " << dialog.m_durationLabel->text().toStdString();
    EXPECT_TRUE(consentShown);
    EXPECT_TRUE(OpenVideolinkDialog::storedConfirmation(false, false));
    EXPECT_TRUE(dialog.m_disclaimerCheckbox->isChecked());
    EXPECT_EQ(dialog.m_url, "https://media.example/watch?v=abc");
    EXPECT_EQ(dialog.m_durationLabel->text(), "Checking URL...");
    EXPECT_TRUE(dialog.m_busyIndicator->isVisible());
    EXPECT_FALSE(dialog.m_audioFormats->isEnabled());

    // The window answers while yt-dlp runs on the pool.
    dialog.m_fileName->setFocus();
    QTest::keyClicks(dialog.m_fileName, "typed");
    EXPECT_EQ(dialog.m_fileName->text(), "typed");
    EXPECT_TRUE(dialog.isCheckPending());
    grab(dialog, "checking");

    release(standIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isUrlVerified(); }, 30000));
    EXPECT_EQ(dialog.m_durationLabel->text(), "Duration: 2:05");
    EXPECT_FALSE(dialog.m_busyIndicator->isVisible());
    EXPECT_TRUE(open->isEnabled());
    // Rows: audio header + 140, 251, 18; video header + none + 136, 137, 18.
    EXPECT_EQ(dialog.m_audioFormats->count(), 4);
    EXPECT_EQ(dialog.m_videoFormats->count(), 5);
    EXPECT_EQ(rowId(dialog.m_videoFormats), "");
    EXPECT_EQ(rowId(dialog.m_audioFormats), "251");
    EXPECT_EQ(dialog.m_fileName->text(), "Aria [abc].webm");
    qint64 size = -1;
    EXPECT_EQ(dialog.formatSelector(&size), "251/ba/b[height<=480]/b");
    EXPECT_EQ(size, 2500000);
    grab(dialog, "verified");

    // The video list by keyboard: 136 (video only), 137, then the combined 18.
    dialog.m_videoFormats->setFocus();
    QTest::keyClick(dialog.m_videoFormats, Qt::Key_Down);
    EXPECT_EQ(rowId(dialog.m_videoFormats), "136");
    EXPECT_EQ(rowId(dialog.m_audioFormats), "251");
    EXPECT_EQ(dialog.m_fileName->text(), "Aria [abc].mp4");
    QTest::keyClick(dialog.m_videoFormats, Qt::Key_Down);
    EXPECT_EQ(dialog.formatSelector(&size), "137/bv*,251/ba");
    EXPECT_EQ(size, 42500000);
    QTest::keyClick(dialog.m_videoFormats, Qt::Key_Down);
    EXPECT_EQ(rowId(dialog.m_videoFormats), "18");
    EXPECT_EQ(rowId(dialog.m_audioFormats), "18") << "a combined format is chosen in both lists";
    EXPECT_EQ(dialog.formatSelector(&size), "18/b");
    // A separate audio stream moves the video list to the preferred video-only format.
    dialog.m_audioFormats->setFocus();
    QTest::keyClick(dialog.m_audioFormats, Qt::Key_Up);
    EXPECT_EQ(rowId(dialog.m_audioFormats), "251");
    EXPECT_EQ(rowId(dialog.m_videoFormats), "137");
    dialog.m_videoFormats->showPopup();
    grab(dialog, "video-list");
    dialog.m_videoFormats->hidePopup();

    // The same link again starts no check.
    dialog.verifyURL(" https://media.example/watch?v=abc ");
    EXPECT_FALSE(dialog.isCheckPending());

    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QSettings settings;
    EXPECT_TRUE(settings.value("Settings/videoDownloadIncludeVideo").toBool());
    EXPECT_EQ(settings.value("Settings/videoDownloadHeight").toInt(), 1080);
    EXPECT_EQ(dialog.m_targetPath, folder + "/Aria [abc].mp4");
    // The downloader adds the extension of what it fetched: it gets the name without the offered one,
    // while a name typed without that extension (or with a dot of its own) goes whole.
    EXPECT_EQ(dialog.downloadTargetStem(), folder + "/Aria [abc]");
    for (const QString& typed : {QStringLiteral("Lesson 3.5"), QStringLiteral("take.MP4"), QStringLiteral(".mp4")}) {
        dialog.m_fileName->setText(typed); // the field updates the target path as it changes
        EXPECT_EQ(dialog.downloadTargetStem(), typed == "take.MP4" ? folder + "/take" : folder + "/" + typed) << typed.toStdString();
    }
    EXPECT_EQ(dialog.m_title, "Aria");
    EXPECT_EQ(WebLinkFixtures::standInRuns(standIn).size(), 1);
}

TEST(OpenVideolinkDialog, FailuresShowTheirClassMessage)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    OpenVideolinkDialog::storedConfirmation(true, true);
    const struct
    {
        QByteArray script;
        const char* message;
    } cases[] = {
        {"echo \"ERROR: Sign in to confirm you're not a bot\" >&2; exit 1\n",
         "Sign in to this website in Firefox or Safari, then paste the link again."},
        {"echo 'ERROR: Unsupported URL: x' >&2; exit 1\n", "This link is not supported."},
        {"echo '{\"title\":\"a\"}'; echo '{\"title\":\"b\"}'\n",
         "This link is a playlist or channel. Please use a link to a single video."},
        {"echo 'ERROR: something new' >&2; exit 1\n", "Could not open URL"},
    };
    OpenVideolinkDialog dialog;
    dialog.show();
    // Leaving the link field starts the check only in the active window; on a busy display the
    // activation comes well after the window is exposed.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        WebLinkFixtures::installStandIn(c.script);
        dialog.m_videoLink->setFocus();
        dialog.m_videoLink->selectAll();
        QTest::keyClicks(dialog.m_videoLink, QString("https://media.example/%1").arg(++n));
        QTest::keyClick(dialog.m_videoLink, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isCheckPending(); }, 30000));
        EXPECT_EQ(dialog.m_durationLabel->text(), QString(c.message));
        EXPECT_EQ(dialog.m_durationLabel->styleSheet(), "color: red");
        EXPECT_FALSE(dialog.m_audioFormats->isEnabled());
        EXPECT_TRUE(dialog.m_videoLink->hasFocus());
    }
    grab(dialog, "error");
    // A text without "://" is no link.
    dialog.verifyURL("media.example");
    EXPECT_EQ(dialog.m_durationLabel->text(), "Could not open URL");
    EXPECT_TRUE(dialog.m_videoLink->text().isEmpty());
}

TEST(OpenVideolinkDialog, DroppingTheDialogDuringACheckIsSafe)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    OpenVideolinkDialog::storedConfirmation(true, true);
    const QString standIn = installWaitingStandIn(QByteArray("cat <<'EOF'\n") + pageInfo + "\nEOF\n");
    {
        OpenVideolinkDialog dialog;
        dialog.verifyURL("https://media.example/watch?v=gone");
        ASSERT_TRUE(dialog.isCheckPending());
        // yt-dlp runs (and waits) before the dialog goes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(QFileInfo(standIn).absolutePath() + "/args"); },
                                    30000));
    }
    release(standIn);
    // The task ends against the slot it shares, not the destroyed dialog.
    QThreadPool::globalInstance()->waitForDone(30000);
    QCoreApplication::processEvents();
    EXPECT_EQ(WebLinkFixtures::standInRuns(standIn).size(), 1);
}

TEST(OpenVideolinkDialog, RecentFoldersAndConsentBox)
{
    const QString base = TestEnv::makeTempDir("folders");
    for (int i = 0; i < 11; ++i) {
        OpenVideolinkDialog dialog;
        dialog.m_outputFolderControl->setCurrentText(QString("%1/f%2").arg(base).arg(i));
        dialog.reject();
    }
    OpenVideolinkDialog dialog;
    EXPECT_EQ(dialog.m_outputFolderControl->count(), 10);
    EXPECT_EQ(dialog.m_outputFolderControl->itemText(0), base + "/f10");
    EXPECT_EQ(dialog.m_outputFolderControl->itemText(9), base + "/f1");

    OpenVideolinkDialog::storedConfirmation(true, true);
    OpenVideolinkDialog confirmed;
    EXPECT_TRUE(confirmed.m_disclaimerCheckbox->isChecked());
    confirmed.m_disclaimerCheckbox->click(); // unticking stores the refusal
    EXPECT_FALSE(OpenVideolinkDialog::storedConfirmation(false, false));
    OpenVideolinkDialog next;
    EXPECT_FALSE(next.m_disclaimerCheckbox->isChecked());
    EXPECT_FALSE(next.m_disclaimerCheckbox->isEnabled());
}
