// The document handle and its window state: ids and view numbers, titles with their view-number
// and modified marks, the layout rectangle, the cursor broadcasts, the draw-table cache and what
// one window shares with another on the same document.
#include "SessionTestSupport.h"

#include "Engine/audio/UICursorListener.h"
#include "Engine/audio/UICursorListener2.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/MainView.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "common/ChildEntry.h"

#include <QRect>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

using namespace SessionTestSupport;

namespace FileSessionHandleTests {

class FakeMainView : public MainView
{
public:
    bool relayout(bool force, bool flag, bool flag2, int value, const QRect& rect) override
    {
        relayouts.push_back({force, flag, flag2, value, rect});
        return relayoutAnswer;
    }
    void redraw() override { ++redraws; }
    void onSessionActivated(int value) override { activations.push_back(value); }

    struct Call
    {
        bool force, flag, flag2;
        int value;
        QRect rect;
    };
    std::vector<Call> relayouts;
    bool relayoutAnswer = false;
    int redraws = 0;
    std::vector<int> activations;
};

class RecordingListener : public UICursorListener
{
public:
    RecordingListener(FileSession* session, std::vector<std::string>& log, const char* name)
        : UICursorListener(session), log(log), name(name) {}
    void onUICursorMoved(unsigned flags, unsigned value, double time, double frequency) override
    {
        log.push_back(name + ":" + std::to_string(flags) + "/" + std::to_string(value) + "/" + std::to_string(int(time)) + "/" +
                      std::to_string(int(frequency)));
    }
    std::vector<std::string>& log;
    std::string name;
};

class KindListener : public UICursorListener2
{
public:
    KindListener(FileSession* session, std::vector<std::string>& log, const char* name)
        : UICursorListener2(session), log(log), name(name) {}
    void onCursorUpdate0(double a, double) override { log.push_back(name + "0:" + std::to_string(int(a))); }
    void onCursorUpdate1(double a, double) override { log.push_back(name + "1:" + std::to_string(int(a))); }
    void onCursorUpdate2(double a, double) override { log.push_back(name + "2:" + std::to_string(int(a))); }
    std::vector<std::string>& log;
    std::string name;
};

using DocumentWindows = SessionFixture;

CHILD_ENTRY(FileSessionIds, RunChild)
{
    AppEngine engine(false, static_cast<MarkerDB*>(nullptr));
    FileSession* a = engine.createFileSession(true, nullptr, nullptr);
    FileSession* second = engine.createFileSession(false, a, nullptr);
    FileSession* b = engine.createFileSession(true, nullptr, nullptr);
    engine.closeFileSession(second);
    FileSession* c = engine.createFileSession(true, nullptr, nullptr);
    std::printf("\nIDS %d %d %d\n", a->getSessionId(), b->getSessionId(), c->getSessionId());
}

TEST(FileSessionIds, TheFirstDocumentOfARunHasIdZeroAndIdsAreNeverReused)
{
    // A run of its own: this process's ids depend on the tests before it.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), TestEnv::makeTempDir(QStringLiteral("childtmp")));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                ChildEntry::arguments("FileSessionIds", "RunChild"));
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    // 0 for the first document, 1 for its second window, 2 for the next document; 3 after the
    // window with 1 was closed.
    EXPECT_TRUE(output.contains(QStringLiteral("\nIDS 0 2 3\n"))) << output.toStdString();
}

TEST_F(DocumentWindows, TitlesCarryTheViewNumberWhileADocumentHasSeveralWindows)
{
    const std::string file = path("take.wav");
    ASSERT_TRUE(writeWav(file, 1, 4800));
    FileSession* first = openDocument(file);
    // The window text names the file (not its folder), like the title.
    const QString full = QStringLiteral("take.wav");
    EXPECT_EQ(first->getTitle(), "take.wav");
    EXPECT_EQ(first->getWindowText(), full);

    FileSession* second = engine->createFileSession(false, first, nullptr);
    EXPECT_EQ(second->getImplementation(), first->getImplementation());
    EXPECT_EQ(second->getSessionId(), first->getSessionId() + 1);
    EXPECT_EQ(first->getTitle(), "take.wav:1");
    EXPECT_EQ(second->getTitle(), "take.wav:2");
    EXPECT_EQ(second->getWindowText(), full + ":2");
    EXPECT_EQ(first->getViewCount(), 2);

    first->getImplementation()->setModified();
    EXPECT_EQ(second->getWindowText(), full + ":2 *");
    // The session of an automatic recording at start-up never counts as modified.
    first->getImplementation()->setSuppressModified(true);
    EXPECT_EQ(second->getWindowText(), full + ":2");
    EXPECT_FALSE(second->isModified());

    engine->closeFileSession(first);
    EXPECT_EQ(second->getTitle(), "take.wav");
    EXPECT_EQ(second->getViewCount(), 1);
}

TEST_F(DocumentWindows, ANewDocumentIsTitledByItsNameAndHasNoWindowText)
{
    FileSession* session = engine->createFileSession(true, nullptr, "Recording 3");
    EXPECT_EQ(session->getTitle(), "Recording 3");
    EXPECT_EQ(session->getFileText(), QString());
    EXPECT_EQ(session->getWindowText(), "Recording 3");
    EXPECT_TRUE(logged(QStringLiteral("Created new file %1: [0,0]-0").arg(session->getSessionId())));
}

TEST_F(DocumentWindows, TheLayoutRectangleIsPassedOnOnlyWhenItChanged)
{
    FileSession* session = newDocument();
    FakeMainView view;
    session->setMainView(&view);
    const QRect empty = *session->getUICursorState();
    EXPECT_EQ(empty, QRect(QPoint(0, 0), QPoint(-1, -1)));
    EXPECT_TRUE(session->getUICursorFlag());

    struct Case
    {
        QRect rect;
        bool flag, flag2;
        int value;
        bool relayoutAnswer;
        bool expected;
        size_t relayouts; // calls of the main view so far
    };
    const QRect a(QPoint(0, 0), QPoint(99, 49));
    const Case cases[] = {
        {empty, true, true, 0, true, false, 0},  // all as stored: no change, the view is not asked
        {a, false, true, 0, true, true, 0},      // changed, first flag clear: stored, not passed on
        {a, false, true, 0, true, false, 0},     // the same again
        {a, false, true, 7, true, true, 0},      // only the value changed
        {a, true, true, 7, false, false, 1},     // first flag set: the view's answer counts
        {a, true, true, 8, true, true, 2},
    };
    for (const Case& c : cases) {
        view.relayoutAnswer = c.relayoutAnswer;
        EXPECT_EQ(session->setUICursorState(c.rect, c.flag, c.flag2, c.value), c.expected) << c.value;
        EXPECT_EQ(view.relayouts.size(), c.relayouts) << c.value;
        EXPECT_EQ(*session->getUICursorState(), c.rect);
        EXPECT_EQ(session->getUICursorValue(), c.value);
    }
    ASSERT_EQ(view.relayouts.size(), 2u);
    EXPECT_TRUE(view.relayouts.back().force);
    EXPECT_EQ(view.relayouts.back().rect.width(), 100);
    EXPECT_EQ(view.relayouts.back().value, 8);
    session->setMainView(nullptr);
}

TEST_F(DocumentWindows, CursorBroadcastsSkipTheSenderAndReachEachListenerOnce)
{
    FileSession* session = newDocument();
    std::vector<std::string> log;
    RecordingListener a(session, log, "a");
    RecordingListener b(session, log, "b");
    session->registerUICursorListener(&a); // registered twice: told once
    session->broadcastUICursor(&a, 1, 2, 3.0, 440.0);
    session->broadcastUICursor(nullptr, 4, 5, 6.0, 880.0);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1/2/3/440", "a:4/5/6/880", "b:4/5/6/880"}));

    log.clear();
    KindListener k1(session, log, "k");
    KindListener k2(session, log, "m");
    FileSessionViewData& data = session->getViewData();
    data.broadcastUICursor2(0, &k1, 10, 0);
    data.broadcastUICursor2(2, nullptr, 20, 0);
    data.broadcastUICursor2(3, nullptr, 30, 0); // no such kind
    EXPECT_EQ(log, (std::vector<std::string>{"m0:10", "k2:20", "m2:20"}));
}

TEST_F(DocumentWindows, DrawTablesAreKeptPerExtentUntilTheFrequencyRangeChanges)
{
    FileSession* session = newDocument();
    FileSessionViewData& data = session->getViewData();
    data.spectrogram.getColumnCache().setBinLayout(1024, 48000.0);
    const int own = data.spectrogram.getColumnCache().getCurrentExtent();
    EXPECT_EQ(session->getDrawTable(own), &data.spectrogram.getColumnCache().getCurrentTable());

    const FrequencyRowMap* first = session->getDrawTable(333);
    EXPECT_EQ(session->getDrawTable(333), first);
    EXPECT_EQ(first->getRows(), 333);
    EXPECT_EQ(data.drawTables.size(), 1u);

    LinLogConverter range(1.0);
    range.setRange(false, 100.0, 1000.0);
    session->applyFrequencyRange(range);
    EXPECT_TRUE(data.drawTables.empty());
    EXPECT_EQ(data.freqViewInput.getDirtyLevel(), 0);
    EXPECT_EQ(data.frequencyConverters[1].getRequiredMin(), 100.0);
    session->getDrawTable(333);
    EXPECT_EQ(data.drawTables.size(), 1u);
}

TEST_F(DocumentWindows, ASecondWindowStartsAtTheFirstsSelectionAndThenGoesItsOwnWay)
{
    const std::string file = path("long.wav");
    ASSERT_TRUE(writeWav(file, 1, 48000));
    FileSession* first = openDocument(file);
    first->getTimeSelection().setSelection(FrameRange(1000, 5000));
    first->getTimeSelection().setCursor(1200);

    FileSession* second = engine->createFileSession(false, first, nullptr);
    EXPECT_EQ(second->getTimeSelection().getSelection(), FrameRange(1000, 5000));
    EXPECT_EQ(second->getTimeSelection().getCursor(), 1200);
    // The frequency input shows whole columns around the selection.
    const FrameRange shown = second->getViewData().freqViewInput.getFrameRange();
    EXPECT_LE(shown.start, 1000);
    EXPECT_GE(shown.end, 5000);

    second->getTimeSelection().setSelection(FrameRange(10, 20));
    EXPECT_EQ(first->getTimeSelection().getSelection(), FrameRange(1000, 5000));

    // Closing one window leaves the document and the other window's state alone.
    FileSessionImplementation* document = first->getImplementation();
    engine->closeFileSession(first);
    EXPECT_EQ(second->getImplementation(), document);
    EXPECT_EQ(second->getTimeSelection().getSelection(), FrameRange(10, 20));
    EXPECT_EQ(document->getPrimaryTrack()->getFrameCount(), 48000);
}

TEST_F(DocumentWindows, ANewWindowHasNothingHoveredAndItsConvertersCanBeSetTogether)
{
    FileSession* session = newDocument();
    FileSessionViewData& data = session->getViewData();
    EXPECT_EQ(data.hoverInfo.time, -1.0);
    EXPECT_EQ(data.hoverInfo.frequency, -1.0);
    EXPECT_EQ(data.primaryLaneOutputs.size(), 3u);
    EXPECT_TRUE(data.referenceLaneOutputs.empty());

    data.setConverterPixels(300, 1, 0);
    EXPECT_EQ(data.frequencyConverters[0].getPixelLength(), 300.0);
    EXPECT_NE(data.frequencyConverters[1].getPixelLength(), 300.0);
    data.setConverterPixels(200, 5, 2);
    EXPECT_EQ(data.frequencyConverters[0].getPixelLength(), 200.0);
    EXPECT_EQ(data.frequencyConverters[1].getPixelLength(), 200.0);
    EXPECT_EQ(data.converterFlags, (std::array<int, 2>{5, 5}));
}

TEST_F(DocumentWindows, ActivatingAWindowMakesItCurrentAndTellsItsView)
{
    FileSession* a = newDocument();
    FileSession* b = engine->createFileSession(false, a, nullptr);
    FakeMainView viewB;
    b->setMainView(&viewB);
    engine->setCurrentFileSession(b);
    EXPECT_EQ(engine->getCurrentFileSession(), b);
    EXPECT_EQ(a->getImplementation()->getCurrentView(), b);
    EXPECT_TRUE(a->isDeactivated());
    EXPECT_FALSE(b->isDeactivated());
    EXPECT_TRUE(b->getSliderData().isCurrentSession);
    EXPECT_EQ(viewB.activations, std::vector<int>{0});
    EXPECT_TRUE(logged(QStringLiteral("activating file '' (id: %1)").arg(b->getSessionId())));
    b->setMainView(nullptr);
}

TEST_F(DocumentWindows, AKeyPlayedAloneSetsTheSliderOfTheCurrentDocumentAndOfASingleSliderDocument)
{
    Options::SkarnelOptions& options = engine->getOptions();
    options.pianoSetsActiveSlider = true;
    options.remoteControlSingleSlider = true;
    FileSession* follower = newDocument();
    follower->getSliderData().setNumSliders(1, true);
    FileSession* current = newDocument(); // the follower loses the focus to it
    current->getSliderData().setNumSliders(2, true);
    ASSERT_TRUE(follower->isDeactivated());

    ToneDispatcher& hub = engine->getToneDispatcher();
    hub.addTone(nullptr, 0, Tone(57, 0, 440.0f), true);
    EXPECT_EQ(current->getSliderData().sliders[0].fundamental, 440.0f);
    EXPECT_EQ(follower->getSliderData().sliders[0].fundamental, 440.0f);

    // Two keys at once set nothing in the current document; the follower's second channel wins
    // over a higher first-channel tone.
    hub.addTone(nullptr, 1, Tone(1000, 0, 300.0f), true);
    EXPECT_EQ(follower->getSliderData().sliders[0].fundamental, 300.0f);
    hub.addTone(nullptr, 0, Tone(60, 0, 523.25f), true);
    EXPECT_EQ(current->getSliderData().sliders[0].fundamental, 440.0f);

    options.pianoSetsActiveSlider = false;
    options.remoteControlSingleSlider = false;
    hub.clearChannel(0, true);
    hub.addTone(nullptr, 0, Tone(45, 0, 220.0f), true);
    EXPECT_EQ(current->getSliderData().sliders[0].fundamental, 440.0f) << "following is off";
}

} // namespace FileSessionHandleTests
