// The set-selection tool window on a real document of 2 s (a WAV opened into a document view's
// session): what it shows for the session's selection and cursor, the period caption of short
// selections, the engine selection and cursor a typed start, end or length gives (typed by real
// input on the test display where the value is typed in one go), the display format chosen for
// the recording's length, and a dialog without any session.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/QDateTimeEdit2.h"
#include "dialogs/SetSelectionDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace SetSelectionDialogTests {

using DisplayChild::inChild;

constexpr int rate = 48000;
constexpr int fileFrames = 2 * rate;

void runOnDisplay()
{
    DisplayChild::run();
}

class SetSelectionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString folder = TestEnv::makeTempDir(QStringLiteral("setselection"));
        const std::string wavPath = (folder + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(wavPath, 1, fileFrames));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wavPath, nullptr, std::string()));
        // Applying a typed selection ends it in the engine's state, as in the running program.
        engine.engine->currentState = engine.useFakeStates()[0];
    }
    void TearDown() override
    {
        FileSession* session = view->session();
        view.reset();
        engine.handle->closeFileSession(session);
    }

    TimeSelectionModel& time() { return view->session()->getTimeSelection(); }
    FrameRange selection() { return time().getSelection(); }
    /// A selection made elsewhere (a drag in a view), announced as the engine does.
    void selectElsewhere(SetSelectionDialog& dialog, int start, int end)
    {
        time().setSelection(FrameRange(start, end));
        dialog.onSelectionChanged(view->session());
    }
    static void setSeconds(QDateTimeEdit2* field, double seconds)
    {
        field->setTime(QTime(0, 0).addMSecs(static_cast<int>(seconds * 1000.0 + 0.5)));
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<TarveloView> view;
};

TEST_F(SetSelectionDialogTest, ShortSelectionsShowTheirPeriodAndFrequency)
{
    const struct
    {
        int frames;
        const char* caption;
        const char* frequency; // null: the frequency row is hidden
    } cases[] = {
        {240, "Period:", "200.000 Hz"},   // 0.005 s
        {rate, "Period:", "1.000 Hz"},    // exactly one second
        {rate + 48, "Length:", nullptr},  // 1.001 s
    };
    SetSelectionDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Set Selection");
    dialog.show();
    for (const auto& c : cases) {
        selectElsewhere(dialog, 1000, 1000 + c.frames);
        EXPECT_EQ(dialog.m_lengthLabel->text(), c.caption) << c.frames;
        EXPECT_EQ(dialog.m_frequency->isVisible(), c.frequency != nullptr) << c.frames;
        EXPECT_EQ(dialog.m_frequencyLabel->isVisible(), c.frequency != nullptr) << c.frames;
        if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
            dialog.grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath(QStringLiteral("setselection%1.png").arg(c.frames)));
        if (c.frequency) {
            EXPECT_EQ(dialog.m_frequency->text(), c.frequency);
        }
    }
}

TEST_F(SetSelectionDialogTest, TheFieldsShowTheSelectionOrWithoutOneTheCursor)
{
    time().setCursor(24000, false);
    SetSelectionDialog dialog;
    // A 2 s recording shows seconds only.
    EXPECT_EQ(dialog.m_selStartCtrl->displayFormat(), "ss's'.zzz");
    EXPECT_EQ(dialog.m_selStartCtrl->text(), "00s.500") << "no selection: the play cursor";
    EXPECT_EQ(dialog.m_selEndCtrl->text(), "00s.000");
    EXPECT_EQ(dialog.m_selLengthCtrl->text(), "00s.000");

    selectElsewhere(dialog, 12000, 60000);
    EXPECT_EQ(dialog.m_selStartCtrl->text(), "00s.250");
    EXPECT_EQ(dialog.m_selEndCtrl->text(), "01s.250");
    EXPECT_EQ(dialog.m_selLengthCtrl->text(), "01s.000");
    EXPECT_EQ(selection().start, 12000) << "showing applies nothing";
}

TEST_F(SetSelectionDialogTest, TypedValuesGoToTheEngineAtOnce)
{
    SetSelectionDialog dialog;
    selectElsewhere(dialog, 12000, 60000); // 0.25 s .. 1.25 s
    const struct
    {
        const char* name;
        int field; // 0 start, 1 end, 2 length
        double seconds;
        int start, end;     // the engine's selection afterwards (0, 0: none)
        const char* shownEnd;
    } cases[] = {
        {"end after the start", 1, 1.5, 12000, 72000, "01s.500"},
        {"length", 2, 0.5, 12000, 36000, "00s.750"},
        {"start before the end: the length follows", 0, 0.5, 24000, 36000, "00s.750"},
        {"end before the start keeps the length", 1, 0.1, 24000, 36000, "00s.750"},
        {"start after the end keeps the length", 0, 1.0, 48000, 60000, "01s.250"},
        {"end equal to the start clears", 1, 1.0, 0, 0, "01s.000"},
    };
    for (const auto& c : cases) {
        QDateTimeEdit2* fields[] = {dialog.m_selStartCtrl, dialog.m_selEndCtrl, dialog.m_selLengthCtrl};
        setSeconds(fields[c.field], c.seconds);
        EXPECT_EQ(selection().start, c.start) << c.name;
        EXPECT_EQ(selection().end, c.end) << c.name;
        EXPECT_EQ(dialog.m_selEndCtrl->text(), c.shownEnd) << c.name;
        EXPECT_EQ(time().getCursor(), static_cast<int>(dialog.m_selStartCtrl->time().msecsSinceStartOfDay() * 48))
            << c.name << ": the play cursor goes to the start";
    }
}

TEST_F(SetSelectionDialogTest, ALengthTypedByHandMovesTheEnd)
{
    if (!inChild())
        return runOnDisplay();
    SetSelectionDialog dialog;
    selectElsewhere(dialog, 12000, 36000); // 0.25 s .. 0.75 s
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* text = dialog.m_selLengthCtrl->findChild<QLineEdit*>();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
    // The milliseconds of "00s.500" typed over; every keystroke applies at once.
    dialog.m_selLengthCtrl->setSelectedSection(QDateTimeEdit::MSecSection);
    QTest::keyClicks(dialog.m_selLengthCtrl, QStringLiteral("004"));
    EXPECT_EQ(dialog.m_selLengthCtrl->text(), "00s.004");
    EXPECT_EQ(selection().start, 12000);
    EXPECT_EQ(selection().end - selection().start, 192) << "4 ms; the engine widens only below 100 frames";
    EXPECT_EQ(dialog.m_selEndCtrl->text(), "00s.254");
    EXPECT_EQ(dialog.m_lengthLabel->text(), "Period:");
    EXPECT_EQ(dialog.m_frequency->text(), "250.000 Hz");
}

TEST(QDateTimeEdit2, TheFormatFollowsTheRecordingsLengthInWholeSeconds)
{
    const struct
    {
        double seconds;
        const char* format;
    } cases[] = {
        {0.4, "hh'h'mm'm'ss's'.zzz"}, // rounds to 0: the first format stays
        {59.4, "ss's'.zzz"},
        {59.6, "mm'm'ss's'.zzz"},
        {3599.4, "mm'm'ss's'.zzz"},
        {3600.0, "hh'h'mm'm'ss's'.zzz"},
    };
    for (const auto& c : cases) {
        QDateTimeEdit2 field;
        field.setDisplayFormat("hh'h'mm'm'ss's'.zzz");
        field.setFormatForLength(c.seconds);
        EXPECT_EQ(field.displayFormat(), c.format) << c.seconds;
    }
}

TEST(SetSelectionDialogWithoutSession, ShowsZeroAndTypedValuesChangeNothing)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    SetSelectionDialog dialog;
    EXPECT_EQ(dialog.m_selStartCtrl->time(), QTime(0, 0));
    EXPECT_EQ(dialog.m_selLengthCtrl->time(), QTime(0, 0));
    dialog.m_selLengthCtrl->setTime(QTime(0, 0, 3));
    EXPECT_EQ(dialog.m_selEndCtrl->time(), QTime(0, 0, 3)) << "the fields stay consistent";
}

} // namespace SetSelectionDialogTests
