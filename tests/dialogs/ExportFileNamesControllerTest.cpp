// The output-file controls of the export windows: typing switches the "use ... of current
// recording" options off at once, a new format renames the file, the save filter entry for a
// suffix, the target check with its refusals, and the start path of the save prompt.
#include "common/TestMain.h"
#include "dialogs/export/ExportFileNamesController.h"
#include "dialogs/export/SaveFileName.h"

#include "Engine/export/AudioExportOptions.h"
#include "core/RecentItemsList.h"
#include "core/SystemLocations.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace ExportFileNamesControllerTests {

const QString audioFilter = QStringLiteral("WAV (*.wav);;FLAC (*.flac);;MP3 (*.mp3);;OGG (*.ogg);;M4A (*.m4a)");

/// Closes the next message box and keeps its title and text.
struct BoxWatch
{
    struct State
    {
        QString title, text;
        int attempts = 0;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    BoxWatch() { poll(state); }
    static void poll(std::shared_ptr<State> s)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            if (++s->attempts < 500)
                QTimer::singleShot(10, [s] { poll(s); });
            return;
        }
        s->title = box->windowTitle();
        s->text = box->text();
        box->reject();
    }
};

struct Controls
{
    QWidget dialog;
    QComboBox* folder = new QComboBox(&dialog);
    QPushButton* browseFolder = new QPushButton(&dialog);
    QCheckBox* useFolder = new QCheckBox(&dialog);
    QCheckBox* openFolder = new QCheckBox(&dialog);
    QLineEdit* name = new QLineEdit(&dialog);
    QPushButton* browseFile = new QPushButton(&dialog);
    QCheckBox* useName = new QCheckBox(&dialog);
    Options::AudioExportOptions record;
    RecentItemsList recent{QStringLiteral("exportAudioOutputFolder"), 10};
    ExportFileNamesController* controller = nullptr;

    Controls()
    {
        folder->setEditable(true);
        controller = new ExportFileNamesController(&dialog, folder, browseFolder, useFolder, openFolder, name,
                                                   browseFile, useName, &record, &recent, QStringLiteral("flac"),
                                                   Options::AudioExportOptions::allSuffixes(), audioFilter,
                                                   QStringLiteral("audio"));
        controller->connectControls();
    }
};

TEST(ExportFileNamesController, TypingSwitchesTheRecordingOptionsOffAtOnce)
{
    Controls c;
    EXPECT_EQ(c.folder->toolTip(), "Folder where the exported audio will be saved.");
    ASSERT_TRUE(c.useFolder->isChecked());
    ASSERT_TRUE(c.useName->isChecked());
    QTest::keyClicks(c.folder->lineEdit(), QStringLiteral("x"));
    EXPECT_FALSE(c.useFolder->isChecked());
    EXPECT_FALSE(c.record.useRecordingFolder) << "before editing finishes";

    c.name->setText(QStringLiteral("take"));
    EXPECT_FALSE(c.record.useRecordingFilename);
    emit c.name->editingFinished();
    EXPECT_EQ(c.name->text(), "take.flac");
    EXPECT_EQ(c.record.getBaseName(), "take.flac");

    c.name->setText(QStringLiteral("take.flac"));
    c.controller->setSuffix(QStringLiteral("mp3"));
    EXPECT_EQ(c.name->text(), "take.mp3");
    c.name->setText(QStringLiteral(".flac"));
    c.controller->setSuffix(QStringLiteral("wav"));
    EXPECT_EQ(c.name->text(), ".flac") << "no base name: unchanged";
}

TEST(ExportFileNamesController, FilterEntryForASuffix)
{
    Controls c;
    EXPECT_EQ(c.controller->filterForSuffix(QStringLiteral("M4A")), "M4A (*.m4a)");
    EXPECT_EQ(c.controller->filterForSuffix(QStringLiteral("WAV")), "WAV (*.wav)");
    EXPECT_EQ(c.controller->filterForSuffix(QStringLiteral("aiff")), "");
    EXPECT_EQ(c.controller->filterForSuffix(QString()), "");
}

TEST(ExportFileNamesController, CheckTargetRefusesWithItsMessagesAndCreatesAMissingFolder)
{
    Controls c;
    const QString root = TestEnv::makeTempDir(QStringLiteral("check"));
    const struct
    {
        QString folder, name, message;
        bool ok;
    } cases[] = {
        {QString(), QStringLiteral("a.flac"), QStringLiteral("folder?"), false},
        {QStringLiteral("/Applications/Export"), QStringLiteral("a.flac"),
         QStringLiteral("Invalid target folder. Please choose a folder in your Documents or another location."), false},
        {QStringLiteral("/proc/none/deeper"), QStringLiteral("a.flac"),
         QStringLiteral("The output folder cannot be created or is not writable:\n/proc/none/deeper"), false},
        {root + QStringLiteral("/new/folder"), QStringLiteral(".flac"), QStringLiteral("name?"), false},
        {root + QStringLiteral("/new/folder"), QStringLiteral("a.flac"), QString(), true},
    };
    for (const auto& k : cases) {
        c.folder->setEditText(k.folder);
        c.name->setText(k.name);
        BoxWatch watch;
        EXPECT_EQ(c.controller->checkTarget(QStringLiteral("folder?"), QStringLiteral("name?")), k.ok) << k.folder.toStdString();
        QTest::qWait(20);
        EXPECT_EQ(watch.state->text, k.message) << k.folder.toStdString();
        if (!k.ok) {
            EXPECT_EQ(watch.state->title, "Error");
        }
    }
    EXPECT_FALSE(QDir(QStringLiteral("/Applications/Export")).exists());
    EXPECT_TRUE(QDir(root + QStringLiteral("/new/folder")).exists());
}

TEST(SaveFileName, StartPathMovesIntoAUsableFolder)
{
    const QString usable = TestEnv::makeTempDir(QStringLiteral("start"));
    const QString documents = documentsFolder();
    EXPECT_EQ(saveDialogStartPath(usable + QStringLiteral("/take.wav")), usable + QStringLiteral("/take.wav"));
    EXPECT_EQ(saveDialogStartPath(QStringLiteral("x.wav")), QDir(documents).filePath(QStringLiteral("x.wav")));
    EXPECT_EQ(saveDialogStartPath(QStringLiteral("/Applications/Tools/x.wav")),
              QDir(documents).filePath(QStringLiteral("x.wav")));
    EXPECT_EQ(saveDialogStartPath(QStringLiteral("/Applications/Tools/")), documents);
    EXPECT_EQ(saveDialogStartPath(QString()), documents);
}

} // namespace ExportFileNamesControllerTests
