// The audio export window on a real document (a WAV opened into a document view's session), under
// real input on the test display: the chosen format and name give a file whose samples read back
// with libsndfile as the document's; a write that fails is reported and leaves the window open
// with the choices stored; declining to replace changes nothing; "keep dialog open"; a new format
// renames the file and shows the compression row only for FLAC; "what you hear" over the open
// recording is refused.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/SettingsCheckBox.h"
#include "dialogs/export/ExportAudioDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"

#include "Engine/export/AudioExportOptions.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/RecentItemsList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace ExportAudioDialogTests {

using DisplayChild::inChild;

constexpr int rate = 48000;
constexpr int fileFrames = 4800;

struct FileContent
{
    int frames = 0;
    int channels = 0;
    int format = 0;
    std::vector<short> samples;
};

FileContent readBack(const QString& path)
{
    FileContent out;
    SoundFile sound;
    sound.resetInfo();
    if (!sound.open(path.toStdString(), SFM_READ))
        return out;
    out.frames = static_cast<int>(sound.info.frames);
    out.channels = sound.info.channels;
    out.format = sound.info.format;
    std::vector<float> floats(static_cast<size_t>(sound.info.frames) * sound.info.channels);
    floats.resize(static_cast<size_t>(sound.readf_float(floats.data(), sound.info.frames)) * sound.info.channels);
    for (float f : floats)
        out.samples.push_back(static_cast<short>(std::lrint(f * 32768.0f)));
    sound.close(true);
    return out;
}

/// Answers the next message box titled `title` with `button` by a real click and keeps its text.
/// The watch lives on its own, so it outlasts a test step whose box never came.
class MessageBoxAnswer
{
public:
    MessageBoxAnswer(const QString& title, QMessageBox::StandardButton button) : state(std::make_shared<State>())
    {
        state->title = title;
        state->button = button;
        poll(state);
    }
    bool seen() const { return state->seen; }
    QString text() const { return state->text; }

private:
    struct State
    {
        QString title;
        QMessageBox::StandardButton button = QMessageBox::Ok;
        QString text;
        bool seen = false;
        int attempts = 0;
    };
    static void poll(std::shared_ptr<State> state)
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->windowTitle() != state->title) {
            if (++state->attempts < 800)
                QTimer::singleShot(10, [state] { poll(state); });
            return;
        }
        state->seen = true;
        state->text = box->text();
        QAbstractButton* target = box->button(state->button);
        if (target == nullptr || !QTest::qWaitForWindowExposed(box)) {
            box->reject();
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton);
    }
    std::shared_ptr<State> state;
};

class ExportAudioDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        QSettings().clear();
        folder = TestEnv::makeTempDir(QStringLiteral("exportaudio"));
        wavPath = folder + QStringLiteral("/take.wav");
        ASSERT_TRUE(SessionTestSupport::writeWav(wavPath.toStdString(), 1, fileFrames));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wavPath.toStdString(), nullptr, std::string()));
        engine.handle->setCurrentFileSession(view->session());
        ASSERT_EQ(engine.handle->getActiveFileSession(), view->session());
        outFolder = folder + QStringLiteral("/out");
        Options::AudioExportOptions& record = engine.handle->getAudioExportOptions();
        record = Options::AudioExportOptions();
        record.setExportPath(outFolder);
        record.useRecordingFolder = false;
        record.useRecordingFilename = false;
        record.setBaseName(QStringLiteral("mix.flac"));
    }
    void TearDown() override
    {
        delete ExportAudioDialog::openInstance;
        if (view) {
            FileSession* session = view->session();
            view.reset();
            engine.handle->closeFileSession(session);
        }
    }

    /// Opens the window, shown and active, with "keep dialog open" as asked.
    ExportAudioDialog* open(bool keepOpen = false)
    {
        QSettings().setValue(QStringLiteral("ExportAudioDialog/KeepOpen"), keepOpen);
        QSettings().setValue(QStringLiteral("ExportAudioDialog/OpenDestFolder"), false);
        ExportAudioDialog* dialog = ExportAudioDialog::showDialog(nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return dialog;
    }
    /// Chooses the format entry by keyboard on the focused format box.
    static void chooseFormat(ExportAudioDialog* dialog, int format)
    {
        QComboBox* combo = dialog->m_formatCombo;
        combo->setFocus();
        const int target = combo->findData(format);
        ASSERT_GE(target, 0);
        while (combo->currentIndex() != target) {
            const int before = combo->currentIndex();
            QTest::keyClick(combo, before < target ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(combo->currentIndex(), before);
        }
    }
    /// Types a new name over the name field and leaves it (in the active window, as a user does:
    /// an inactive window's field never finishes editing).
    static void typeName(ExportAudioDialog* dialog, const QString& name)
    {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QLineEdit* field = dialog->m_fileNameCtrl;
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    static void clickExport(ExportAudioDialog* dialog)
    {
        QTest::mouseClick(dialog->m_exportNowButton, Qt::LeftButton);
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<TarveloView> view;
    QString folder;
    QString wavPath;
    QString outFolder;
};

TEST_F(ExportAudioDialogTest, TheChosenFormatIsWrittenAndReadsBackAsTheDocument)
{
    if (!inChild())
        return DisplayChild::run();
    const std::vector<short> expected = SessionTestSupport::expectedSamples(1, fileFrames);
    const struct
    {
        int format;
        const char* typed;
        const char* written;
        int container;
        bool exact;
    } cases[] = {
        {Options::AudioExportOptions::Wav, "clip", "clip.wav", SF_FORMAT_WAV, true},
        {Options::AudioExportOptions::Flac, "clip two", "clip two.flac", SF_FORMAT_FLAC, true},
        {Options::AudioExportOptions::Ogg, "clip", "clip.ogg", SF_FORMAT_OGG, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        QPointer<ExportAudioDialog> dialog = open();
        chooseFormat(dialog, c.format);
        typeName(dialog, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog->m_fileNameCtrl->text(), QString::fromLatin1(c.written));
        if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
            dialog->grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath("exportaudio.png"));
        clickExport(dialog);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog == nullptr; }, 5000)) << "closed and deleted after success";

        const FileContent file = readBack(outFolder + QLatin1Char('/') + QString::fromLatin1(c.written));
        EXPECT_EQ(file.format & SF_FORMAT_TYPEMASK, c.container);
        EXPECT_EQ(file.channels, 1);
        if (c.exact) {
            EXPECT_EQ(file.frames, fileFrames);
            EXPECT_EQ(file.samples, expected);
        } else {
            EXPECT_NEAR(file.frames, fileFrames, 1200) << "lossy codecs may pad";
        }
        // The choices are the engine's record now, and the folder the first recent one.
        const Options::AudioExportOptions& record = engine.handle->getAudioExportOptions();
        EXPECT_EQ(record.format, c.format);
        EXPECT_EQ(record.getBaseName(), QString::fromLatin1(c.written));
        EXPECT_EQ(RecentItemsList(QStringLiteral("exportAudioOutputFolder"), 10).items().value(0), outFolder);
    }
}

TEST_F(ExportAudioDialogTest, AFailedWriteIsReportedAndTheWindowStaysWithTheChoicesStored)
{
    if (!inChild())
        return DisplayChild::run();
    // A folder where the file should go: the replace question is answered Yes, the write fails.
    ASSERT_TRUE(QDir().mkpath(outFolder + QStringLiteral("/blocked.wav")));
    QPointer<ExportAudioDialog> dialog = open();
    chooseFormat(dialog, Options::AudioExportOptions::Wav);
    typeName(dialog, QStringLiteral("blocked"));
    MessageBoxAnswer replace(QStringLiteral("Confirm Export"), QMessageBox::Yes);
    MessageBoxAnswer error(QStringLiteral("Export Error"), QMessageBox::Ok);
    clickExport(dialog);
    EXPECT_TRUE(replace.seen());
    ASSERT_TRUE(error.seen()) << "the failure is reported, not shown as success";
    EXPECT_TRUE(error.text().startsWith("There was an error exporting the audio: ")) << error.text().toStdString();
    EXPECT_TRUE(error.text().endsWith("/out/blocked.wav")) << error.text().toStdString();
    ASSERT_FALSE(dialog.isNull()) << "a failed export leaves the window open";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(engine.handle->getAudioExportOptions().format, Options::AudioExportOptions::Wav);
    EXPECT_EQ(engine.handle->getAudioExportOptions().getBaseName(), "blocked.wav");
}

TEST_F(ExportAudioDialogTest, DecliningToReplaceChangesNothingAndKeepOpenAsksAgainForTheFileJustWritten)
{
    if (!inChild())
        return DisplayChild::run();
    ASSERT_TRUE(QDir().mkpath(outFolder));
    {
        QFile existing(outFolder + QStringLiteral("/mix.flac"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
    }
    QPointer<ExportAudioDialog> dialog = open(true);
    EXPECT_EQ(dialog->m_fileNameCtrl->text(), "mix.flac");
    EXPECT_EQ(dialog->m_fileNameCtrl->selectedText(), "mix") << "typing replaces the name, not the suffix";
    chooseFormat(dialog, Options::AudioExportOptions::Wav);
    chooseFormat(dialog, Options::AudioExportOptions::Flac);
    const bool openFolderBefore = engine.handle->getOptions().showExportedFilesInExplorer = true;
    {
        MessageBoxAnswer no(QStringLiteral("Confirm Export"), QMessageBox::No);
        clickExport(dialog);
        EXPECT_TRUE(no.seen());
    }
    QFile existing(outFolder + QStringLiteral("/mix.flac"));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");
    EXPECT_EQ(engine.handle->getAudioExportOptions().format, Options::AudioExportOptions::Flac);
    EXPECT_TRUE(RecentItemsList(QStringLiteral("exportAudioOutputFolder"), 10).items().isEmpty());
    EXPECT_EQ(engine.handle->getOptions().showExportedFilesInExplorer, openFolderBefore);

    typeName(dialog, QStringLiteral("fresh"));
    ASSERT_EQ(dialog->m_fileNameCtrl->text(), "fresh.flac");
    clickExport(dialog);
    EXPECT_EQ(readBack(outFolder + QStringLiteral("/fresh.flac")).frames, fileFrames);
    ASSERT_FALSE(dialog.isNull()) << "kept open";
    EXPECT_FALSE(engine.handle->getOptions().showExportedFilesInExplorer) << "the open-folder box was off";
    MessageBoxAnswer again(QStringLiteral("Confirm Export"), QMessageBox::No);
    clickExport(dialog);
    ASSERT_TRUE(again.seen());
    EXPECT_TRUE(again.text().contains("/out/fresh.flac")) << again.text().toStdString();
}

TEST_F(ExportAudioDialogTest, ANewFormatRenamesTheFileAndOnlyFlacShowsTheCompressionRow)
{
    if (!inChild())
        return DisplayChild::run();
    QPointer<ExportAudioDialog> dialog = open();
    typeName(dialog, QStringLiteral("take"));
    EXPECT_EQ(dialog->m_fileNameCtrl->text(), "take.flac");
    EXPECT_TRUE(dialog->m_qualityCombo2->isVisible());
    const int flacHeight = dialog->height();
    chooseFormat(dialog, Options::AudioExportOptions::Mp3);
    EXPECT_EQ(dialog->m_fileNameCtrl->text(), "take.mp3");
    EXPECT_FALSE(dialog->m_qualityCombo2->isVisible());
    EXPECT_LT(dialog->height(), flacHeight);
    chooseFormat(dialog, Options::AudioExportOptions::Wav);
    EXPECT_EQ(dialog->m_fileNameCtrl->text(), "take.wav");
    EXPECT_EQ(dialog->m_qualityCombo->count(), 3) << "16, 24 and 32-bit float";

    // Closing by the window's button keeps what was typed, without an export.
    dialog->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog == nullptr; }, 3000));
    EXPECT_EQ(engine.handle->getAudioExportOptions().getBaseName(), "take.wav");
    EXPECT_EQ(engine.handle->getAudioExportOptions().format, Options::AudioExportOptions::Wav);
}

TEST_F(ExportAudioDialogTest, WhatYouHearOverTheOpenRecordingIsRefused)
{
    if (!inChild())
        return DisplayChild::run();
    QPointer<ExportAudioDialog> dialog = open();
    QTest::mouseClick(dialog->m_useRecordingFolderControl, Qt::LeftButton);
    chooseFormat(dialog, Options::AudioExportOptions::Wav);
    typeName(dialog, QStringLiteral("take"));
    EXPECT_EQ(dialog->m_outputFolderControl->currentText(), folder);
    QTest::mouseClick(dialog->m_contentWhatYouHearRadio, Qt::LeftButton);
    EXPECT_EQ(dialog->getWorkingRecord().contentMode, 1);
    MessageBoxAnswer refused(QStringLiteral("Export Audio"), QMessageBox::Ok);
    clickExport(dialog);
    ASSERT_TRUE(refused.seen());
    EXPECT_TRUE(refused.text().startsWith("\"take.wav\" is the recording currently open")) << refused.text().toStdString();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(readBack(wavPath).samples, SessionTestSupport::expectedSamples(1, fileFrames)) << "untouched";
}

} // namespace ExportAudioDialogTests
