#pragma once
// Shared by the audio edit tests: a document of known samples whose block list already spans
// several blocks over several files, and an in-memory reference of what each edit must make of
// the samples (the store reads 16-bit samples as s / 32768 and the edits write
// round(x * 32768), clamped, back).
#include "SessionTestSupport.h"

#include "Engine/filestore/AudioFileFadeInOutCommand.h"
#include "core/StringTableQt.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace AudioEditTestSupport {

using namespace SessionTestSupport;

/// Interleaved 16-bit samples of a whole document.
struct Reference
{
    int channels = 1;
    std::vector<short> samples;

    int frames() const { return static_cast<int>(samples.size()) / channels; }
    std::vector<short> slice(int a, int b) const
    {
        return std::vector<short>(samples.begin() + a * channels, samples.begin() + b * channels);
    }
    void erase(int a, int b) { samples.erase(samples.begin() + a * channels, samples.begin() + b * channels); }
    void insert(int at, const std::vector<short>& piece)
    {
        samples.insert(samples.begin() + at * channels, piece.begin(), piece.end());
    }
    void crop(int a, int b) { samples = slice(a, b); }
    void silence(int a, int b) { std::fill(samples.begin() + a * channels, samples.begin() + b * channels, short(0)); }
    void reverse(int a, int b)
    {
        for (int i = a, j = b - 1; i < j; ++i, --j)
            for (int c = 0; c < channels; ++c)
                std::swap(samples[i * channels + c], samples[j * channels + c]);
    }
    /// The value a 16-bit store keeps for sample s times gain.
    static short scaled(short s, float gain)
    {
        const float x = (static_cast<float>(s) / 32768.0f) * gain;
        return static_cast<short>(std::clamp(std::nearbyint(static_cast<double>(x) * 32768.0), -32768.0, 32767.0));
    }
    void gain(int a, int b, float left, float right)
    {
        for (int i = a; i < b; ++i)
            for (int c = 0; c < channels; ++c)
                samples[i * channels + c] = scaled(samples[i * channels + c], c == 1 ? right : left);
    }
    void fade(int a, int b, bool in)
    {
        for (int i = a; i < b; ++i) {
            const float g = FileManagerCommands::AudioFileFadeInOutCommand::gain(i - a, b - a, in);
            for (int c = 0; c < channels; ++c)
                samples[i * channels + c] = scaled(samples[i * channels + c], g);
        }
    }
};

/// A document opened from a WAV of known samples and then shuffled (a paste, a cut, inserted
/// silence, a reversed stretch) so that its block list reads several stretches of the main file
/// and temp files; the history is cleared afterwards. `ref` holds what it must read.
class EditFixture : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        QLocale::setDefault(QLocale::c());
        strings = std::make_unique<StringTableQt>();
    }
    void TearDown() override
    {
        session = nullptr;
        SessionFixture::TearDown();
        strings.reset();
    }

    void openShuffled(int channels = 1, int frames = 60000)
    {
        const std::string file = path("source.wav");
        ASSERT_TRUE(writeWav(file, channels, frames));
        session = openDocument(file);
        doc = session->getImplementation();
        ref.channels = channels;
        ref.samples = expectedSamples(channels, frames);

        select(5000, 9000);
        doc->startCopyCommand(view(), false, 7);
        const std::vector<short> copied = ref.slice(5000, 9000);
        select(0, 0);
        view().timeSelection.setCursor(20000);
        ASSERT_TRUE(doc->paste(view()));
        ref.insert(20000, copied);
        select(30000, 31000);
        doc->cutSelection(view());
        ref.erase(30000, 31000);
        select(0, 0);
        view().timeSelection.setCursor(40000);
        doc->insertSilence(view(), 480.0 / 48000.0);
        ref.insert(40000, std::vector<short>(static_cast<size_t>(480 * channels), 0));
        select(1000, 3000);
        doc->reverse(view());
        ref.reverse(1000, 3000);
        doc->getCommandHistory().clear();
        doc->resetCopyCommand();
        select(0, 0);
        view().timeSelection.setCursor(0);
        ASSERT_GE(doc->getPrimaryTrack()->getDataManager()->getDocument().blocks.size(), 6u);
        ASSERT_EQ(samples(), ref.samples);
    }

    FileSessionViewData& view() { return session->getViewData(); }
    void select(int a, int b) { view().timeSelection.setSelection(FrameRange(a, b)); }
    FrameRange selection() { return view().timeSelection.getSelection(); }
    int cursor() { return view().timeSelection.getCursor(); }
    std::vector<short> samples() { return trackSamples(*doc->getPrimaryTrack()); }
    std::vector<std::string> undoTexts()
    {
        std::vector<std::string> texts;
        doc->getCommandHistory().undoTexts(texts);
        return texts;
    }

    std::unique_ptr<StringTableQt> strings;
    FileSession* session = nullptr;
    FileSessionImplementation* doc = nullptr;
    Reference ref;
};

} // namespace AudioEditTestSupport
