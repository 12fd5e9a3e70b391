// The generated-sound insert of a document: the tone-generator settings' sound of their duration
// goes to the end of the file as one undoable edit (every channel of a stereo file gets it), the
// audio before it stays sample-exact, undo takes it out, and a redo renders again from the
// settings as they are then. With "add slider for each note" a stepped pitch also gets one note
// slider per note, from the insertion time on, which undo takes away again.
#include "AudioEditTestSupport.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <gtest/gtest.h>

namespace AudioFileInsertGeneratedSoundTests {

using namespace AudioEditTestSupport;

class InsertGeneratedSound : public EditFixture
{
protected:
    Options::ToneGeneratorOptions& tone() { return engine->getToneGeneratorOptions(); }
    /// A pure tone of `hz` for `seconds`.
    void setTone(double hz, double seconds)
    {
        tone().waveformType = 0;
        tone().fundamentalType = 0;
        tone().fundamentalFrom = hz;
        tone().overtoneNumberType = 0;
        tone().numHarmonics = 1;
        tone().applyFormantFilter = false;
        tone().disableAllModifiers();
        tone().duration = seconds;
    }
    /// Periods of channel c from frame `from` on (rising zero crossings).
    int periods(const std::vector<short>& all, int channels, int c, int from)
    {
        int count = 0;
        for (size_t i = static_cast<size_t>(from + 1) * channels + c; i < all.size(); i += channels)
            count += all[i - channels] < 0 && all[i] >= 0 ? 1 : 0;
        return count;
    }
};

TEST_F(InsertGeneratedSound, AppendsTheToneToEveryChannelAsOneUndoableEditAndRendersAgainOnRedo)
{
    openShuffled(2);
    const std::vector<short> before = samples();
    const int length = doc->getPrimaryTrack()->getFrameCount();
    setTone(300.0, 0.5);

    doc->insertGeneratedSound(view());
    std::vector<short> after = samples();
    ASSERT_EQ(after.size(), before.size() + 2u * 24000u) << "half a second at 48 kHz, at the end";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "the audio before it is untouched";
    EXPECT_NEAR(periods(after, 2, 0, length), 150, 1);
    for (size_t i = before.size(); i < after.size(); i += 2)
        ASSERT_EQ(after[i], after[i + 1]) << "both channels carry the tone";
    const FrameRange selected = view().timeSelection.getSelection();
    EXPECT_EQ(selected.start, length) << "the sound is selected";
    EXPECT_EQ(selected.end, length + 24000);
    const std::vector<std::string> texts = undoTexts();
    const size_t edits = texts.size();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("Insert generated sound at", 0) == 0; }));

    doc->undo();
    EXPECT_EQ(samples(), before);
    EXPECT_EQ(undoTexts().size(), edits - 1) << "one edit";

    // A redo takes the settings as they are now: a new pitch, the same length.
    setTone(600.0, 3.0);
    doc->redo();
    after = samples();
    ASSERT_EQ(after.size(), before.size() + 2u * 24000u);
    EXPECT_NEAR(periods(after, 2, 0, length), 300, 1);
}

TEST_F(InsertGeneratedSound, AStepwisePitchGetsOneNoteSliderPerNoteFromTheInsertionOn)
{
    openShuffled(1);
    const double start = doc->getPrimaryTrack()->getFrameCount() / 48000.0;
    setTone(220.0, 2.0);
    tone().fundamentalType = 2; // a scale
    tone().fundamentalTo = 440.0;
    tone().addSliderPerNote = false;
    doc->insertGeneratedSound(view());
    EXPECT_EQ(doc->getSliderData().numSliders, 0) << "only when asked";
    doc->undo();

    tone().addSliderPerNote = true;
    doc->insertGeneratedSound(view());
    SliderData& sliders = doc->getSliderData();
    ASSERT_GT(sliders.numSliders, 1);
    const auto [firstBegin, firstEnd] = sliders.getSliderTimeRange(*sliders.getSlider(0));
    EXPECT_NEAR(firstBegin, start, 1e-3) << "the first note starts where the sound does";
    const auto [lastBegin, lastEnd] = sliders.getSliderTimeRange(*sliders.getSlider(sliders.numSliders - 1));
    EXPECT_NEAR(lastEnd, start + 2.0, 1e-2);
    EXPECT_GT(lastBegin, firstEnd - 1e-6);
    doc->undo();
    EXPECT_EQ(doc->getSliderData().numSliders, 0);
}

} // namespace AudioFileInsertGeneratedSoundTests
