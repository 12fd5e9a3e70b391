// The file progress dialog: its titles and buttons per operation type, the throttling of progress
// reports (quiet first second, 250 ms gap, 5 s for an unchanged figure), the remaining-time texts,
// the growing precision of slow progress, the file-name display and the Cancel button.
#include "dialogs/FileProgressDialog.h"

#include "common/TestMain.h"
#include "core/StringTableQt.h"
#include "engine/AppEngineStateTestSupport.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace FileProgressDialogTests {

/// The dialog on a clock the test sets (milliseconds since the stage started).
class ClockedDialog : public FileProgressDialog
{
public:
    using FileProgressDialog::FileProgressDialog;
    qint64 now = 0;

protected:
    qint64 elapsedMs() const override { return now; }
};

class FileProgressDialogTest : public ::testing::Test
{
protected:
    QProgressBar* bar(const FileProgressDialog& dialog) const { return dialog.findChild<QProgressBar*>(); }
    StringTableQt texts;
};

TEST_F(FileProgressDialogTest, TheOperationTypeGivesTitleButtonsAndLifetime)
{
    const struct
    {
        int type;
        bool cancelable;
        const char* title; // the stage title a file operation shows first
        bool cancelButton;
        bool closeButton;
        bool deletesItself;
    } cases[] = {
        {0, true, "Opening file", true, true, false},
        {1, true, "Saving file", true, true, false},
        {1, false, "Saving file", false, false, false},
        {2, true, "", true, true, false},
        {4, true, "", true, false, true},
    };
    for (const auto& c : cases) {
        FileProgressDialog dialog(c.type, nullptr, c.cancelable);
        EXPECT_EQ(dialog.windowTitle(), "Lumarel") << c.type;
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal) << c.type;
        EXPECT_EQ(dialog.findChild<QPushButton*>() != nullptr, c.cancelButton) << c.type << c.cancelable;
        EXPECT_EQ(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint), c.closeButton) << c.type;
        EXPECT_EQ(dialog.testAttribute(Qt::WA_DeleteOnClose), c.deletesItself) << c.type;
        EXPECT_EQ(dialog.minimumDuration(), 500) << c.type;
        EXPECT_FALSE(dialog.isVisible()) << c.type;
        // The file operation's header starts with the type's title.
        AppEngineStateTestSupport::EngineUnderTest engine;
        FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
        EXPECT_FALSE(dialog.openFile(session, "/no/such/take.wav", nullptr));
        EXPECT_EQ(dialog.labelText(), QStringLiteral("%1 <b>/no/such/take.wav</b><br/>").arg(QLatin1String(c.title)))
            << c.type;
        engine.handle->closeFileSession(session);
    }
}

TEST_F(FileProgressDialogTest, ReportsAreThrottledAndShowTheRemainingTime)
{
    ClockedDialog dialog(1, nullptr);
    dialog.onLoadStarted(QStringLiteral("Encoding"), false);
    EXPECT_EQ(dialog.labelText(), "Encoding");

    // Nothing during the first second.
    dialog.now = 999;
    EXPECT_TRUE(dialog.onLoadProgress(40.0));
    EXPECT_EQ(dialog.labelText(), "Encoding");
    EXPECT_EQ(dialog.value(), -1) << "the bar keeps its value until the first accepted update";

    dialog.now = 1000;
    EXPECT_TRUE(dialog.onLoadProgress(40.0));
    EXPECT_EQ(dialog.labelText(), "Encoding (2 seconds left)"); // 60 x 25 ms = 1.5 s, rounded up
    EXPECT_EQ(dialog.value(), 40);
    EXPECT_EQ(bar(dialog)->format(), "%p%");

    // Within 250 ms of the last update, and an unchanged figure within 5 s: nothing.
    dialog.now = 1249;
    EXPECT_TRUE(dialog.onLoadProgress(60.0));
    dialog.now = 2000;
    EXPECT_TRUE(dialog.onLoadProgress(40.2));
    EXPECT_EQ(dialog.value(), 40);
    dialog.now = 2000;
    EXPECT_TRUE(dialog.onLoadProgress(50.0));
    EXPECT_EQ(dialog.value(), 50);
    EXPECT_EQ(dialog.labelText(), "Encoding (2 seconds left)");

    // The extra line appears under the stage line from the next refresh on.
    dialog.setLoadText(QStringLiteral("Pass 2\nof 2 <fast>"));
    dialog.now = 2500;
    EXPECT_TRUE(dialog.onLoadProgress(80.0));
    EXPECT_EQ(dialog.labelText(), "Encoding (1 seconds left)<br/>Pass 2<br/>of 2 &lt;fast&gt;");

    // A new stage starts the quiet period again and drops the extra line.
    dialog.onLoadStarted(QStringLiteral("Peaks"), true);
    EXPECT_EQ(dialog.value(), 0) << "shown at zero at once";
    EXPECT_EQ(dialog.labelText(), "Peaks");
    dialog.now = 2600;
    EXPECT_TRUE(dialog.onLoadProgress(90.0));
    EXPECT_EQ(dialog.value(), 90);
}

TEST_F(FileProgressDialogTest, RemainingTimeAndPercentTexts)
{
    const struct
    {
        double percent;
        qint64 elapsed;
        const char* line;
        int value;
    } cases[] = {
        {50.0, 59000, "Stage (59 seconds left)", 50},
        {50.0, 60000, "Stage (1:00 minutes left)", 50},
        {50.0, 125000, "Stage (2:05 minutes left)", 50},
        {100.0, 7000, "Stage (0 seconds left)", 100},
        {-5.0, 7000, "Stage", 0},   // no estimate without progress
        {150.0, 3000, "Stage", 100}, // past the end: at the maximum, the estimate below 0 not shown
    };
    for (const auto& c : cases) {
        ClockedDialog dialog(1, nullptr);
        dialog.onLoadStarted(QStringLiteral("Stage"), false);
        dialog.now = c.elapsed;
        EXPECT_TRUE(dialog.onLoadProgress(c.percent));
        EXPECT_EQ(dialog.labelText(), c.line) << c.percent << " " << c.elapsed;
        EXPECT_EQ(dialog.value(), c.value) << c.percent;
        EXPECT_EQ(dialog.maximum(), 100);
    }
}

TEST_F(FileProgressDialogTest, SlowProgressGainsDecimalsThatAreKept)
{
    ClockedDialog dialog(0, nullptr);
    dialog.onLoadStarted(QStringLiteral("Decoding"), false);
    dialog.now = 1000;
    dialog.onLoadProgress(10.0);
    EXPECT_EQ(dialog.percentDecimals(), 0);

    // The same whole percent for 5 s: one decimal.
    dialog.now = 6000;
    dialog.onLoadProgress(10.2);
    EXPECT_EQ(dialog.percentDecimals(), 1);
    EXPECT_EQ(bar(dialog)->format(), "10.2%");
    EXPECT_EQ(dialog.maximum(), 1000);
    EXPECT_EQ(dialog.value(), 102);

    // Each further stale figure adds one, up to three.
    dialog.now = 11000;
    dialog.onLoadProgress(10.2004);
    EXPECT_EQ(dialog.percentDecimals(), 2);
    EXPECT_EQ(bar(dialog)->format(), "10.20%");
    EXPECT_EQ(dialog.maximum(), 10000);
    dialog.now = 16000;
    dialog.onLoadProgress(10.20041);
    EXPECT_EQ(dialog.percentDecimals(), 3);
    EXPECT_EQ(bar(dialog)->format(), "10.200%");
    EXPECT_EQ(dialog.maximum(), 100000);
    dialog.now = 21000;
    dialog.onLoadProgress(10.20042);
    EXPECT_EQ(dialog.percentDecimals(), 3);

    // The next stage keeps the precision.
    dialog.onLoadStarted(QStringLiteral("Peaks"), true);
    EXPECT_EQ(bar(dialog)->format(), "0.000%");
    dialog.now = 1000;
    dialog.onLoadProgress(25.0);
    EXPECT_EQ(dialog.percentDecimals(), 3);
    EXPECT_EQ(dialog.value(), 25000);
}

TEST_F(FileProgressDialogTest, CancelStopsTheOperationUntilTheNextStage)
{
    ClockedDialog dialog(1, nullptr, true);
    dialog.onLoadStarted(QStringLiteral("Saving"), false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* cancel = dialog.findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);

    EXPECT_TRUE(dialog.isLoadCanceled());
    EXPECT_TRUE(dialog.wasCanceled());
    dialog.now = 10; // inside the quiet period the answer is already false
    EXPECT_FALSE(dialog.onLoadProgress(5.0));
    dialog.now = 5000;
    EXPECT_FALSE(dialog.onLoadProgress(50.0));

    dialog.onLoadStarted(QStringLiteral("Next"), false);
    EXPECT_FALSE(dialog.isLoadCanceled());
    EXPECT_TRUE(dialog.onLoadProgress(50.0));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(dialog.isLoadCanceled());
    dialog.resetCanceled();
    EXPECT_FALSE(dialog.isLoadCanceled());
}

TEST_F(FileProgressDialogTest, TheEndAcceptsOrRejects)
{
    for (const bool success : {true, false}) {
        FileProgressDialog dialog(1, nullptr);
        dialog.show();
        dialog.onLoadFinished(success);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), success ? QDialog::Accepted : QDialog::Rejected);
    }
}

// An edit's progress display (type 4, shown at once) that finished within its first second, and a
// file operation's that finished before it ever showed: neither comes back when its forced show or
// QProgressDialog's minimum duration runs out. A self-deleting one is deleted only once the event
// loop it finished in gets control back; in a menu's or a dialog's nested loop that can be seconds
// later, and it came back there as a window-modal box over the dialog. Here it is kept outright.
// A new stage shows the dialog again.
TEST_F(FileProgressDialogTest, AFinishedDialogDoesNotShowItselfAgain)
{
    const struct
    {
        int type;
        bool shownAtOnce;
    } cases[] = {{4, true}, {1, false}, {0, false}};
    for (const auto& c : cases) {
        auto dialog = std::make_unique<FileProgressDialog>(c.type, nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->onLoadStarted(QStringLiteral("Rendering"), false);
        if (c.shownAtOnce) {
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << c.type;
        }
        dialog->onLoadFinished(true);
        EXPECT_FALSE(dialog->isVisible()) << c.type;
        // Past both timers (500 and 1000 ms).
        QElapsedTimer clock;
        clock.start();
        bool shown = false;
        while (clock.elapsed() < 1300 && !shown) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            shown = dialog->isVisible();
        }
        EXPECT_FALSE(shown) << "type " << c.type << " came back after it finished";
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.type;

        dialog->onLoadStarted(QStringLiteral("Again"), false);
        dialog->show();
        EXPECT_TRUE(dialog->isVisible()) << "a new stage shows it, type " << c.type;
    }
}

TEST_F(FileProgressDialogTest, LongPathsShowTheFileNameAndLongNamesAreElided)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
    const QString longFolder = QStringLiteral("/no/such/") + QString(60, QLatin1Char('f'));
    const QString longName = QString(80, QLatin1Char('n')) + QStringLiteral(".wav");

    FileProgressDialog dialog(0, nullptr);
    EXPECT_FALSE(dialog.openFile(session, (longFolder + QStringLiteral("/take.wav")).toUtf8().constData(), nullptr));
    EXPECT_EQ(dialog.labelText(), "Opening file <b>take.wav</b><br/>");

    EXPECT_FALSE(dialog.openFile(session, (longFolder + QLatin1Char('/') + longName).toUtf8().constData(), nullptr));
    const QString text = dialog.labelText();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(".wav</b>"))) << "elided in the middle";
    EXPECT_GE(dialog.minimumWidth(), dialog.width()) << "the dialog does not shrink while it runs";
    engine.handle->closeFileSession(session);
}

} // namespace FileProgressDialogTests
