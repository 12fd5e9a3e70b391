// The marker-history clean-up on a real hvMetaData.db in a temporary folder, driven by mouse and
// keyboard on the test display: which records each choice finds (missing files, files not opened
// for a while with their dates set in SQL, annotated ones kept on request, open files never, a
// record without a path never taken for missing, a record found twice counted once), the preview
// dropped by any change, declining the question changing nothing, the clean-up removing the
// records and shrinking the file, and the choices kept for the next time.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "common/WidgetInput.h"
#include "dialogs/MarkerDbCleanupDialog.h"
#include "dialogs/ModalStep.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/MarkerDBOpenTestSupport.h"

#include "Engine/session/MarkerDB.h"
#include "core/IOFiles.h"
#include "platform/sqlite/SqliteStatement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace MarkerDbCleanupDialogTests {

using ModalStep::clickIndicator;

class MarkerDbCleanupDialogTest : public ::testing::Test
{
protected:
    MarkerDbCleanupDialogTest()
        : folder(TestEnv::makeTempDir(QStringLiteral("cleanup"))),
          dbPath((folder + QStringLiteral("/hvMetaData.db")).toStdString()),
          db(openDatabase(dbPath)),
          engine(db)
    {
    }
    static MarkerDB* openDatabase(const std::string& path)
    {
        auto* database = new MarkerDB();
        EXPECT_TRUE(database->openOrCreateFileMarkerDB(path.c_str()));
        return database;
    }
    SqliteConnection& raw() { return MarkerDBTestAccess::connection(*db); }

    /// Registers a file (made on disk when `exists`), `days` since it was last opened.
    int64_t addFile(const char* name, bool exists, int days)
    {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        if (exists) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const int64_t id = db->registerFile(path.toStdString(), 44100, 1000, nullptr, false, false);
        EXPECT_GT(id, 0) << name;
        raw().execute("UPDATE files SET lastaccess = julianday('now', '-" + std::to_string(days) +
                      " days') WHERE file_id=" + std::to_string(id));
        names[id] = name;
        return id;
    }
    /// Gives the file `count` described markers (it then counts as annotated).
    void annotate(int64_t fileId, int count = 1, int textLength = 10)
    {
        for (int i = 0; i < count; ++i) {
            SqliteStatement m(raw(), "INSERT INTO markers (file_id, startFrame, endFrame, color) VALUES (?, 1, 2, 0)");
            m.bindInt64(1, fileId);
            m.execute();
            SqliteStatement d(raw(), "INSERT INTO marker_desc (rowid, description) VALUES (last_insert_rowid(), ?)");
            d.bindText(1, std::string(static_cast<size_t>(textLength), 'a' + char(i % 26)));
            d.execute();
        }
    }
    /// The file records the history has, by name.
    std::set<std::string> remaining()
    {
        std::set<std::string> out;
        SqliteStatement q(raw(), "SELECT file_id FROM files");
        while (q.step())
            out.insert(names.count(q.getInt64(0)) ? names[q.getInt64(0)] : "?");
        return out;
    }
    int64_t idOf(const std::string& name) const
    {
        for (const auto& [id, n] : names)
            if (n == name)
                return id;
        return 0;
    }
    std::set<std::string> pendingNames() const
    {
        std::set<std::string> out;
        for (int64_t id : dialog->pendingIds)
            out.insert(names.at(id));
        return out;
    }
    /// The usual history: see each line.
    void addHistory()
    {
        addFile("recent.wav", true, 1);                       // never listed
        addFile("missing.wav", false, 1);                      // missing
        annotate(addFile("missing-notes.wav", false, 1));      // missing, annotated
        addFile("old.wav", true, 400);                         // older than a year
        addFile("old-missing.wav", false, 400);                // found by both criteria
        annotate(addFile("old-notes.wav", true, 400));         // old, annotated
        addFile("half-year.wav", true, 183);                   // just past 6 months (182 days)
        addFile("not-quite.wav", true, 181);                   // just within 6 months
        db->activateFile(addFile("open-missing.wav", false, 800)); // open in the program
        const int64_t noPath = addFile("no-path.wav", false, 1);
        raw().execute("UPDATE files SET fullpath = NULL WHERE file_id=" + std::to_string(noPath));
    }
    void openDialog()
    {
        dialog = std::make_unique<MarkerDbCleanupDialog>(nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->activateWindow();
    }
    void setChoice(bool missing, bool old, bool keep, const char* age)
    {
        for (auto [box, on] : {std::pair{dialog->m_removeMissing, missing}, std::pair{dialog->m_removeOld, old},
                               std::pair{dialog->m_keepAnnotated, keep}})
            if (box->isChecked() != on)
                clickIndicator(box);
        if (old) {
            ASSERT_TRUE(WidgetInput::chooseEntry(dialog->m_ageCombo, QLatin1String(age)));
        }
    }
    /// Clicks Clean Up and answers its question; answers the question's and the report's texts.
    std::pair<QString, QString> cleanUp(bool yes)
    {
        auto texts = std::make_shared<std::pair<QString, QString>>();
        ModalStep::on<QMessageBox>([texts, yes](QMessageBox* question) {
            texts->first = question->text();
            EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::No));
            QTest::mouseClick(question->button(yes ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
            // Only now: the question is hidden, so the step cannot take it for the report.
            if (yes)
                ModalStep::on<QMessageBox>([texts](QMessageBox* report) {
                    texts->second = report->text();
                    QTest::mouseClick(report->button(QMessageBox::Ok), Qt::LeftButton);
                });
        });
        QTest::mouseClick(dialog->cleanUpButton, Qt::LeftButton);
        return *texts;
    }

    QString folder;
    std::string dbPath;
    MarkerDB* db; // owned by the engine
    AppEngineStateTestSupport::EngineUnderTest engine;
    std::map<int64_t, std::string> names;
    std::unique_ptr<MarkerDbCleanupDialog> dialog;
};

TEST_F(MarkerDbCleanupDialogTest, AgeChoices)
{
    const int days[] = {30, 90, 182, 365, 730, 1095};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(MarkerDbCleanupDialog::ageDays(index), days[index]) << index;
    EXPECT_EQ(MarkerDbCleanupDialog::ageDays(-1), 730);
    EXPECT_EQ(MarkerDbCleanupDialog::ageDays(6), 730);
}

TEST_F(MarkerDbCleanupDialogTest, EachChoiceFindsItsRecords)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    addHistory();
    openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Clean Up Marker History"));
    EXPECT_EQ(dialog->fileCount, 10);
    EXPECT_EQ(dialog->annotatedCount, 2);
    EXPECT_EQ(dialog->m_headerLabel->text(),
              QStringLiteral("The marker history holds <b>10</b> files (2 with markers or notes) and uses <b>%1</b> on disk.")
                  .arg(IO::formatByteSize(QFileInfo(QString::fromStdString(dbPath)).size())));
    // The form's choices: missing files, keep annotated ones, 2 years (not enabled).
    EXPECT_TRUE(dialog->m_removeMissing->isChecked());
    EXPECT_FALSE(dialog->m_removeOld->isChecked());
    EXPECT_TRUE(dialog->m_keepAnnotated->isChecked());
    EXPECT_EQ(dialog->m_ageCombo->currentText(), QStringLiteral("2 years"));
    EXPECT_FALSE(dialog->m_ageCombo->isEnabled());
    EXPECT_FALSE(dialog->cleanUpButton->isEnabled());
    EXPECT_EQ(dialog->m_summaryLabel->text(), QStringLiteral("Choose what to remove, then click <b>Calculate</b>."));

    struct Case
    {
        const char* name;
        bool missing;
        bool old;
        bool keep;
        const char* age;
        std::set<std::string> found;
    };
    const Case cases[] = {
        {"missing, keep annotated", true, false, true, "", {"missing.wav", "old-missing.wav"}},
        {"missing", true, false, false, "", {"missing.wav", "missing-notes.wav", "old-missing.wav"}},
        {"a year, keep annotated", false, true, true, "1 year", {"old.wav", "old-missing.wav"}},
        {"a year", false, true, false, "1 year", {"old.wav", "old-missing.wav", "old-notes.wav"}},
        {"6 months", false, true, true, "6 months", {"old.wav", "old-missing.wav", "half-year.wav"}},
        {"both, counted once", true, true, true, "1 year", {"missing.wav", "old.wav", "old-missing.wav"}},
        {"3 years", false, true, true, "3 years", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setChoice(c.missing, c.old, c.keep, c.age);
        EXPECT_FALSE(dialog->cleanUpButton->isEnabled()); // the choice dropped the last preview
        QTest::mouseClick(dialog->calculateButton, Qt::LeftButton);
        EXPECT_EQ(pendingNames(), c.found);
        EXPECT_TRUE(std::is_sorted(dialog->pendingIds.begin(), dialog->pendingIds.end()));
        EXPECT_EQ(dialog->cleanUpButton->isEnabled(), !c.found.empty());
        EXPECT_EQ(dialog->m_summaryLabel->text(),
                  c.found.empty() ? QStringLiteral("No entries match — nothing to remove.")
                                  : QStringLiteral("Will remove <b>%1</b> of 10 entries.").arg(c.found.size()));
    }

    // Both criteria off: nothing to calculate.
    setChoice(false, false, true, "");
    EXPECT_FALSE(dialog->calculateButton->isEnabled());
    EXPECT_FALSE(dialog->cleanUpButton->isEnabled());
    EXPECT_TRUE(dialog->pendingIds.empty());
}

TEST_F(MarkerDbCleanupDialogTest, CleanUpAfterConfirmation)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    addHistory();
    // Enough notes on a missing file that removing it frees pages.
    annotate(idOf("missing-notes.wav"), 400, 500);
    const std::set<std::string> before = remaining();
    const qint64 sizeBefore = QFileInfo(QString::fromStdString(dbPath)).size();
    openDialog();
    setChoice(true, false, false, "");
    QTest::mouseClick(dialog->calculateButton, Qt::LeftButton);
    ASSERT_EQ(pendingNames(), (std::set<std::string>{"missing.wav", "missing-notes.wav", "old-missing.wav"}));

    // Declining changes nothing, not even the preview.
    const auto declined = cleanUp(false);
    EXPECT_EQ(declined.first, QStringLiteral("Remove 3 entries from the marker history?\n\nTheir markers and notes will "
                                             "be permanently deleted. This cannot be undone."));
    EXPECT_TRUE(declined.second.isEmpty());
    EXPECT_EQ(remaining(), before);
    EXPECT_EQ(dialog->pendingIds.size(), 3u);
    EXPECT_TRUE(dialog->cleanUpButton->isEnabled());
    EXPECT_FALSE(dialog->removedAny);

    const auto done = cleanUp(true);
    const qint64 sizeAfter = QFileInfo(QString::fromStdString(dbPath)).size();
    EXPECT_LT(sizeAfter, sizeBefore);
    EXPECT_EQ(done.second, QStringLiteral("Removed 3 entries. Freed %1.").arg(IO::formatByteSize(sizeBefore - sizeAfter)));
    std::set<std::string> expected = before;
    for (const char* gone : {"missing.wav", "missing-notes.wav", "old-missing.wav"})
        expected.erase(gone);
    EXPECT_EQ(remaining(), expected);
    EXPECT_TRUE(dialog->removedAny);
    EXPECT_EQ(dialog->fileCount, 7);
    EXPECT_TRUE(dialog->pendingIds.empty());
    EXPECT_FALSE(dialog->cleanUpButton->isEnabled());
    EXPECT_TRUE(dialog->m_headerLabel->text().startsWith(QStringLiteral("The marker history holds <b>7</b> files")));
}

TEST_F(MarkerDbCleanupDialogTest, ChoicesAreKeptForTheNextTime)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    openDialog();
    setChoice(false, true, false, "90 days");
    QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Close), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    openDialog();
    EXPECT_FALSE(dialog->m_removeMissing->isChecked());
    EXPECT_TRUE(dialog->m_removeOld->isChecked());
    EXPECT_FALSE(dialog->m_keepAnnotated->isChecked());
    EXPECT_EQ(dialog->m_ageCombo->currentText(), QStringLiteral("90 days"));
    EXPECT_TRUE(dialog->m_ageCombo->isEnabled());
}

} // namespace MarkerDbCleanupDialogTests
