// The file format dialog on real documents: the format it shows for WAV files of each sample
// format, the note for a file read through its decoded copy (an M4A made with ffmpeg), the
// placeholders of a document without a file; the choice lists with the current values in bold;
// the OK button turning into "Convert"; and the confirmation summary with what a conversion leaves
// behind, answered with OK and Cancel.
#include "common/DisplayChild.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/TestWav.h"
#include "common/WidgetInput.h"
#include "dialogs/FileFormatDialog.h"
#include "dialogs/ModalStep.h"
#include "engine/AppEngineStateTestSupport.h"

#include "Engine/filestore/Command.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/SliderData.h"
#include "core/StringTableQt.h"
#include "widgets/FontStyleComboBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace FileFormatDialogTests {

/// A WAV file of `frames` frames of a quiet ramp in the given libsndfile sample format.
bool writeWavIn(const QString& path, int rate, int channels, int subFormat, int frames = 4800)
{
    return TestWav::writeUnscaled(path, {channels, rate, SF_FORMAT_WAV | subFormat}, frames,
                          [channels](int frame, int c) { return static_cast<short>((frame * channels + c) % 2000); });
}

/// An edit that changes nothing, to give a document an edit history.
class NoteCommand : public Command
{
public:
    void perform() override {}
    void undo() override {}
};

class FileFormatDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { folder = TestEnv::makeTempDir(QStringLiteral("format")); }
    void TearDown() override
    {
        for (FileSession* session : sessions)
            engine.handle->closeFileSession(session);
    }
    FileSession* open(const QString& name)
    {
        FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
        sessions.push_back(session);
        EXPECT_TRUE(session->openFile((folder + QLatin1Char('/') + name).toStdString(), nullptr, std::string())) << name.toStdString();
        return session;
    }
    FileSession* wav(int rate, int channels, int subFormat)
    {
        // A folder of its own: an earlier case's document still holds its file open.
        folder = TestEnv::makeTempDir(QStringLiteral("format"));
        EXPECT_TRUE(writeWavIn(folder + QStringLiteral("/take.wav"), rate, channels, subFormat));
        return open(QStringLiteral("take.wav"));
    }
    /// Shows the dialog with its choice lists (as an opener offering the choice does).
    static void showWithChoices(FileFormatDialog& dialog)
    {
        dialog.fillChoices();
        for (QWidget* w : std::initializer_list<QWidget*>{dialog.m_currentLabel, dialog.m_changeToLabel,
                                                          dialog.m_newSamplingRate, dialog.m_newBitDepth,
                                                          dialog.m_newChannelFormat})
            w->show();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
    }
    static QPushButton* okButton(FileFormatDialog& dialog) { return dialog.buttonBox->button(QDialogButtonBox::Ok); }

    StringTableQt texts;
    AppEngineStateTestSupport::EngineUnderTest engine;
    QString folder;
    std::vector<FileSession*> sessions;
};

TEST_F(FileFormatDialogTest, ShowsTheCurrentFormat)
{
    struct Case
    {
        const char* name;
        int rate;
        int channels;
        int subFormat;
        const char* rateText;
        const char* bitsText;
        const char* channelsText;
    };
    const Case cases[] = {
        {"mono 16-bit", 48000, 1, SF_FORMAT_PCM_16, "48000 Hz", "16 Bit", "Mono"},
        {"stereo 24-bit", 44100, 2, SF_FORMAT_PCM_24, "44100 Hz", "24 Bit", "Stereo"},
        {"mono float", 22050, 1, SF_FORMAT_FLOAT, "22050 Hz", "32 Bit Float", "Mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        FileSession* session = wav(c.rate, c.channels, c.subFormat);
        FileFormatDialog dialog(nullptr, session);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Convert Format"));
        EXPECT_EQ(dialog.m_fileName->text(), QStringLiteral("<b>take.wav</b>"));
        EXPECT_EQ(dialog.m_samplingRate->text(), QLatin1String(c.rateText));
        EXPECT_EQ(dialog.m_bits->text(), QLatin1String(c.bitsText));
        EXPECT_EQ(dialog.m_channels->text(), QLatin1String(c.channelsText));
        // A file read directly has no note; the choice lists wait hidden for an opener.
        EXPECT_TRUE(dialog.m_sourceNote->isHidden());
        EXPECT_TRUE(dialog.m_newSamplingRate->isHidden());
        EXPECT_TRUE(dialog.m_changeToLabel->isHidden());
        EXPECT_TRUE(log.lines(QStringLiteral("(Message)"))
                        .contains(QStringLiteral("Convert Format on '%1': %2, %3, %4")
                                      .arg(session->getTitle(), QLatin1String(c.rateText), QLatin1String(c.bitsText),
                                           QLatin1String(c.channelsText))));
    }
}

TEST_F(FileFormatDialogTest, ADocumentWithoutAFileKeepsThePlaceholders)
{
    LogCapture log;
    FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
    sessions.push_back(session);
    FileFormatDialog dialog(nullptr, session);
    EXPECT_EQ(dialog.m_samplingRate->text(), QStringLiteral("rate"));
    EXPECT_EQ(dialog.m_bits->text(), QStringLiteral("bits"));
    EXPECT_EQ(dialog.m_channels->text(), QStringLiteral("format"));
    EXPECT_FALSE(log.text().contains(QStringLiteral("Convert Format on")));
}

TEST_F(FileFormatDialogTest, ADecodedFileGetsTheSourceNote)
{
    const QString m4a = folder + QStringLiteral("/Lesson <3>.m4a");
    const int made = QProcess::execute(QStringLiteral("ffmpeg"),
                                       {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                                        QStringLiteral("lavfi"), QStringLiteral("-i"),
                                        QStringLiteral("sine=frequency=440:sample_rate=44100:duration=1"),
                                        QStringLiteral("-c:a"), QStringLiteral("aac"), m4a});
    ASSERT_EQ(made, 0);
    FileSession* session = open(QStringLiteral("Lesson <3>.m4a"));
    FileFormatDialog dialog(nullptr, session);
    EXPECT_FALSE(dialog.m_sourceNote->isHidden());
    EXPECT_EQ(dialog.m_sourceNote->text(), QStringLiteral("Converting from the decoded audio, not from Lesson <3>.m4a itself."));
    EXPECT_EQ(dialog.m_fileName->text(), QStringLiteral("<b>Lesson &lt;3&gt;.m4a</b>"));
    EXPECT_EQ(dialog.m_samplingRate->text(), QStringLiteral("44100 Hz"));
}

TEST_F(FileFormatDialogTest, ChoiceListsAndTheConvertButton)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    FileSession* session = wav(44100, 2, SF_FORMAT_PCM_24);
    FileFormatDialog dialog(nullptr, session);
    showWithChoices(dialog);

    const auto itemTexts = [](const QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    };
    const auto bold = [](const QComboBox* list) {
        QList<int> rows;
        for (int i = 0; i < list->count(); ++i)
            if (list->itemData(i, Qt::FontRole).value<QFont>().bold())
                rows << i;
        return rows;
    };
    EXPECT_EQ(itemTexts(dialog.m_newSamplingRate), (QStringList{"no change", "11025 Hz", "22050 Hz", "44100 Hz", "48000 Hz"}));
    EXPECT_EQ(itemTexts(dialog.m_newBitDepth), (QStringList{"no change", "16 Bit", "24 Bit", "32 Bit Float"}));
    EXPECT_EQ(itemTexts(dialog.m_newChannelFormat), (QStringList{"no change", "Mono", "Stereo"}));
    EXPECT_EQ(bold(dialog.m_newSamplingRate), QList<int>{3});
    EXPECT_EQ(bold(dialog.m_newBitDepth), QList<int>{2});
    EXPECT_EQ(bold(dialog.m_newChannelFormat), QList<int>{2});
    EXPECT_TRUE(dialog.m_newSamplingRate->itemData(0, Qt::FontRole).value<QFont>().italic());
    EXPECT_GE(dialog.m_newSamplingRate->width(), 120);

    // Choosing the current value again is no change; another value is.
    ASSERT_TRUE(WidgetInput::chooseEntry(dialog.m_newChannelFormat, QStringLiteral("Stereo")));
    EXPECT_EQ(okButton(dialog)->text(), QStringLiteral("OK"));
    EXPECT_FALSE(okButton(dialog)->isEnabled());
    ASSERT_TRUE(WidgetInput::chooseEntry(dialog.m_newSamplingRate, QStringLiteral("48000 Hz")));
    EXPECT_EQ(okButton(dialog)->text(), QStringLiteral("Convert"));
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    EXPECT_EQ(dialog.targetRate, 48000);
    EXPECT_EQ(dialog.targetChannels, 2);
    EXPECT_EQ(dialog.targetFormat, 1);
    ASSERT_TRUE(WidgetInput::chooseEntry(dialog.m_newSamplingRate, QStringLiteral("no change")));
    EXPECT_EQ(okButton(dialog)->text(), QStringLiteral("OK"));
    EXPECT_FALSE(okButton(dialog)->isEnabled());
}

TEST_F(FileFormatDialogTest, ConfirmationSummaries)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    struct Case
    {
        const char* name;
        const char* rate;       // entries chosen by keyboard
        const char* bits;
        const char* channels;
        bool withContent;       // reference track, sliders and an edit
        bool answerOk;
        const char* message;    // empty: no question
        int result;
        bool stillOpen;
    };
    const Case cases[] = {
        {"no change", "no change", "no change", "no change", false, true, "", QDialog::Rejected, false},
        {"rate only", "22050 Hz", "no change", "no change", false, true,
         "Convert into a new document:<br/><br/>Sampling Rate: 44100 Hz &rarr; 22050 Hz", QDialog::Accepted, false},
        {"channels only", "no change", "no change", "Stereo", false, true,
         "Convert into a new document:<br/><br/><br/>Channels: Mono &rarr; Stereo", QDialog::Accepted, false},
        {"all three, cancelled", "48000 Hz", "32 Bit Float", "Stereo", false, false,
         "Convert into a new document:<br/><br/>Sampling Rate: 44100 Hz &rarr; 48000 Hz<br/>Channels: Mono &rarr; "
         "Stereo<br/>Bit Depth: 16 Bit &rarr; 32 Bit Float",
         -1, true},
        {"bits with content", "no change", "24 Bit", "no change", true, true,
         "Convert into a new document:<br/><br/><br/>Bit Depth: 16 Bit &rarr; 24 Bit<br/><br/>Audio only - it will not "
         "carry over the second audio track, the note sliders, the edit history.",
         QDialog::Accepted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileSession* session = wav(44100, 1, SF_FORMAT_PCM_16);
        if (c.withContent) {
            ASSERT_TRUE(writeWavIn(folder + QStringLiteral("/reference.wav"), 44100, 1, SF_FORMAT_PCM_16));
            FileSessionImplementation* doc = session->getImplementation();
            ASSERT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(
                (folder + QStringLiteral("/reference.wav")).toStdString(), true, nullptr, nullptr, nullptr, nullptr));
            doc->setupReferenceTrack();
            session->getSliderData().sliders.emplace_back();
            session->getCommandHistory().execute(new NoteCommand, false);
        }
        FileFormatDialog dialog(nullptr, session);
        showWithChoices(dialog);
        ASSERT_TRUE(WidgetInput::chooseEntry(dialog.m_newSamplingRate, QLatin1String(c.rate)));
        ASSERT_TRUE(WidgetInput::chooseEntry(dialog.m_newBitDepth, QLatin1String(c.bits)));
        ASSERT_TRUE(WidgetInput::chooseEntry(dialog.m_newChannelFormat, QLatin1String(c.channels)));
        QString asked;
        if (*c.message != '\0')
            ModalStep::on<QMessageBox>([&asked, &c](QMessageBox* box) {
                asked = box->text();
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Convert Format"));
                QTest::mouseClick(box->button(c.answerOk ? QMessageBox::Ok : QMessageBox::Cancel), Qt::LeftButton);
            });
        dialog.setResult(-1);
        ASSERT_TRUE(okButton(dialog)->isEnabled());
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        EXPECT_EQ(asked, QLatin1String(c.message));
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialog.isVisible(), c.stillOpen);
        dialog.hide();
    }
}

} // namespace FileFormatDialogTests
