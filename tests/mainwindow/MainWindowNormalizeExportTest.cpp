// The main window's Normalize Volume and Export Audio commands on real documents (WAV files opened
// into document views), under real input on the test display: normalising to -1 dB brings the
// peak there as one undoable edit that restores the samples exactly, stereo channels on their own
// or together; Export Audio opens one window for the current document and brings it back.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/NormalizeDialog.h"
#include "dialogs/export/ExportAudioDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "views/document/TarveloView.h"

#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace MainWindowNormalizeExportTests {

using DisplayChild::inChild;

constexpr int rate = 48000;
constexpr int fileFrames = 24000;

// Left peaks at half scale, right at a quarter.
short halfAndQuarter(int frame, int channel)
{
    const double wave = std::sin(2.0 * M_PI * 220.0 * frame / rate);
    return static_cast<short>(std::lrint(wave * (channel == 0 ? 16384.0 : 8192.0)));
}

std::vector<double> peaksDb(FileManager& store)
{
    const int channels = std::max(store.getChannelCount(), 1);
    std::vector<float> samples(static_cast<size_t>(store.getFrameCount()) * channels);
    store.readFrames(samples.data(), 0, store.getFrameCount(), false, false);
    std::vector<double> peaks(static_cast<size_t>(channels), 0.0);
    for (size_t i = 0; i < samples.size(); ++i)
        peaks[i % channels] = std::max(peaks[i % channels], double(std::fabs(samples[i])));
    for (double& peak : peaks)
        peak = 20.0 * std::log10(peak);
    return peaks;
}

class MainWindowNormalizeExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        folder = TestEnv::makeTempDir(QStringLiteral("normalizecommand"));
        window = std::make_unique<MainWindow>();
        window->initialize();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        delete ExportAudioDialog::openInstance;
        if (view) {
            FileSession* session = view->session();
            view.reset();
            engine.handle->closeFileSession(session);
        }
        window.reset();
    }
    void openDocument(int channels)
    {
        const std::string path = (folder + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(path, channels, fileFrames, halfAndQuarter, rate));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(path, nullptr, std::string()));
        engine.handle->setCurrentFileSession(view->session());
        // As opening the Edit menu does: the command's state follows the document now current.
        window->updateActionStates();
        ASSERT_TRUE(window->action(MainWindow::ID_EDIT_NORMALIZEVOLUME)->isEnabled());
    }
    FileManager& store() { return *view->session()->getFileManager(); }
    /// Runs the command; its dialog gets entry `row` and the stereo box `separate` by real input.
    void normalize(int row, bool separate)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<NormalizeDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            seen = QTest::qWaitForWindowExposed(dialog);
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            dialog->m_newAmplitudeCtrl->setFocus();
            while (dialog->m_newAmplitudeCtrl->currentIndex() < row)
                QTest::keyClick(dialog->m_newAmplitudeCtrl, Qt::Key_Down);
            QCheckBox* box = dialog->m_separateStereoChannelsCheckbox;
            if (box->isEnabled() && box->isChecked() != separate)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        window->action(MainWindow::ID_EDIT_NORMALIZEVOLUME)->trigger();
        EXPECT_TRUE(seen);
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TarveloView> view;
    QString folder;
};

TEST_F(MainWindowNormalizeExportTest, NormalizeBringsThePeakToTheChosenLevelAsOneUndoableEdit)
{
    if (!inChild())
        return DisplayChild::run();
    openDocument(1);
    const std::vector<short> before = SessionTestSupport::trackSamples(store());
    normalize(3, false);
    EXPECT_NEAR(peaksDb(store())[0], -1.0, 0.01);
    std::vector<std::string> undo;
    view->session()->getCommandHistory().undoTexts(undo);
    ASSERT_EQ(undo.size(), 1u) << "one undoable edit";
    view->session()->undo();
    EXPECT_EQ(SessionTestSupport::trackSamples(store()), before) << "undo restores the samples exactly";
}

TEST_F(MainWindowNormalizeExportTest, StereoChannelsAreNormalizedOnTheirOwnOrTogether)
{
    if (!inChild())
        return DisplayChild::run();
    openDocument(2);
    const struct
    {
        bool separate;
        double left;
        double right;
    } cases[] = {
        {true, -1.0, -1.0},
        // Together the louder channel reaches the level and the other keeps its distance (6 dB).
        {false, -1.0, -1.0 + 20.0 * std::log10(8192.0 / 16384.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.separate ? "separately" : "together");
        normalize(3, c.separate);
        const std::vector<double> peaks = peaksDb(store());
        ASSERT_EQ(peaks.size(), 2u);
        EXPECT_NEAR(peaks[0], c.left, 0.01);
        EXPECT_NEAR(peaks[1], c.right, 0.01);
        EXPECT_EQ(engine.handle->getOptions().normalizeStereoSeparately, c.separate);
        view->session()->undo();
    }
}

TEST_F(MainWindowNormalizeExportTest, ExportAudioOpensOneWindowForTheCurrentDocument)
{
    if (!inChild())
        return DisplayChild::run();
    openDocument(1);
    window->action(MainWindow::ID_FILE_EXPORTAUDIO)->trigger();
    ExportAudioDialog* first = ExportAudioDialog::openInstance;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    EXPECT_EQ(first->parentWidget(), window.get());
    EXPECT_EQ(first->getCurrentSession(), view->session());
    first->showMinimized();
    window->action(MainWindow::ID_FILE_EXPORTAUDIO)->trigger();
    EXPECT_EQ(ExportAudioDialog::openInstance, first);
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(window->findChildren<ExportAudioDialog*>().size(), 1);
}

} // namespace MainWindowNormalizeExportTests
