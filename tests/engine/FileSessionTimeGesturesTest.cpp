// A pane's selection and cursor go into the document it shows, whichever document is current: the
// selection is ordered, widened and clamped as the engine's own, the engine's listeners hear of it,
// and the document's views hear of it through its own update pass, at once in a state that
// refreshes on change and not while the state's tick runs the passes.
#include "views/wave/WavePaneRig.h"

#include "Engine/audio/AppEngineListener.h"
#include "Engine/session/TimeSelectionModel.h"

#include <gtest/gtest.h>

namespace FileSessionTimeGesturesTestDetail {

constexpr int fileFrames = 96000;

class Heard : public AppEngineListener
{
public:
    void onSelectionChanged(FileSession* session) override { selections.push_back(session); }
    void onEngineStateNotify() override { ++finished; }
    std::vector<FileSession*> selections;
    int finished = 0;
};

struct TimeGestures : ::testing::Test
{
    TimeGestures() : doc(fileFrames) {}
    void SetUp() override
    {
        ASSERT_TRUE(doc.ok);
        doc.layout(400);
        other = doc.engine.handle->createFileSession(true, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        doc.engine.handle->setCurrentFileSession(other);
        ASSERT_EQ(doc.engine.handle->getCurrentFileSession(), other);
    }
    void TearDown() override { doc.engine.handle->closeFileSession(other); }

    TimeSelectionModel& time() { return doc.view().timeSelection; }

    WavePaneRig::Document doc;
    FileSession* other = nullptr;
};

TEST_F(TimeGestures, ASelectionGoesIntoThePanesDocumentAndItsViews)
{
    Heard heard;
    struct Case
    {
        int first, end;
        FrameRange selected;
        const char* what;
    };
    const Case cases[] = {
        {30000, 1000, FrameRange(1000, 30000), "ordered"},
        {5000, 5030, FrameRange(5000, 5100), "a short drag selects 100 frames"},
        {-500, fileFrames + 500, FrameRange(0, fileFrames), "clamped to the file"},
    };
    for (const Case& c : cases) {
        doc.session->selectFrames(c.first, c.end);
        EXPECT_EQ(time().getSelection(), c.selected) << c.what;
        EXPECT_EQ(time().publishedSelection, c.selected) << c.what << ": the document's views were told at once";
    }
    EXPECT_TRUE(other->getTimeSelection().getSelection().isEmpty()) << "the current document is left alone";
    EXPECT_EQ(heard.selections.size(), 3u) << "the engine's listeners heard each";

    doc.session->selectFrames(fileFrames + 10, fileFrames + 20);
    EXPECT_EQ(time().getSelection(), FrameRange(0, fileFrames)) << "nothing left inside the file: nothing happens";
    EXPECT_EQ(heard.selections.size(), 3u);

    doc.session->selectRange(FrameRange());
    EXPECT_TRUE(time().getSelection().isEmpty()) << "a range as given: none";
    EXPECT_EQ(heard.selections.size(), 4u);
}

TEST_F(TimeGestures, TheViewsWaitForTheTickWhileTheStateRunsThePasses)
{
    Heard heard;
    doc.fakes[0]->updatesViewsOnChangeResult = false;
    doc.session->selectFrames(2000, 9000);
    EXPECT_EQ(time().getSelection(), FrameRange(2000, 9000));
    EXPECT_TRUE(time().publishedSelection.isEmpty()) << "no pass before the tick";
    EXPECT_EQ(heard.selections.size(), 1u);
    doc.update();
    EXPECT_EQ(time().publishedSelection, FrameRange(2000, 9000)) << "the tick's pass publishes it";
}

TEST_F(TimeGestures, TheCursorGoesIntoThePanesDocument)
{
    Heard heard;
    doc.session->selectFrames(1000, 4000);
    doc.session->placeCursor(12000, false, true, true);
    EXPECT_EQ(time().cursorFrame, 12000);
    EXPECT_TRUE(time().cursorTag);
    EXPECT_EQ(time().getSelection(), FrameRange(1000, 4000)) << "kept without clearSelection";
    EXPECT_EQ(other->getTimeSelection().cursorFrame, -1) << "the current document's cursor stays";

    doc.session->placeCursor(15000, true, true, false);
    EXPECT_TRUE(time().getSelection().isEmpty()) << "cleared with clearSelection";
    EXPECT_EQ(heard.finished, 0);
    doc.session->finishTimeGesture();
    EXPECT_EQ(time().publishedCursor, 15000) << "the end of the gesture updates the document's views";
    EXPECT_EQ(heard.finished, 1) << "and the engine's listeners hear of it";
}

} // namespace FileSessionTimeGesturesTestDetail
