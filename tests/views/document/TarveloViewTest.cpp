// The document view's layout pass: which panes exist for the display mode and the visibility
// bits, that they are kept (not remade) while they stay wanted, that channel panes follow the
// file's channels, that a stale saved layout cannot empty the document, and that closing never
// discards unsaved changes it could not save.
#include "DocumentViewFixture.h"

#include "common/TestMain.h"
#include "engine/SessionTestSupport.h"
#include "views/document/MessageBoxAnswers.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiChildWindow.h"
#include "views/document/PaneLayouter.h"
#include "views/document/TarveloViewPanes.h"
#include "views/frequency/FrequencyViewSpectrogram.h"
#include "views/frequency/FrequencyViewSpectrum.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <limits>

namespace TarveloViewTests {

using DocumentViewSetup::bitOf;
using DocumentViewSetup::shownPanes;

class TarveloViewTest : public DocumentViewFixture
{
protected:
    void place(const QRect& area) { placeArea(area); }
};

TEST_F(TarveloViewTest, AViewNeverLaidOutHasNoPanesAndGoesQuietly)
{
    FileSession* session = view->session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getMainView(), view.get());
    EXPECT_EQ(view->getMultiRhiWindow(), nullptr);
    EXPECT_EQ(view->childWindowAt(QPoint(10, 10)), nullptr);
    view.reset();
    EXPECT_EQ(session->getMainView(), nullptr) << "the view unregistered itself";
    engine.handle->closeFileSession(session);
}

TEST_F(TarveloViewTest, PanesFollowTheDisplayModeAndAreKeptWhileWanted)
{
    place(QRect(0, 0, 1000, 700));
    ASSERT_NE(view->getMultiRhiWindow(), nullptr);
    auto* spectrogram = dynamic_cast<FrequencyViewSpectrogram*>(view->primaryAnalyzer());
    ASSERT_NE(spectrogram, nullptr);
    ASSERT_NE(dynamic_cast<FrequencyViewSpectrum*>(view->secondaryAnalyzer()), nullptr);
    // The filter controls of each analyzer are laid out in the session's record for that pane.
    EXPECT_EQ(spectrogram->getDrawingContext()->filterLayout, &view->session()->getFreqViewRangeInfo(0));
    EXPECT_EQ(view->secondaryAnalyzer()->getDrawingContext()->filterLayout, &view->session()->getFreqViewRangeInfo(1));
    EXPECT_TRUE(view->session()->getFreqViewRangeInfo(0).hasSlider());
    for (int id : {0, 6, 7, 8, 23, 24, 33, 37, 48, 52})
        EXPECT_NE(pane(id), nullptr) << "pane of item " << id;
    // The spectrum beside the spectrogram shares the frequency scale; no channel 2.
    for (int id : {1, 53, 57, 15, 16, 92})
        EXPECT_EQ(pane(id), nullptr) << "pane of item " << id;

    // Every pane sits in its item, inclusive, and the pointer finds it there.
    const WindowLayoutManager& layout = view->layout();
    for (int id : {2, 3, 6, 52}) {
        const QRect item = layout.item(id).rect;
        RhiChildWindow* p = pane(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p->geometry(), QRect(item.topLeft(), QPoint(item.right() - 1, item.bottom() - 1))) << id;
        EXPECT_EQ(view->childWindowAt(item.center()), p) << id;
    }
    const QRect handle = layout.item(27).rect;
    EXPECT_EQ(view->childWindowAt(QPoint(handle.left() + 1, layout.item(2).rect.center().y())), nullptr)
        << "a point on the splitter between the analyzers has no pane";
    EXPECT_EQ(view->frameRectOf(3).right(), layout.item(28).rect.right() - 1)
        << "the spectrum's frame takes in the harmonic-label strip";

    // A resize moves the panes and makes none.
    RhiChildWindow* wave = pane(52);
    place(QRect(0, 0, 1200, 800));
    EXPECT_EQ(view->primaryAnalyzer(), spectrogram);
    EXPECT_EQ(pane(52), wave);

    // Spectrogram only: the spectrum and the filler between the analyzers go, the spectrogram stays.
    options().analyzerDisplayMode = 2;
    EXPECT_TRUE(view->layoutChildWindows(true));
    EXPECT_EQ(view->primaryAnalyzer(), spectrogram);
    EXPECT_EQ(view->secondaryAnalyzer(), nullptr);
    EXPECT_EQ(pane(37), nullptr);
    EXPECT_EQ(pane(3), nullptr);

    // Spectrum only: the spectrogram is replaced by a spectrum.
    options().analyzerDisplayMode = 1;
    EXPECT_TRUE(view->layoutChildWindows(true));
    EXPECT_NE(dynamic_cast<FrequencyViewSpectrum*>(view->primaryAnalyzer()), nullptr);
    EXPECT_EQ(pane(2), view->primaryAnalyzer());
    EXPECT_EQ(pane(7), nullptr) << "no time scale without a time axis";

    // Hiding the waveform deletes it and its filler.
    options().windowLayout.windowVisibility.setBits(shownPanes & ~bitOf(7));
    EXPECT_TRUE(view->layoutChildWindows(true));
    EXPECT_EQ(pane(52), nullptr);
    EXPECT_EQ(pane(33), nullptr);
    EXPECT_TRUE(view->waveformBounds().isNull());
}

TEST_F(TarveloViewTest, ALayoutWaitsForTheRenderThreadsWalkBeforeDeletingPanes)
{
    // The render thread walks the panes' drawables under the engine mutex while the view-update
    // counter is the one it synchronised with. A layout that deletes panes must not count (and
    // so must not delete) while such a walk is going on.
    place(QRect(0, 0, 1000, 700));
    ASSERT_NE(dynamic_cast<FrequencyViewSpectrogram*>(view->primaryAnalyzer()), nullptr);
    AppEngine& appEngine = *engine.handle;
    std::atomic<bool> walking{false};
    std::atomic<bool> countedDuringWalk{false};
    std::thread renderThread([&] {
        QMutexLocker lock(&appEngine.getEngineMutex());
        const std::int64_t seen = appEngine.getViewUpdateCounter();
        walking = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        countedDuringWalk = appEngine.getViewUpdateCounter() != seen;
    });
    while (!walking)
        std::this_thread::yield();
    options().analyzerDisplayMode = 1; // the spectrogram goes, a spectrum comes
    EXPECT_TRUE(view->layoutChildWindows(true));
    renderThread.join();
    EXPECT_FALSE(countedDuringWalk) << "the layout counted (and deleted panes) under the render thread's walk";
    EXPECT_NE(dynamic_cast<FrequencyViewSpectrum*>(view->primaryAnalyzer()), nullptr);
}

TEST_F(TarveloViewTest, AnUnchangedAreaIsLaidOutOnceUnlessInvalidated)
{
    place(QRect(10, 20, 809, 619));
    EXPECT_FALSE(view->layoutChildWindows(false)) << "same size, not forced";
    view->invalidateLayout();
    EXPECT_TRUE(view->layoutChildWindows(false));
    EXPECT_TRUE(view->layoutChildWindows(true));

    // An empty area is not laid out; the panes keep their places.
    RhiChildWindow* ruler = pane(6);
    const QRect kept = ruler->geometry();
    place(QRect(0, 0, -1, -1));
    EXPECT_FALSE(view->layoutChildWindows(true));
    EXPECT_EQ(pane(6), ruler);
    EXPECT_EQ(ruler->geometry(), kept);
}

TEST_F(TarveloViewTest, ChannelPanesFollowTheFileAndPanesNeverGetTooSmall)
{
    options().windowLayout.showStereoChannelsSeparately = true;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("doc"));
    const std::string stereo = (folder + QStringLiteral("/stereo.wav")).toStdString();
    const std::string mono = (folder + QStringLiteral("/mono.wav")).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(stereo, 2, 4800));
    ASSERT_TRUE(SessionTestSupport::writeWav(mono, 1, 4800));
    ASSERT_TRUE(view->session()->openFile(stereo, nullptr, std::string()));
    place(QRect(0, 0, 1000, 700));
    for (int id : {52, 53, 6, 57, 48, 49, 23, 60})
        EXPECT_NE(pane(id), nullptr) << "stereo: pane of item " << id;
    for (int id : {54, 58, 50, 61})
        EXPECT_EQ(pane(id), nullptr) << "stereo: no third channel, item " << id;

    ASSERT_TRUE(view->session()->openFile(mono, nullptr, std::string()));
    view->layoutChildWindows(true);
    EXPECT_NE(pane(52), nullptr);
    for (int id : {53, 57, 49, 60})
        EXPECT_EQ(pane(id), nullptr) << "mono: item " << id;

    struct Case
    {
        QRect item;
        QRect pane;
    };
    const Case cases[] = {
        {QRect(QPoint(0, 0), QPoint(100, 5)), QRect(QPoint(0, 0), QPoint(99, 10))},
        {QRect(QPoint(4, 4), QPoint(13, 50)), QRect(QPoint(4, 4), QPoint(14, 49))},
        {QRect(QPoint(4, 4), QPoint(14, 50)), QRect(QPoint(4, 4), QPoint(13, 49))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TarveloViewPanes::paneRect(c.item, true), c.pane);
}

TEST_F(TarveloViewTest, APlacementFromTheFrameSynchronisationIsLaidOutOnTheGuiThread)
{
    // The GPU window places sessions on its render thread while the GUI thread waits; the panes
    // (QObjects) must still be made on the GUI thread.
    std::thread render([this] { place(QRect(0, 0, 999, 699)); });
    render.join();
    EXPECT_EQ(view->getMultiRhiWindow(), nullptr) << "nothing made on the render thread";
    QCoreApplication::processEvents();
    ASSERT_NE(view->primaryAnalyzer(), nullptr);
    EXPECT_EQ(view->primaryAnalyzer()->thread(), QThread::currentThread());
    EXPECT_EQ(view->getMultiRhiWindow()->thread(), QThread::currentThread());
}

TEST_F(TarveloViewTest, AStaleSavedLayoutStillShowsTheDocument)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    options().windowLayout.timeRulerHeight2 = 1.0;
    options().windowLayout.waveViewHeight2 = nan;
    options().windowLayout.secondarySpectrumWidth = 40.0;
    place(QRect(0, 0, 1000, 700));
    ASSERT_NE(view->primaryAnalyzer(), nullptr) << "the analyzer was not squeezed out";
    ASSERT_NE(view->secondaryAnalyzer(), nullptr);
    const Options::WindowLayout defaults;
    EXPECT_EQ(options().windowLayout.timeRulerHeight2, defaults.timeRulerHeight2);
    EXPECT_EQ(options().windowLayout.waveViewHeight2, defaults.waveViewHeight2);
    EXPECT_EQ(options().windowLayout.secondarySpectrumWidth, defaults.secondarySpectrumWidth);
    EXPECT_GT(view->primaryAnalyzer()->geometry().height(), 300);
}

TEST_F(TarveloViewTest, ClosingNeverDropsChangesItCouldNotSave)
{
    EXPECT_FALSE(view->saveIfModified()) << "an unchanged document does not stop closing";
    EXPECT_TRUE(view->queryClose());

    view->session()->setModified();
    ASSERT_TRUE(view->session()->isModified());
    {
        // The user cancels the question each time.
        MessageBoxAnswers answers({QMessageBox::Cancel, QMessageBox::Cancel});
        EXPECT_FALSE(view->queryClose()) << "unsaved changes that were not saved keep the document open";
        EXPECT_TRUE(view->saveIfModified()) << "closing all documents stops here";
        EXPECT_EQ(answers.titles, QStringList({"Save Changes?", "Save Changes?"}));
    }
    EXPECT_TRUE(view->session()->isModified());

    options().closeFilesWithoutConfirmation = true;
    EXPECT_TRUE(view->queryClose()) << "the user chose to close without being asked";
}

} // namespace TarveloViewTests
