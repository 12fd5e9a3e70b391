// The operations the engine applies to every open document: the close walk that stops at the
// first cancelled save prompt, the match of an already open file, and what the per-window
// operations change in each window.
#include "SessionTestSupport.h"

#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/SpectrogramColumnStore.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/MainView.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/FreqViewRangeListener.h"

#include <QtCore/qtestsupport_core.h>

#include <string>
#include <vector>

namespace FileSessionOperationsTests {

using namespace SessionTestSupport;

/// A document view that records its save prompts and answers them as told.
class PromptingView : public MainView
{
public:
    PromptingView(std::vector<std::string>& asked, std::string name, bool cancel)
        : asked(asked), name(std::move(name)), cancel(cancel)
    {
    }
    bool saveIfModified() override
    {
        asked.push_back(name);
        return cancel;
    }
    void clearHoverPane() override { ++layoutForgotten; }
    void onScaleChanged() override { ++scaleChanges; }

    std::vector<std::string>& asked;
    std::string name;
    bool cancel;
    int layoutForgotten = 0;
    int scaleChanges = 0;
};

class CursorSetListener : public FreqViewRangeListener
{
public:
    void onFreqViewRangeChanged(const FrameRange*, const double*) override {}
    void onCursorSet() override { ++cursorSets; }
    int cursorSets = 0;
    void onFreqViewCursorMoved(int, double) override {}
    void onMinorUpdate() override {}
};

class EveryDocument : public SessionFixture
{
protected:
    FileSession* document(const char* name)
    {
        const std::string file = path(name);
        EXPECT_TRUE(writeWav(file, 1, 4800));
        FileSession* session = openDocument(file);
        session->setModified();
        return session;
    }
};

TEST_F(EveryDocument, ACancelledSavePromptStopsTheCloseWalk)
{
    std::vector<std::string> asked;
    FileSession* a = document("a.wav");
    FileSession* b = document("b.wav");
    FileSession* c = document("c.wav");
    // The walk goes from the newest session to the oldest: c, b, a.
    PromptingView viewA(asked, "a", false), viewB(asked, "b", true), viewC(asked, "c", false);
    a->setMainView(&viewA);
    b->setMainView(&viewB);
    c->setMainView(&viewC);
    EXPECT_FALSE(engine->closeAllFileSessions(true)) << "the program must not close";
    EXPECT_EQ(asked, (std::vector<std::string>{"c", "b"})) << "the third document is not asked";

    // Save All walks the same operation over every document, current first, and stops the same way.
    asked.clear();
    FileSessionOperations::SaveModifiedOrAbortClosing saveAll;
    EXPECT_TRUE(engine->anyFileSessionMatches(saveAll));
    EXPECT_EQ(asked, (std::vector<std::string>{"c", "a", "b"}));

    // Nobody cancels: every document is asked once, also one shown in two windows.
    viewB.cancel = false;
    asked.clear();
    FileSession* secondWindow = engine->createFileSession(false, a, nullptr);
    PromptingView viewA2(asked, "a2", false);
    secondWindow->setMainView(&viewA2);
    EXPECT_TRUE(engine->closeAllFileSessions(true));
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "a") + std::count(asked.begin(), asked.end(), "a2"), 1);

    // Closing all but the current window does not ask about the current document.
    engine->setCurrentFileSession(c);
    asked.clear();
    EXPECT_TRUE(engine->closeAllFileSessions(false));
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "c"), 0);

    // Closing without confirmation asks nobody.
    engine->getOptions().closeFilesWithoutConfirmation = true;
    asked.clear();
    viewB.cancel = true;
    EXPECT_TRUE(engine->closeAllFileSessions(true));
    EXPECT_TRUE(asked.empty());
    for (FileSession* session : {a, b, c, secondWindow})
        session->setMainView(nullptr);
}

TEST_F(EveryDocument, AFileThatIsOpenAlreadyIsFoundByItsPathAndItsDocumentActivated)
{
    FileSession* a = document("a.wav");
    document("b.wav");
    FileSessionOperations::MatchesFileName match(path("a.wav"));
    ASSERT_TRUE(engine->anyFileSessionMatches(match));
    EXPECT_EQ(match.getResult(), a->getSessionId());
    ASSERT_TRUE(engine->activateFileSessionById(match.getResult()));
    EXPECT_EQ(engine->getCurrentFileSession(), a);
    FileSessionOperations::MatchesFileName other(path("c.wav"));
    EXPECT_FALSE(engine->anyFileSessionMatches(other));
}

TEST_F(EveryDocument, PerWindowOperationsReachEveryWindow)
{
    std::vector<std::string> asked;
    FileSession* a = document("a.wav");
    FileSession* b = engine->createFileSession(false, a, nullptr);
    PromptingView viewA(asked, "a", false), viewB(asked, "b", false);
    a->setMainView(&viewA);
    b->setMainView(&viewB);
    const std::vector<std::pair<FileSession*, PromptingView*>> windows{{a, &viewA}, {b, &viewB}};

    for (auto [session, view] : windows)
        session->getViewData().layoutRect = QRect(0, 0, 300, 200);
    FileSessionOperations::InvalidateViewLayout invalidate;
    engine->applyToFileSessions(invalidate, true);
    for (auto [session, view] : windows) {
        EXPECT_EQ(*session->getUICursorState(), QRect(QPoint(0, 0), QPoint(-1, -1)));
        EXPECT_EQ(view->layoutForgotten, 1);
    }

    FileSessionOperations::EnableSpectrum spectrum(true);
    engine->applyToFileSessions(spectrum, true);
    for (auto [session, view] : windows)
        EXPECT_TRUE(session->getTimeRulerEventManager()->spectrumForced);

    for (auto [session, view] : windows)
        session->getFreqViewModelInput().clearDirty();
    FileSessionOperations::LTASReadyCommand ltas;
    engine->applyToFileSessions(ltas, true);
    for (auto [session, view] : windows)
        EXPECT_EQ(session->getFreqViewModelInput().getDirtyLevel(), 7);

    // A frequency range change leaves the time-ruler flag alone, a scale change clears it.
    LinLogConverter scale(1.0);
    for (auto [session, view] : windows)
        session->getTimeRulerEventManager()->enabled = true;
    FileSessionOperations::CommitFrequencyRangeChange range(scale);
    engine->applyToFileSessions(range, true);
    for (auto [session, view] : windows) {
        EXPECT_TRUE(session->getTimeRulerEventManager()->enabled);
        EXPECT_EQ(view->scaleChanges, 1);
    }
    FileSessionOperations::CommitScaleChange commit(scale);
    engine->applyToFileSessions(commit, true);
    for (auto [session, view] : windows)
        EXPECT_FALSE(session->getTimeRulerEventManager()->enabled);

    CursorSetListener listener;
    FileSessionOperations::AddFreqViewRangeListener add(&listener);
    engine->applyToFileSessions(add, true);
    engine->applyToFileSessions(add, true);
    for (auto [session, view] : windows)
        session->getTimeRulerEventManager()->notifyFreqViewRangeListeners();
    EXPECT_EQ(listener.cursorSets, 2) << "added once per window however often";
    FileSessionOperations::RemoveFreqViewRangeListener remove(&listener);
    engine->applyToFileSessions(remove, true);
    for (auto [session, view] : windows)
        session->getTimeRulerEventManager()->notifyFreqViewRangeListeners();
    EXPECT_EQ(listener.cursorSets, 2) << "one removal leaves no entry behind";
    a->setMainView(nullptr);
    b->setMainView(nullptr);
}

TEST_F(EveryDocument, AFrequencyScaleSetOnTheEngineReachesEveryDocument)
{
    std::vector<std::string> asked;
    FileSession* a = document("a.wav");
    FileSession* b = document("b.wav");
    PromptingView viewA(asked, "a", false), viewB(asked, "b", false);
    a->setMainView(&viewA);
    b->setMainView(&viewB);
    const std::vector<std::pair<FileSession*, PromptingView*>> windows{{a, &viewA}, {b, &viewB}};
    for (auto [session, view] : windows)
        session->getTimeRulerEventManager()->enabled = true;

    LinLogConverter scale(engine->getLinLogConverter());
    scale.setRange(false, 220.0, 1760.0);
    engine->setFrequencyScale(scale);
    for (auto [session, view] : windows) {
        for (int pane : {0, 1}) {
            EXPECT_DOUBLE_EQ(session->getLinLogConverter(pane).getRequiredMin(), 220.0) << pane;
            EXPECT_DOUBLE_EQ(session->getLinLogConverter(pane).getRequiredMax(), 1760.0) << pane;
        }
        EXPECT_EQ(view->scaleChanges, 1);
        EXPECT_TRUE(session->getTimeRulerEventManager()->enabled) << "a range change is not a scale commit";
    }
    a->setMainView(nullptr);
    b->setMainView(nullptr);
}

// A change of the colour map's range reinitialises every window's analysis; the columns must then
// be asked for anew, not left pending until some other change happens to run an update pass
// (meanwhile the window showed stale columns and reported its analysis as running).
TEST_F(EveryDocument, ReinitialisedAnalysisIsHandedToTheThreadsAtOnce)
{
    FileSession* session = document("a.wav");
    TimeRulerEventManager& events = *session->getTimeRulerEventManager();
    events.setSynchronous(true);
    events.hasSpectrogramPane = true;
    events.enabled = true;
    // The pane's painter takes what the thread published.
    SpectrogramColumnStore& columns = session->getViewData().spectrogram.getColumnStore();
    auto paint = [&] {
        if (columns.acquireDisplaySlot() != nullptr)
            columns.releaseDisplaySlot();
    };
    events.update(false);
    paint();
    ASSERT_FALSE(events.hasWorkInFlight());
    const int requests = events.getSpectrogramThread().requestCount();

    Options::AnalyzerData& analysis = engine->getOptions().analyzerData;
    const double top = analysis.colorMapTop;
    analysis.setColorMapTop(top - 10.0);
    engine->requestUpdate(3, false);
    analysis.setColorMapTop(top);
    paint();

    EXPECT_DOUBLE_EQ(session->getFreqViewModelInput().levelRange.max, top - 10.0);
    EXPECT_GT(events.getSpectrogramThread().requestCount(), requests) << "the new levels are computed";
    EXPECT_EQ(session->getFreqViewModelInput().getDirtyLevel(), FreqViewModelInput::nothingPending);
    EXPECT_FALSE(events.hasWorkInFlight()) << "nothing is reported running that nobody will do";
    // The pitch track is computed anew too; once it is, the document reads done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session->hasAnalysisInFlight(); }, 10000));
}

TEST_F(EveryDocument, ActivatingADocumentMakesItTheToneOwner)
{
    FileSession* a = document("a.wav");
    FileSession* b = document("b.wav");
    ToneDispatcher& tones = engine->getToneDispatcher();
    ASSERT_TRUE(engine->activateFileSessionById(a->getSessionId()));
    EXPECT_EQ(tones.getOwner(), a->getImplementation());
    ASSERT_TRUE(engine->activateFileSessionById(b->getSessionId()));
    EXPECT_EQ(tones.getOwner(), b->getImplementation());
    // Asked directly, the other document takes the tones back; without selected slider lines it
    // has none to sound.
    EXPECT_FALSE(a->activateTones());
    EXPECT_EQ(tones.getOwner(), a->getImplementation());
    EXPECT_TRUE(a->getSliderData().isCurrentSession);
}

TEST_F(EveryDocument, EachWindowKeepsItsOwnFilterControlLayouts)
{
    FileSession* a = document("a.wav");
    FileSession* b = engine->createFileSession(false, a, nullptr);
    a->getFreqViewRangeInfo(0).sliderEnd = 100;
    a->getFreqViewRangeInfo(1).sliderEnd = 50;
    EXPECT_EQ(b->getFreqViewRangeInfo(0).sliderEnd, 0);
    EXPECT_EQ(a->getFreqViewRangeInfo(0).sliderEnd, 100);
    EXPECT_EQ(a->getFreqViewRangeInfo(1).sliderEnd, 50);
}

} // namespace FileSessionOperationsTests
