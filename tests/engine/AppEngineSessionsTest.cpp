// The engine's documents: which one is current after activations and closes, what the listeners
// hear, the fan-out orders, the key map, and copy and paste of audio between documents.
#include "SessionTestSupport.h"

#include "Engine/audio/AppEngineListener.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/TimeSelectionModel.h"

#include <functional>

using namespace SessionTestSupport;

namespace AppEngineSessionsTests {

// Listens to the test's engine (which is not the registered handle the constructor joins).
class CurrentSessionJournal : public AppEngineListener
{
public:
    explicit CurrentSessionJournal(AppEngine& engine) : engine(engine)
    {
        if (AppEngine::getRegistered() != &engine)
            engine.addAppEngineListener(this);
    }
    ~CurrentSessionJournal() override { engine.removeAppEngineListener(this); }
    AppEngine& engine;
    void onCurrentFileSessionChanged(FileSession* session) override { changes.push_back(session); }
    void onFileSessionClosing(FileSession* session) override { closing.push_back(session); }
    std::vector<FileSession*> changes;
    std::vector<FileSession*> closing;
};

using EngineSessions = SessionFixture;

TEST_F(EngineSessions, ClosingMakesTheMostRecentlyUsedSessionCurrentAndTheLastCloseReportsNone)
{
    FileSession* a = newDocument();
    FileSession* b = newDocument();
    FileSession* c = newDocument();
    engine->setCurrentFileSession(a); // order of use: b, c, a
    CurrentSessionJournal journal(*engine);

    engine->setCurrentFileSession(a);
    EXPECT_TRUE(journal.changes.empty()) << "the current session again: nobody is told";

    engine->closeFileSession(a);
    EXPECT_EQ(journal.closing, std::vector<FileSession*>{a});
    EXPECT_EQ(engine->getCurrentFileSession(), c) << "the most recently used of the others";
    EXPECT_EQ(journal.changes, std::vector<FileSession*>{c});

    engine->closeFileSession(b); // not current: the current one stays
    EXPECT_EQ(engine->getCurrentFileSession(), c);
    engine->closeFileSession(c);
    EXPECT_EQ(engine->getCurrentFileSession(), nullptr);
    ASSERT_FALSE(journal.changes.empty());
    EXPECT_EQ(journal.changes.back(), nullptr) << "no session is current any more";
    EXPECT_EQ(engine->getFileSessionCount(), 0);
}

// The first document is made current at its creation without becoming the tone hub's owner; the
// keyboard only lights the tones of its document when that is the owner. Activating the current
// document (its tab, a take into it) makes it the owner, without telling anyone of a change.
TEST_F(EngineSessions, ActivatingTheCurrentDocumentMakesItTheToneHubsOwner)
{
    FileSession* a = newDocument();
    ToneDispatcher& hub = engine->getToneDispatcher();
    ASSERT_EQ(engine->getCurrentFileSession(), a);
    ASSERT_NE(hub.getOwner(), a->getImplementation());
    CurrentSessionJournal journal(*engine);

    ASSERT_TRUE(engine->activateFileSessionById(a->getSessionId()));
    EXPECT_EQ(hub.getOwner(), a->getImplementation());
    EXPECT_TRUE(journal.changes.empty()) << "the current session again: nobody is told";

    // The tones of the owner's channels are what the keyboard reads.
    Tone a3;
    a3.setNote(45, 45);
    hub.addTone(nullptr, 0, a3, true);
    EXPECT_EQ(hub.getTones(a->getImplementation(), 0).size(), 1u);
}

// A take that no open document can hold gets a new one, made current without preparing it; the
// take's tones (the voice's note on channel 2, keys played) are read by its keyboard only while
// it is the tone hub's owner.
TEST_F(EngineSessions, ANewDocumentForATakeBecomesTheToneHubsOwner)
{
    ToneDispatcher& hub = engine->getToneDispatcher();
    ASSERT_EQ(engine->getFileSessionCount(), 0);
    FileSession* take = engine->getRecordingFileSession();
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(hub.getOwner(), take->getImplementation());

    Tone a3;
    a3.setNote(45, 45);
    hub.addTone(nullptr, 2, a3, true);
    EXPECT_EQ(hub.getTones(take->getImplementation(), 2).size(), 1u) << "the voice's note, as its keyboard reads it";
}

TEST_F(EngineSessions, FanOutOrdersKeyMapAndAMissingCallable)
{
    FileSession* a = newDocument();
    FileSession* b = newDocument();
    FileSession* c = newDocument();
    engine->setCurrentFileSession(b);

    std::vector<FileSession*> visited;
    engine->applyToFileSessionsWith([&](FileSession& s) { visited.push_back(&s); }, true);
    EXPECT_EQ(visited, (std::vector<FileSession*>{b, a, c})) << "current first, then the others in list order";
    visited.clear();
    engine->applyToFileSessionsWith([&](FileSession& s) { visited.push_back(&s); }, false);
    EXPECT_EQ(visited, (std::vector<FileSession*>{a, b, c})) << "creation order";
    // Once the panes show every session their order counts; a session they lack would be skipped.
    engine->getPaneLayout().addItem(c->getSessionId());
    engine->getPaneLayout().addItem(a->getSessionId());
    visited.clear();
    engine->applyToFileSessionsWith([&](FileSession& s) { visited.push_back(&s); }, false);
    EXPECT_EQ(visited, (std::vector<FileSession*>{a, b, c})) << "b is in no pane: creation order";
    engine->getPaneLayout().addItem(b->getSessionId());
    visited.clear();
    engine->applyToFileSessionsWith([&](FileSession& s) { visited.push_back(&s); }, false);
    EXPECT_EQ(visited, (std::vector<FileSession*>{c, a, b})) << "pane order";

    EXPECT_THROW(engine->applyToFileSessionsWith(std::function<void(FileSession&)>(), true), std::bad_function_call);

    engine->setFileSessionValue(c->getSessionId(), 77);
    engine->setFileSessionValue(a->getSessionId(), 78);
    engine->setFileSessionValue(b->getSessionId(), 78); // overwrites
    EXPECT_EQ(engine->findFileSessionValue(77), c);
    EXPECT_EQ(engine->findFileSessionValue(78), b);
    EXPECT_EQ(engine->findFileSessionValue(79), nullptr);
    engine->closeFileSession(c);
    EXPECT_EQ(engine->findFileSessionValue(77), nullptr) << "a closed session is not handed out";
}

TEST_F(EngineSessions, CopiedAudioPastesIntoAnotherDocumentUntilItsSourceCloses)
{
    FileSession* source = newDocument();
    ASSERT_TRUE(recordFrames(*source->getImplementation(), 0, 9600));
    source->getTimeSelection().setSelection(FrameRange(1000, 3000));
    EXPECT_FALSE(engine->canPaste());
    engine->copySelection(false, 1, 7);
    EXPECT_TRUE(engine->canPaste());

    FileSession* target = newDocument();
    ASSERT_EQ(engine->getCurrentFileSession(), target);
    engine->paste(0);
    FileManager& pasted = *target->getFileManager();
    ASSERT_EQ(pasted.getFrameCount(), 2000);
    const std::vector<short> all = expectedSamples(1, 9600);
    // An empty document reads the pasted audio (it once read as silence: no channels yet).
    EXPECT_EQ(trackSamples(pasted), std::vector<short>(all.begin() + 1000, all.begin() + 3000));
    EXPECT_EQ(trackSamples(*source->getFileManager()), all) << "the source is unchanged";

    // Into the same document: over its selection.
    engine->setCurrentFileSession(source);
    source->getTimeSelection().setSelection(FrameRange(0, 500));
    engine->paste(0);
    EXPECT_EQ(source->getFileManager()->getFrameCount(), 9600 - 500 + 2000);

    engine->closeFileSession(source);
    EXPECT_FALSE(engine->canPaste()) << "a closed copy source is forgotten";
    const int before = target->getFileManager()->getFrameCount();
    engine->paste(0);
    EXPECT_EQ(target->getFileManager()->getFrameCount(), before);
}

} // namespace AppEngineSessionsTests
