// The normalize dialog on real documents (WAV files opened into document views' sessions), under
// real input on the test display: what it shows for mono and stereo files and a silent range, the
// level chosen from its list and the stereo choice it hands to its opener and remembers, and that
// Cancel changes nothing.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/NormalizeDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace NormalizeDialogTests {

using DisplayChild::inChild;

constexpr int rate = 48000;
constexpr int fileFrames = 48000;

// Left peaks at half scale (about -6.0 dB), right at a quarter (about -12.0 dB).
short halfAndQuarter(int frame, int channel)
{
    const double wave = std::sin(2.0 * M_PI * 220.0 * frame / rate);
    return static_cast<short>(std::lrint(wave * (channel == 0 ? 16384.0 : 8192.0)));
}

class NormalizeDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("normalize"));
        engine.handle->getOptions().normalizeToDB = -0.5;
        engine.handle->getOptions().normalizeStereoSeparately = false;
    }
    void TearDown() override
    {
        if (view) {
            FileSession* session = view->session();
            view.reset();
            engine.handle->closeFileSession(session);
        }
    }
    void openDocument(int channels, const SessionTestSupport::SampleFunction& sample)
    {
        const std::string path = (folder + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(path, channels, fileFrames, sample, rate));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(path, nullptr, std::string()));
    }
    /// Shows the dialog, picks list entry `row` by keyboard, sets the stereo box by a click when it
    /// should change, and presses `button`.
    static void choose(NormalizeDialog& dialog, int row, bool separate, QDialogButtonBox::StandardButton button)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.m_newAmplitudeCtrl->setFocus();
        while (dialog.m_newAmplitudeCtrl->currentIndex() < row)
            QTest::keyClick(dialog.m_newAmplitudeCtrl, Qt::Key_Down);
        QCheckBox* box = dialog.m_separateStereoChannelsCheckbox;
        if (box->isEnabled() && box->isChecked() != separate)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QTest::mouseClick(dialog.buttonBox->button(button), Qt::LeftButton);
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<TarveloView> view;
    QString folder;
};

TEST_F(NormalizeDialogTest, ShowsTheRangeAndPeaksAndOpensAtTheLoudestEntry)
{
    openDocument(2, halfAndQuarter);
    engine.handle->getOptions().normalizeToDB = -6.0;
    NormalizeDialog dialog(view->session(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Normalize");
    EXPECT_EQ(dialog.editRange, FrameRange(0, fileFrames)) << "nothing selected: the whole file";
    // The session's time texts are right-aligned, so both carry a leading blank.
    EXPECT_EQ(dialog.m_timeRangeLabel->text(), "Normalizing time range  0.000 to  1.000s.")
        << dialog.m_timeRangeLabel->text().toStdString();
    const QLocale locale = QLocale::system();
    EXPECT_EQ(dialog.m_currentAmplitudeCtrl->text(),
              QStringLiteral("Left: %1 dB, Right: %2 dB").arg(locale.toString(-6.0, 'f', 1), locale.toString(-12.0, 'f', 1)));
    ASSERT_EQ(dialog.m_newAmplitudeCtrl->count(), 10);
    EXPECT_EQ(dialog.m_newAmplitudeCtrl->currentIndex(), 0) << "whatever normalizeToDB holds";
    EXPECT_EQ(dialog.m_newAmplitudeCtrl->itemText(0), "0.0 dB (loudest)");
    EXPECT_EQ(dialog.m_newAmplitudeCtrl->itemText(3), "-1.0 dB");
    EXPECT_EQ(dialog.m_newAmplitudeCtrl->itemText(9), "-24.0 dB (quietest)");
    EXPECT_TRUE(dialog.m_separateStereoChannelsCheckbox->isEnabled());

    // A selection is the edit range; a silent one shows minus infinity.
    const std::string silentPath = (folder + QStringLiteral("/silent.wav")).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(silentPath, 1, 4800, [](int, int) { return short(0); }, rate));
    TarveloView silentView(nullptr, nullptr);
    ASSERT_TRUE(silentView.session()->openFile(silentPath, nullptr, std::string()));
    silentView.session()->getTimeSelection().setSelection(FrameRange(480, 960));
    NormalizeDialog silent(silentView.session(), nullptr);
    EXPECT_EQ(silent.editRange, FrameRange(480, 960));
    EXPECT_EQ(silent.m_currentAmplitudeCtrl->text(), "-inf dB");
    EXPECT_FALSE(silent.m_separateStereoChannelsCheckbox->isEnabled()) << "mono";
    engine.handle->closeFileSession(silentView.session());
}

TEST_F(NormalizeDialogTest, AcceptingHandsOverAndRemembersTheLevelAndTheStereoChoice)
{
    if (!inChild())
        return DisplayChild::run();
    openDocument(2, halfAndQuarter);
    {
        NormalizeDialog dialog(view->session(), nullptr);
        choose(dialog, 3, true, QDialogButtonBox::Ok);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(dialog.targetDb, -1.0);
        EXPECT_TRUE(dialog.separateChannels);
    }
    EXPECT_DOUBLE_EQ(engine.handle->getOptions().normalizeToDB, -1.0);
    EXPECT_TRUE(engine.handle->getOptions().normalizeStereoSeparately);

    // Cancel changes neither option; the box opens as remembered.
    {
        NormalizeDialog dialog(view->session(), nullptr);
        EXPECT_TRUE(dialog.m_separateStereoChannelsCheckbox->isChecked());
        choose(dialog, 6, false, QDialogButtonBox::Cancel);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_DOUBLE_EQ(engine.handle->getOptions().normalizeToDB, -1.0);
    EXPECT_TRUE(engine.handle->getOptions().normalizeStereoSeparately);
}

} // namespace NormalizeDialogTests
