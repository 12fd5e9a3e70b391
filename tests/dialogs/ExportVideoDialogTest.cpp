// The video export window over a document: its lists and the record's values shown, the custom
// size and audio-track enabling rules, the frame-rate choices, every change stored in the record,
// and Export Now over a session without exportable video (checks pass, choices are kept, the
// refusal is shown).
#include "common/TestMain.h"
#include "dialogs/export/ExportVideoDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"

#include "Engine/export/VideoExportOptions.h"
#include "Engine/session/FileSession.h"
#include "core/RecentItemsList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace ExportVideoDialogTests {

/// Closes each message box that comes and keeps the titles and texts in order.
struct Boxes
{
    struct State
    {
        QStringList titles, texts;
        int attempts = 0;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    Boxes() { poll(state); }
    static void poll(std::shared_ptr<State> s)
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            s->titles << box->windowTitle();
            s->texts << box->text();
            box->done(QMessageBox::Yes);
        }
        if (++s->attempts < 300)
            QTimer::singleShot(10, [s] { poll(s); });
    }
};

class ExportVideoDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        folder = TestEnv::makeTempDir(QStringLiteral("exportvideo"));
        const QString wav = folder + QStringLiteral("/take.wav");
        ASSERT_TRUE(SessionTestSupport::writeWav(wav.toStdString(), 1, 4800));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wav.toStdString(), nullptr, std::string()));
        engine.handle->setCurrentFileSession(view->session());
        Options::VideoExportOptions& record = engine.handle->getVideoExportOptions();
        record = Options::VideoExportOptions();
        record.frameRate = 29.97;
        record.customSize = {0, 720};
        record.audioCodec = 1;
    }
    void TearDown() override
    {
        delete ExportVideoDialog::openInstance;
        if (view) {
            FileSession* session = view->session();
            view.reset();
            engine.handle->closeFileSession(session);
        }
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<TarveloView> view;
    QString folder;
};

TEST_F(ExportVideoDialogTest, ListsAndTheRecordsValuesAreShown)
{
    ExportVideoDialog* dialog = ExportVideoDialog::showDialog(nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Export Video");
    EXPECT_EQ(dialog->m_fileNameCtrl->text(), "take.mp4");
    const struct
    {
        QComboBox* box;
        QStringList texts;
        int selected;
    } lists[] = {
        {dialog->m_resolutionCombo,
         {"Same as source", "720p (HD)", "1080p (Full HD)", "2160p (4K)", "Custom..."},
         0},
        {dialog->m_qualityCombo, {"Low", "Medium", "High", "Very High"}, 2},
        {dialog->m_audioCodecCombo, {"AAC (lossy)", "ALAC (lossless)"}, 1},
        {dialog->m_audioBitrateCombo,
         {"96 kbit/s", "128 kbit/s", "160 kbit/s", "192 kbit/s", "256 kbit/s", "320 kbit/s"},
         3},
    };
    for (const auto& list : lists) {
        QStringList texts;
        for (int i = 0; i < list.box->count(); ++i)
            texts << list.box->itemText(i);
        EXPECT_EQ(texts, list.texts);
        EXPECT_EQ(list.box->currentIndex(), list.selected) << list.texts.first().toStdString();
    }
    EXPECT_EQ(dialog->m_audioBitrateCombo->itemData(5).toInt(), 320);
    EXPECT_TRUE(dialog->m_framerateCustom->isChecked());
    EXPECT_EQ(dialog->m_videoFrameRate->currentText(), QLocale::system().toString(29.97, 'g', 5));
    EXPECT_EQ(dialog->m_sourceFrameRateLabel->text(), "(no source video)");
    EXPECT_EQ(dialog->m_customWidthSpin->value(), 1920) << "a width below 1 opens as 1920";
    EXPECT_EQ(dialog->m_customHeightSpin->value(), 720);
    EXPECT_FALSE(dialog->m_customWidthSpin->isEnabled()) << "a preset resolution";
    EXPECT_TRUE(dialog->m_audioCodecCombo->isEnabled());
    EXPECT_FALSE(dialog->m_audioBitrateCombo->isEnabled()) << "ALAC has no bitrate";
    EXPECT_EQ(dialog->getWorkingRecord().frameRate, 29.97) << "loading changes nothing";
}

TEST_F(ExportVideoDialogTest, ChangesGoIntoTheRecordWithTheirEnablingRules)
{
    ExportVideoDialog* dialog = ExportVideoDialog::showDialog(nullptr);
    const Options::VideoExportOptions& working = dialog->getWorkingRecord();
    dialog->m_resolutionCombo->setCurrentIndex(4);
    EXPECT_EQ(working.resolution, 4);
    EXPECT_TRUE(dialog->m_customWidthSpin->isEnabled());
    EXPECT_TRUE(dialog->m_swapDimensionsButton->isEnabled());
    dialog->m_customHeightSpin->setValue(1080);
    dialog->m_swapDimensionsButton->click();
    EXPECT_EQ(dialog->m_customWidthSpin->value(), 1080);
    EXPECT_EQ(dialog->m_customHeightSpin->value(), 1920);
    EXPECT_EQ(working.customSize.cx, 1080);
    EXPECT_EQ(working.customSize.cy, 1920);
    dialog->m_resolutionCombo->setCurrentIndex(1);
    EXPECT_FALSE(dialog->m_customWidthSpin->isEnabled());
    EXPECT_EQ(dialog->m_customWidthSpin->value(), 1080) << "disabled, the values stay";

    dialog->m_audioCodecCombo->setCurrentIndex(0);
    EXPECT_TRUE(dialog->m_audioBitrateCombo->isEnabled());
    dialog->m_includeAudioCheck->click();
    EXPECT_FALSE(working.includeAudio);
    EXPECT_FALSE(dialog->m_audioCodecCombo->isEnabled());
    EXPECT_FALSE(dialog->m_audioBitrateLabel->isEnabled());

    dialog->m_videoFrameRate->setEditText(QStringLiteral("50"));
    EXPECT_EQ(working.frameRate, 50.0);
    dialog->m_framerateSource->click();
    EXPECT_EQ(working.frameRate, 0.0) << "same as source";
    dialog->m_qualityCombo->setCurrentIndex(0);
    dialog->m_contentWhatYouHearRadio->click();
    EXPECT_EQ(working.quality, 0);
    EXPECT_EQ(working.contentMode, 1);
}

TEST_F(ExportVideoDialogTest, ExportNowKeepsTheChoicesAndRefusesASessionWithoutVideo)
{
    ExportVideoDialog* dialog = ExportVideoDialog::showDialog(nullptr);
    dialog->m_qualityCombo->setCurrentIndex(3);
    Boxes boxes;
    QTest::mouseClick(dialog->m_exportNowButton, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(boxes.state->titles, QStringList{"Export Video"});
    EXPECT_EQ(boxes.state->texts, QStringList{"This session has no video to export."});
    EXPECT_EQ(engine.handle->getVideoExportOptions().quality, 3) << "stored before the export";
    EXPECT_EQ(RecentItemsList(QStringLiteral("exportVideoOutputFolder"), 10).items(), QStringList{folder});
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/take.mp4")));
    ASSERT_NE(ExportVideoDialog::openInstance, nullptr) << "the window stays open";
}

} // namespace ExportVideoDialogTests
