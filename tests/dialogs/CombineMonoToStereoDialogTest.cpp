// The combine-to-stereo dialog on real open documents: both lists show every document sorted by
// title with its rate as a note; a pair of equal rates (also one document for both channels) is
// taken, a pair of different rates is refused with a warning and leaves both ids at 0, and with
// fewer than two documents OK is refused with a message. Driven by keyboard and mouse on the test
// display.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "common/WidgetInput.h"
#include "dialogs/CombineMonoToStereoDialog.h"
#include "dialogs/ModalStep.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"

#include "Engine/session/FileSession.h"
#include "widgets/FontStyleComboBox.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace CombineMonoToStereoDialogTests {

class CombineMonoToStereoDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { folder = TestEnv::makeTempDir(QStringLiteral("combine")); }
    void TearDown() override
    {
        for (FileSession* session : sessions)
            engine.handle->closeFileSession(session);
    }
    /// Opens a mono WAV file of that name and rate; answers its title.
    QString open(const char* name, int rate)
    {
        const std::string path = (folder + QLatin1Char('/') + QLatin1String(name)).toStdString();
        EXPECT_TRUE(SessionTestSupport::writeWav(path, 1, 4800, SessionTestSupport::testSample, rate));
        FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
        sessions.push_back(session);
        EXPECT_TRUE(session->openFile(path, nullptr, std::string()));
        ids[session->getTitle()] = session->getSessionId();
        return session->getTitle();
    }
    static QStringList entries(const QComboBox* list, int role)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemData(i, role).toString();
        return out;
    }
    /// Chooses the two entries and presses OK; when a warning is expected, answers it with OK.
    /// Answers the warning's title and text, or an empty text when none came.
    static QString choose(CombineMonoToStereoDialog& dialog, const QString& left, const QString& right,
                          bool expectWarning)
    {
        if (!left.isEmpty()) {
            EXPECT_TRUE(WidgetInput::chooseEntry(dialog.ui->m_leftFile, left));
        }
        if (!right.isEmpty()) {
            EXPECT_TRUE(WidgetInput::chooseEntry(dialog.ui->m_rightFile, right));
        }
        auto warning = std::make_shared<QString>();
        // Only a warning that is expected is waited for: a step left waiting would answer the
        // next case's warning.
        if (expectWarning)
            ModalStep::on<QMessageBox>([warning](QMessageBox* box) {
                *warning = box->windowTitle() + QLatin1Char('|') + box->text();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
        QTest::mouseClick(dialog.ui->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return *warning;
    }
    static void show(CombineMonoToStereoDialog& dialog)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    QString folder;
    std::vector<FileSession*> sessions;
    std::map<QString, int> ids;
};

TEST_F(CombineMonoToStereoDialogTest, PairsOfEqualRatesAreTaken)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    const QString voice = open("voice.wav", 44100);
    const QString egg = open("egg.wav", 48000);
    const QString accompaniment = open("accompaniment.wav", 44100);

    struct Case
    {
        QString left;
        QString right;
        QString warning; // empty: accepted
    };
    const Case cases[] = {
        {voice, accompaniment, QString()},
        {voice, voice, QString()}, // one document for both channels: its rates agree
        {egg, voice, QStringLiteral("Lumarel|Please select files with the same sampling rate.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.left + QLatin1Char('+') + c.right).toStdString());
        CombineMonoToStereoDialog dialog;
        show(dialog);
        // Every document in both lists, sorted by title, with its rate.
        const QStringList sorted{accompaniment, egg, voice};
        for (QComboBox* list : {static_cast<QComboBox*>(dialog.ui->m_leftFile),
                                static_cast<QComboBox*>(dialog.ui->m_rightFile)}) {
            EXPECT_EQ(entries(list, Qt::DisplayRole), sorted);
            EXPECT_EQ(entries(list, FontStyleComboBox::detailRole),
                      (QStringList{"44100 Hz", "48000 Hz", "44100 Hz"}));
        }
        EXPECT_EQ(choose(dialog, c.left, c.right, !c.warning.isEmpty()), c.warning);
        if (c.warning.isEmpty()) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.leftSessionId, ids[c.left]);
            EXPECT_EQ(dialog.rightSessionId, ids[c.right]);
        } else {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.leftSessionId, 0);
            EXPECT_EQ(dialog.rightSessionId, 0);
        }
    }
}

TEST_F(CombineMonoToStereoDialogTest, FewerThanTwoDocumentsAreRefused)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    for (int documents : {0, 1}) {
        SCOPED_TRACE(documents);
        if (documents == 1)
            open("voice.wav", 44100);
        CombineMonoToStereoDialog dialog;
        show(dialog);
        EXPECT_EQ(dialog.ui->m_leftFile->count(), documents);
        EXPECT_EQ(choose(dialog, QString(), QString(), true),
                  QStringLiteral("Lumarel|Please open two files to combine them into a stereo file."));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.leftSessionId, 0);
        EXPECT_EQ(dialog.rightSessionId, 0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

} // namespace CombineMonoToStereoDialogTests
