// The audio edits of a document on a document of several blocks: the samples after the edit, after
// undo and after redo, sample for sample against a reference computed here; the selection and
// cursor after each step; the undo texts.
#include "AudioEditTestSupport.h"

#include "Engine/filestore/AudioFileNormalizeCommand.h"

#include <functional>

using namespace AudioEditTestSupport;

namespace AudioEditCommandsTests {

struct EditCase
{
    const char* name;
    FrameRange selection; // before the edit (empty: none)
    int cursor;
    std::function<void(FileSessionImplementation&, FileSessionViewData&)> edit;
    std::function<void(Reference&)> expect;
    FrameRange selectedAfter;     // (0, 0): no selection
    FrameRange selectedAfterUndo; // (0, 0): no selection
    const char* text;
};

/// The gain normalize picks for a mono range whose peak is the largest |sample|.
float normalizeGain(const Reference& ref, int a, int b, double levelDb)
{
    int peak = 0;
    for (int i = a; i < b; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(ref.samples[i])));
    return static_cast<float>(std::pow(10.0, levelDb * 0.05) / (peak / 32768.0));
}

void copyThenPaste(FileSessionImplementation& doc, FileSessionViewData& view, FrameRange copied, FrameRange target)
{
    view.timeSelection.setSelection(copied);
    doc.startCopyCommand(view, false, 7);
    view.timeSelection.setSelection(target.isEmpty() ? FrameRange() : target);
    view.timeSelection.setCursor(target.start);
    ASSERT_TRUE(doc.paste(view));
}

class AudioEdits : public EditFixture
{
};

TEST_F(AudioEdits, EachEditIsSampleExactAfterEditUndoAndRedo)
{
    using Doc = FileSessionImplementation;
    using View = FileSessionViewData;
    const EditCase cases[] = {
        {"delete across a block border", {10000, 25000}, 0, [](Doc& d, View& v) { d.deleteSelection(v); },
         [](Reference& r) { r.erase(10000, 25000); }, {}, {10000, 25000}, "Delete 0.208 - 0.521"},
        {"cut", {100, 50000}, 0, [](Doc& d, View& v) { d.cutSelection(v); }, [](Reference& r) { r.erase(100, 50000); },
         {}, {100, 50000}, "Cut 0.002 - 1.042"},
        {"crop", {15000, 45000}, 0, [](Doc& d, View& v) { d.cropToSelection(v); },
         [](Reference& r) { r.crop(15000, 45000); }, {}, {15000, 45000}, "Crop to 0.313 - 0.938"},
        {"insert silence at the cursor", {}, 21000, [](Doc& d, View& v) { d.insertSilence(v, 240.0 / 48000.0); },
         [](Reference& r) { r.insert(21000, std::vector<short>(240, 0)); }, {21000, 21240}, {},
         "Insert silence at 0.438"},
        {"silence", {39000, 42000}, 0, [](Doc& d, View& v) { d.replaceSelectionWithSilence(v); },
         [](Reference& r) { r.silence(39000, 42000); }, {39000, 42000}, {39000, 42000}, "Silence 0.813 - 0.875"},
        {"reverse over several chunks", {500, 60000}, 0, [](Doc& d, View& v) { d.reverse(v); },
         [](Reference& r) { r.reverse(500, 60000); }, {500, 60000}, {500, 60000}, "Reverse 0.010 - 1.250"},
        {"fade in", {0, 30000}, 0, [](Doc& d, View& v) { d.fadeInOut(v, true); },
         [](Reference& r) { r.fade(0, 30000, true); }, {0, 30000}, {0, 30000}, "Fade in 0.000 - 0.625"},
        {"fade out of everything", {}, 0, [](Doc& d, View& v) { d.fadeInOut(v, false); },
         [](Reference& r) { r.fade(0, r.frames(), false); }, {0, 63480}, {0, 63480}, "Fade out 0.000 - 1.323"},
        {"paste at the cursor", {}, 50000,
         [](Doc& d, View& v) { copyThenPaste(d, v, {2000, 7000}, {50000, 50000}); },
         [](Reference& r) { r.insert(50000, r.slice(2000, 7000)); }, {50000, 55000}, {}, "Paste at 1.042"},
        {"paste over the selection", {}, 0,
         [](Doc& d, View& v) { copyThenPaste(d, v, {2000, 7000}, {10000, 12000}); },
         [](Reference& r) {
             const auto piece = r.slice(2000, 7000);
             r.erase(10000, 12000);
             r.insert(10000, piece);
         },
         {10000, 15000}, {10000, 12000}, "Paste over 0.208 - 0.250"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        openShuffled();
        select(c.selection.start, c.selection.end);
        view().timeSelection.setCursor(c.cursor);
        const std::vector<short> before = ref.samples;
        const FrameRange selectedBefore = selection();
        c.edit(*doc, view());
        Reference after = ref;
        c.expect(after);

        auto checkSelection = [&](FrameRange expected, const char* step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(selection().isEmpty(), expected.isEmpty());
            if (!expected.isEmpty()) {
                EXPECT_EQ(selection(), expected);
                EXPECT_EQ(cursor(), expected.start) << "the cursor goes to the selection's start";
            }
            EXPECT_LE(cursor(), doc->getPrimaryTrack()->getFrameCount());
        };
        ASSERT_EQ(samples(), after.samples) << "after the edit";
        checkSelection(c.selectedAfter, "after the edit");
        ASSERT_FALSE(undoTexts().empty());
        EXPECT_EQ(undoTexts().front(), c.text);

        doc->undo();
        ASSERT_EQ(samples(), before) << "after undo";
        checkSelection(c.selectedAfterUndo, "after undo");
        (void)selectedBefore;

        doc->redo();
        ASSERT_EQ(samples(), after.samples) << "after redo";
        checkSelection(c.selectedAfter, "after redo");
        session = nullptr;
        engine->closeFileSession(engine->getCurrentFileSession());
    }
}

TEST_F(AudioEdits, NormalizeReachesTheLevelAndLeavesSilenceAlone)
{
    openShuffled();
    select(2000, 22000);
    const float gain = normalizeGain(ref, 2000, 22000, -6.0);
    doc->normalize(view(), false, -6.0);
    ref.gain(2000, 22000, gain, gain);
    ASSERT_EQ(samples(), ref.samples);
    ASSERT_EQ(undoTexts().front(), "Normalize 0.042 - 0.458");
    EXPECT_EQ(selection(), FrameRange(2000, 22000));

    // Silence has no peak: no gain, no command, nothing written (no inf or NaN reaches a file).
    select(40000, 40480);
    const std::vector<short> silentBefore = samples();
    doc->normalize(view(), false, -1.0);
    doc->normalize(view(), true, -1.0);
    EXPECT_EQ(samples(), silentBefore);
    EXPECT_EQ(undoTexts().size(), 1u);

    // A gain that is not a number leaves the samples as they are.
    const std::vector<short> now = samples();
    doc->executeEdit(new FileManagerCommands::AudioFileNormalizeCommand(doc, 2000, 3000, false, NAN, NAN));
    EXPECT_EQ(samples(), now);
}

TEST_F(AudioEdits, StereoTransformsKeepEachFrameTogether)
{
    openShuffled(2);
    const std::vector<short> base = ref.samples;
    select(100, 20000);
    doc->reverse(view());
    ref.reverse(100, 20000);
    ASSERT_EQ(samples(), ref.samples);

    // Separate gains for the two channels.
    doc->executeEdit(new FileManagerCommands::AudioFileNormalizeCommand(doc, 0, 1000, true, 0.5f, 0.25f));
    ref.gain(0, 1000, 0.5f, 0.25f);
    ASSERT_EQ(samples(), ref.samples);
    doc->undo();
    doc->undo();
    EXPECT_EQ(samples(), base);
}

} // namespace AudioEditCommandsTests

namespace AudioEditCommandsTests {

TEST_F(AudioEdits, TheHistoryNamesItsEditsAndKeepsNoMoreThanItsLimit)
{
    engine->getOptions().numUndoSteps = 3;
    openShuffled();
    select(1000, 2000);
    doc->reverse(view());
    select(3000, 4000);
    doc->deleteSelection(view());
    select(0, 48000);
    doc->fadeInOut(view(), false);
    select(0, 0);
    view().timeSelection.setCursor(24000);
    doc->insertSilence(view(), 0.5);
    EXPECT_EQ(undoTexts(), (std::vector<std::string>{"Insert silence at 0.500", "Fade out 0.000 - 1.000",
                                                      "Delete 0.063 - 0.083"}))
        << "the oldest command went at the limit";
    doc->undo();
    doc->undo();
    std::vector<std::string> redo;
    doc->getCommandHistory().redoTexts(redo);
    EXPECT_EQ(redo, (std::vector<std::string>{"Fade out 0.000 - 1.000", "Insert silence at 0.500"}));
    doc->undo();
    doc->undo(); // nothing left: the reverse was dropped
    Reference reversed = ref;
    reversed.reverse(1000, 2000);
    EXPECT_EQ(samples(), reversed.samples);

    // Restarting takes delete themselves often: the history then keeps five commands.
    engine->getOptions().clearRecordingTimeS = 10;
    for (int i = 0; i < 7; ++i) {
        select(100, 200);
        doc->deleteSelection(view());
    }
    EXPECT_EQ(doc->getCommandHistory().getLimit(), 5);
    EXPECT_EQ(undoTexts().size(), 5u);
}

} // namespace AudioEditCommandsTests

namespace AudioEditCommandsTests {

TEST_F(AudioEdits, EmptyDocumentsAndTheCursorAfterShorteningEdits)
{
    // Silence into a new document: its recording file is made first, and the silence reads as 0.
    FileSession* fresh = newDocument();
    FileSessionImplementation& empty = *fresh->getImplementation();
    empty.deleteAll(fresh->getViewData());
    EXPECT_EQ(empty.getCommandHistory().size(), 0) << "nothing to delete";
    const double seconds = 0.1;
    empty.insertSilence(fresh->getViewData(), seconds);
    const int frames = empty.getPrimaryTrack()->getFrameCount();
    EXPECT_EQ(frames, static_cast<int>(std::lround(seconds * empty.getPrimaryTrack()->getSampleRate())));
    EXPECT_EQ(trackSamples(*empty.getPrimaryTrack()), std::vector<short>(static_cast<size_t>(frames), 0));
    engine->closeFileSession(fresh);

    openShuffled();
    view().timeSelection.setCursor(60000);
    select(0, 30000);
    doc->deleteSelection(view());
    EXPECT_EQ(cursor(), doc->getPrimaryTrack()->getFrameCount()) << "a cursor beyond the end goes to the end";
    doc->deleteAll(view());
    EXPECT_EQ(doc->getPrimaryTrack()->getFrameCount(), 0);
    EXPECT_EQ(cursor(), 0);
    doc->undo();
    doc->undo();
    EXPECT_EQ(samples(), ref.samples);
}

} // namespace AudioEditCommandsTests
