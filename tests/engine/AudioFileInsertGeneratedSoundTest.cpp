// The generated-sound insert of a document: the tone-generator settings' sound of their duration
// goes to the end of the file as one undoable edit (every channel of a stereo file gets it), the
// audio before it stays sample-exact, undo takes it out, and a redo renders again from the
// settings as they are then. With "add slider for each note" a stepped pitch also gets one note
// slider per note, from the insertion time on, which undo takes away again.
#include "AudioEditTestSupport.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/filestore/AudioFileInsertGeneratedSoundCommand.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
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

/// A progress display that records what it is told and cancels at the progress report number
/// `cancelAt` (1 the first; 0 never).
class RecordingDisplay : public WaveViewLoadListener
{
public:
    void onLoadStartedId(int textId) override { started.push_back(textId); }
    bool onLoadProgress(double percent) override
    {
        progress.push_back(percent);
        return cancelAt == 0 || static_cast<int>(progress.size()) < cancelAt;
    }
    void onLoadFinished(bool success) override { finished.push_back(success); }

    int cancelAt = 0;
    std::vector<int> started;
    std::vector<double> progress;
    std::vector<bool> finished;
};

/// A main window whose progress display is `display`, installed while it exists.
class WindowWithDisplay : public FileSessionManager::MainAppWindow
{
public:
    WindowWithDisplay() { FileSessionManager::setMainAppWindow(this); }
    ~WindowWithDisplay() override { FileSessionManager::setMainAppWindow(nullptr); }
    WaveViewLoadListener* createProgressDisplay(const QString&, bool) override { return &display; }
    RecordingDisplay display;
};

TEST_F(InsertGeneratedSound, RendersUnderTheProgressDisplayWhoseCancelLeavesDocumentAndHistoryAlone)
{
    openShuffled(1);
    const std::vector<short> before = samples();
    const int length = doc->getPrimaryTrack()->getFrameCount();
    setTone(300.0, 0.5);
    WindowWithDisplay window;
    window.display.cancelAt = 1;
    doc->insertGeneratedSound(view());
    EXPECT_EQ(samples(), before) << "nothing inserted";
    EXPECT_EQ(doc->getCommandHistory().size(), 0) << "the history dropped the command";
    EXPECT_EQ(window.display.started, std::vector<int>{34}) << "started as \"Insert generated sound\"";
    EXPECT_EQ(window.display.finished, std::vector<bool>{true}) << "closed as finished also after a cancel";

    // Not cancelled: the display runs to 100 %, the sound is selected, shown and has the cursor.
    window.display = RecordingDisplay();
    view().freqViewInput.setFrameRange(FrameRange(0, 4800));
    doc->insertGeneratedSound(view());
    ASSERT_EQ(doc->getPrimaryTrack()->getFrameCount(), length + 24000);
    ASSERT_FALSE(window.display.progress.empty());
    EXPECT_DOUBLE_EQ(window.display.progress.back(), 100.0);
    EXPECT_EQ(window.display.finished, std::vector<bool>{true});
    EXPECT_EQ(selection(), FrameRange(length, length + 24000));
    EXPECT_EQ(cursor(), length) << "the cursor at the sound's start";
    const FrameRange shown = view().freqViewInput.getFrameRange();
    const int hop = view().freqViewInput.getHop();
    EXPECT_NEAR(shown.start, length, hop) << "the frequency views moved onto the sound";
    EXPECT_NEAR(shown.length(), 4800, 2 * hop) << "keeping their length";
}

TEST_F(InsertGeneratedSound, ASoundRenderedAsOneLongBlockReportsWhileItRendersAndStopsAtTheCancel)
{
    // Twenty seconds of ten harmonics: the generator renders it as one block.
    openShuffled(1);
    const std::vector<short> before = samples();
    setTone(300.0, 20.0);
    tone().numHarmonics = 10;
    WindowWithDisplay window;
    window.display.cancelAt = 1;
    doc->insertGeneratedSound(view());
    ASSERT_FALSE(window.display.progress.empty());
    EXPECT_LT(window.display.progress.front(), 20.0) << "the first report comes within the block";
    EXPECT_EQ(samples(), before) << "the cancel at that report inserted nothing";
    EXPECT_EQ(doc->getCommandHistory().size(), 0);
    EXPECT_EQ(window.display.finished, std::vector<bool>{true});
}

TEST_F(InsertGeneratedSound, TheFrequencyViewsMoveOntoTheInsertedFramesKeepingTheirLength)
{
    openShuffled(1);
    const int hop = view().freqViewInput.getHop();
    const struct
    {
        FrameRange shown;
        FrameRange inserted;
        FrameRange expected;
    } cases[] = {
        // Longer than the sound: it ends at the sound's end.
        {FrameRange(0, 40 * hop), FrameRange(80 * hop, 100 * hop), FrameRange(60 * hop, 100 * hop)},
        // Not longer: it starts at the sound's start.
        {FrameRange(0, 12 * hop), FrameRange(80 * hop, 100 * hop), FrameRange(80 * hop, 92 * hop)},
        // Already showing it all: unmoved.
        {FrameRange(70 * hop, 110 * hop), FrameRange(80 * hop, 100 * hop), FrameRange(70 * hop, 110 * hop)},
    };
    for (const auto& c : cases) {
        view().freqViewInput.setFrameRange(c.shown);
        doc->showInsertedRange(c.inserted);
        EXPECT_EQ(view().freqViewInput.getFrameRange(), c.expected) << c.shown.start << "-" << c.shown.end;
        EXPECT_EQ(cursor(), c.inserted.start);
    }
}

TEST_F(InsertGeneratedSound, TheGainPassScalesInChunksAndStopsAtACancel)
{
    const std::string file = path("gain.wav");
    const int frames = 40000; // three chunks of at most 16384
    std::vector<float> values(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 0.5f * static_cast<float>(i % 7) / 7.0f;
    ASSERT_TRUE(TestWav::write(file, {.channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT}, values));
    SoundFile sound;
    ASSERT_TRUE(sound.open(file, SFM_RDWR));

    RecordingDisplay display;
    ASSERT_TRUE(FileManagerCommands::AudioFileInsertGeneratedSoundCommand::applyGain(sound, frames, 0.25f, &display,
                                                                                      frames));
    std::vector<float> back(values.size());
    sf_seek(sound.handle, 0, SEEK_SET);
    ASSERT_EQ(sound.readf_float(back.data(), frames), frames);
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_FLOAT_EQ(back[i], values[i] * 0.25f) << i;
    EXPECT_EQ(display.progress.size(), 3u) << "one report per chunk";
    EXPECT_DOUBLE_EQ(display.progress.back(), 100.0);

    RecordingDisplay cancelling;
    cancelling.cancelAt = 1;
    EXPECT_FALSE(FileManagerCommands::AudioFileInsertGeneratedSoundCommand::applyGain(sound, frames, 2.0f, &cancelling,
                                                                                       frames));
    EXPECT_EQ(cancelling.progress.size(), 1u) << "the pass ends at the cancel";
    sound.close(true);
}

} // namespace AudioFileInsertGeneratedSoundTests
