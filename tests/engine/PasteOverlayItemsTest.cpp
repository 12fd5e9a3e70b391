// The overlay-item copy and paste: what a copy takes from a document (notes cut to the selection),
// how a paste merges or replaces note sliders and replaces rulers and filters, and that undo gives
// back exactly what was there.
#include "SessionTestSupport.h"
#include "MarkerDBOpenTestSupport.h"

#include "Engine/session/OverlayItemSet.h"
#include "Engine/session/PasteOverlayItemsCommand.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/StringTableQt.h"
#include "platform/xml/XmlDocument.h"

#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace SessionTestSupport;
using Span = std::pair<float, float>;
constexpr int kRate = 48000;

SliderSnapshot notes(const std::vector<Span>& spans, bool temporal = true)
{
    SliderSnapshot snapshot(temporal);
    float f = 200.0f;
    for (const Span& span : spans) {
        SliderSnapshotEntry entry;
        entry.fundamental = f;
        f += 20.0f;
        entry.begin = span.first;
        entry.end = span.second;
        snapshot.addEntry(entry);
    }
    return snapshot;
}

std::vector<Span> spansOf(const SliderSnapshot& snapshot)
{
    std::vector<Span> out;
    for (const SliderSnapshotEntry& entry : snapshot.entries)
        out.emplace_back(entry.begin, entry.end);
    return out;
}

std::vector<Span> spansOf(const SliderData& sliders)
{
    SliderSnapshot snapshot;
    sliders.takeSnapshot(snapshot);
    return spansOf(snapshot);
}

std::vector<float> valuesOf(const std::vector<RulerData::Entry>& rulers)
{
    std::vector<float> out;
    for (const RulerData::Entry& entry : rulers)
        out.push_back(entry.value);
    return out;
}

class OverlayPaste : public SessionFixture
{
protected:
    /// A document of `seconds` of audio.
    FileSession* document(const char* name, int seconds)
    {
        const std::string file = path(name);
        EXPECT_TRUE(writeWav(file, 1, seconds * kRate));
        return openDocument(file);
    }
    static FrameRange secondsRange(double a, double b)
    {
        return FrameRange(static_cast<int>(a * kRate), static_cast<int>(b * kRate));
    }
};

TEST_F(OverlayPaste, ACopyOfNoteSlidersTakesTheNotesThatOverlapTheSelectionCutToIt)
{
    const struct
    {
        const char* what;
        FrameRange selection;
        std::vector<Span> source;
        std::vector<Span> copied;
    } cases[] = {
        {"no selection copies every note", FrameRange(), {{1, 3}, {4, 6}}, {{1, 3}, {4, 6}}},
        {"notes are cut to the selection", secondsRange(2, 5), {{1, 3}, {4, 6}}, {{2, 3}, {4, 5}}},
        {"a note that only touches the selection stays behind", secondsRange(2, 5), {{5, 7}}, {}},
        {"a note inside the selection keeps its absolute times", secondsRange(2, 5), {{2.5f, 3.5f}}, {{2.5f, 3.5f}}},
    };
    FileSession* source = document("source.wav", 10);
    const double spf = source->getTimeSelection().getSecondsPerFrame();
    for (const auto& c : cases) {
        source->getSliderData().restoreSnapshot(notes(c.source));
        OverlayItemSet set;
        set.capture(source->getSliderData(), c.selection, spf, OverlayItemSet::Sliders, source->getSliderData().rulers);
        EXPECT_EQ(set.kinds, OverlayItemSet::Sliders) << c.what;
        EXPECT_TRUE(set.sliders.temporal) << c.what;
        EXPECT_EQ(spansOf(set.sliders), c.copied) << c.what;
    }
    // Screen-mode sliders are copied whole, whatever is selected.
    source->getSliderData().restoreSnapshot(notes({{0, 1}, {1, 2}}, false));
    OverlayItemSet set;
    set.capture(source->getSliderData(), secondsRange(2, 5), spf, OverlayItemSet::Sliders, source->getSliderData().rulers);
    EXPECT_FALSE(set.sliders.temporal);
    EXPECT_EQ(set.sliders.entries.size(), 2u);
}

TEST_F(OverlayPaste, PastedNotesMergeWithTheTargetsInStartOrderAndEndAtTheTargetsEnd)
{
    const struct
    {
        const char* what;
        std::vector<Span> target;
        std::vector<Span> pasted;
        double duration;
        std::vector<Span> result;
    } cases[] = {
        {"an overlapped target note goes, the others stay, ordered by start",
         {{2.5f, 4}, {5, 6}}, {{2, 3}}, 10.0, {{2, 3}, {5, 6}}},
        {"a note that only touches a pasted one stays", {{3, 4}}, {{2, 3}}, 10.0, {{2, 3}, {3, 4}}},
        {"a pasted note past the end is shortened, one at the end is dropped",
         {}, {{9, 12}, {10, 11}}, 10.0, {{9, 10}}},
        {"a target without length takes the pasted notes as they are", {}, {{9, 12}}, 0.0, {{9, 12}}},
    };
    for (const auto& c : cases) {
        const SliderSnapshot merged =
            FileManagerCommands::PasteOverlayItemsCommand::mergeNotes(notes(c.target), notes(c.pasted), c.duration);
        EXPECT_TRUE(merged.temporal) << c.what;
        EXPECT_EQ(spansOf(merged), c.result) << c.what;
    }
}

TEST_F(OverlayPaste, ThePasteMergesOnTheTimelineReplacesScreenSlidersAndUndoRestoresExactly)
{
    StringTableQt strings;
    FileSession* source = document("source.wav", 10);
    FileSession* target = document("target.wav", 10);
    source->getSliderData().restoreSnapshot(notes({{2, 3}, {9, 12}}));
    OverlayItemSet set;
    set.capture(source->getSliderData(), FrameRange(), 1.0 / kRate, OverlayItemSet::Sliders,
                source->getSliderData().rulers);

    // Timeline target: merged, cut to its 10 seconds.
    target->getSliderData().restoreSnapshot(notes({{2.5f, 4}, {5, 6}}));
    SliderSnapshot before;
    target->getSliderData().takeSnapshot(before);
    target->setSaved();
    target->pasteOverlayItems(set);
    CommandHistory& history = target->getCommandHistory();
    ASSERT_EQ(history.getPosition(), 1);
    EXPECT_EQ(spansOf(target->getSliderData()), (std::vector<Span>{{2, 3}, {5, 6}, {9, 10}}));
    EXPECT_TRUE(target->hasUnsavedChanges()) << "the paste marks the document modified";
    std::vector<std::string> texts;
    history.undoTexts(texts);
    EXPECT_EQ(texts, std::vector<std::string>{"Paste overlay items"});
    target->undo();
    SliderSnapshot undone;
    target->getSliderData().takeSnapshot(undone);
    EXPECT_EQ(undone, before) << "undo gives back the notes exactly";
    target->redo();
    EXPECT_EQ(spansOf(target->getSliderData()), (std::vector<Span>{{2, 3}, {5, 6}, {9, 10}}));

    // Screen-mode target: replaced by the copied notes; undo gives the screen sliders back.
    FileSession* screen = document("screen.wav", 10);
    screen->getSliderData().restoreSnapshot(notes({{0, 1}}, false));
    SliderSnapshot screenBefore;
    screen->getSliderData().takeSnapshot(screenBefore);
    screen->pasteOverlayItems(set);
    EXPECT_TRUE(screen->getSliderData().isTemporal());
    EXPECT_EQ(spansOf(screen->getSliderData()), (std::vector<Span>{{2, 3}, {9, 12}}));
    screen->undo();
    SliderSnapshot screenUndone;
    screen->getSliderData().takeSnapshot(screenUndone);
    EXPECT_EQ(screenUndone, screenBefore);
}

TEST_F(OverlayPaste, RulersAndFiltersAreReplacedAndUndoRestoresTheOldOnesExactly)
{
    FileSession* source = document("source.wav", 2);
    FileSession* target = document("target.wav", 2);
    SliderData& from = source->getSliderData();
    from.rulers.setFreeRulers({});
    from.rulers.addFreeRuler(440.0f);
    from.rulers.addFreeRuler(880.0f);
    from.amplitudeRulers.addFreeRuler(0.5f);
    from.frequencyFilter.filters = {FrequencyFilter(100.0f, 300.0f, 0.5f)};
    SliderData& to = target->getSliderData();
    to.rulers.addFreeRuler(1000.0f);
    to.rulers.addIndexedRuler(0, 600.0f);
    to.frequencyFilter.filters = {FrequencyFilter(2000.0f, 3000.0f, 1.0f), FrequencyFilter(50.0f, 60.0f, 0.2f)};
    to.frequencyFilter.inclusive = false;
    const std::vector<float> rulersBefore = valuesOf(to.rulers.freeRulers);
    const std::vector<float> amplitudeBefore = valuesOf(to.amplitudeRulers.freeRulers);
    std::vector<float> filtersBefore;
    for (const FrequencyFilter& filter : to.frequencyFilter.filters)
        filtersBefore.push_back(filter.lowerFrequency);
    const SliderSnapshot slidersBefore = [&] {
        SliderSnapshot s;
        to.takeSnapshot(s);
        return s;
    }();

    OverlayItemSet set;
    set.capture(from, FrameRange(), 1.0 / kRate, OverlayItemSet::Rulers | OverlayItemSet::Filters, from.rulers);
    target->pasteOverlayItems(set);
    EXPECT_EQ(valuesOf(to.rulers.freeRulers), (std::vector<float>{440.0f, 880.0f}));
    EXPECT_EQ(valuesOf(to.amplitudeRulers.freeRulers), (std::vector<float>{0.5f}));
    ASSERT_EQ(to.rulers.indexedRulers.size(), 1u) << "indexed rulers stay";
    ASSERT_EQ(to.frequencyFilter.filters.size(), 1u);
    EXPECT_EQ(to.frequencyFilter.filters[0].lowerFrequency, 100.0f);
    EXPECT_TRUE(to.frequencyFilter.inclusive) << "the copied list's switches come along";
    SliderSnapshot sliders;
    to.takeSnapshot(sliders);
    EXPECT_EQ(sliders, slidersBefore) << "sliders were not part of the copy";

    target->undo();
    EXPECT_EQ(valuesOf(to.rulers.freeRulers), rulersBefore);
    EXPECT_EQ(valuesOf(to.amplitudeRulers.freeRulers), amplitudeBefore);
    std::vector<float> filtersAfterUndo;
    for (const FrequencyFilter& filter : to.frequencyFilter.filters)
        filtersAfterUndo.push_back(filter.lowerFrequency);
    EXPECT_EQ(filtersAfterUndo, filtersBefore) << "the filter list comes back as it was, in its order";
    EXPECT_FALSE(to.frequencyFilter.inclusive);
}

TEST_F(OverlayPaste, ThePasteAndItsUndoReachTheSessionRecordThatACrashRestoreReads)
{
    // A document keeps a session record only with the engine's database.
    engine.reset();
    startEngine(true);
    FileSession* source = document("source.wav", 2);
    FileSession* target = document("target.wav", 2);
    SliderData& from = source->getSliderData();
    from.rulers.addFreeRuler(700.0f);
    from.frequencyFilter.filters = {FrequencyFilter(500.0f, 800.0f, 1.0f)};
    from.setNumSliders(2, false);
    const auto recorded = [&] {
        auto raw = MarkerDBTestSupport::openRaw(databasePath);
        const auto found = MarkerDBTestSupport::rows(
            *raw, "SELECT xml FROM app_sessions WHERE session_id=" +
                      std::to_string(target->getImplementation()->getSessionRecordId()));
        SliderData read;
        if (!found.empty() && !found.front().empty() && !found.front().front().empty())
            read.readXML(XmlDocument::parse(found.front().front()).root().findChild(SliderData::elementName));
        return std::make_tuple(valuesOf(read.rulers.freeRulers), read.frequencyFilter.filters.size(), read.numSliders);
    };
    const auto before = recorded();

    OverlayItemSet set;
    set.capture(from, FrameRange(), 1.0 / kRate,
                OverlayItemSet::Rulers | OverlayItemSet::Filters | OverlayItemSet::Sliders, from.rulers);
    target->pasteOverlayItems(set);
    EXPECT_EQ(recorded(), std::make_tuple(std::vector<float>{700.0f}, std::size_t(1), 2)) << "the pasted items";
    target->undo();
    EXPECT_EQ(recorded(), before) << "the items before the paste";
    target->redo();
    EXPECT_EQ(recorded(), std::make_tuple(std::vector<float>{700.0f}, std::size_t(1), 2)) << "pasted again";
}

TEST_F(OverlayPaste, TheEnginesSetFollowsCopiesAndAnEmptySetPastesNothing)
{
    FileSession* source = document("source.wav", 2);
    source->getSliderData().rulers.addFreeRuler(300.0f);
    engine->setCurrentFileSession(source);
    AppEngineImplementation& impl = *engine->getImplementation();

    // Shared rulers: the copy takes the engine's global rulers instead of the document's own.
    impl.options.syncRulersAcrossWindows = true;
    impl.globalRulers.setFreeRulers({});
    impl.globalRulers.addFreeRuler(700.0f);
    engine->copyOverlayItems(1);
    EXPECT_EQ(valuesOf(engine->getClipboardInfo().rulersFirst), (std::vector<float>{700.0f}));
    impl.options.syncRulersAcrossWindows = false;
    engine->copyOverlayItems(7);
    EXPECT_EQ(engine->getClipboardInfo().kinds, 7);
    EXPECT_EQ(valuesOf(engine->getClipboardInfo().rulersFirst), (std::vector<float>{300.0f}));

    // A copy of audio empties the set.
    source->getTimeSelection().setSelection(FrameRange(0, 1000), false);
    engine->copySelection(false, 1, 7);
    EXPECT_FALSE(engine->getClipboardInfo().hasItems());
    EXPECT_TRUE(engine->getClipboardInfo().rulersFirst.empty());

    FileSession* target = document("target.wav", 2);
    target->pasteOverlayItems(engine->getClipboardInfo());
    EXPECT_EQ(target->getCommandHistory().size(), 0) << "an empty set makes no command";
}

} // namespace
