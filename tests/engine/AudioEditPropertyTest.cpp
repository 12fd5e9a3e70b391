// Random edits, undos and redos on a document of several blocks, each step checked against an
// in-memory reference of the whole document and of the history (its limit included); at the end
// the saved file must hold exactly the reference.
#include "AudioEditTestSupport.h"

#include "Engine/filestore/AudioFileNormalizeCommand.h"
#include "Engine/settings/SkarnelOptions.h"

#include <random>

using namespace AudioEditTestSupport;

namespace AudioEditPropertyTests {

/// The document states the history can reach: the state before the oldest kept command, then one
/// state after each kept command; position as in the command history.
class HistoryModel
{
public:
    HistoryModel(std::vector<short> start, int limit) : base(std::move(start)), limit(limit) {}

    void executed(std::vector<short> state)
    {
        done.resize(static_cast<size_t>(position));
        done.push_back(std::move(state));
        position = static_cast<int>(done.size());
        while (position > limit) {
            base = done.front();
            done.erase(done.begin());
            --position;
        }
    }
    void undo() { position = std::max(position - 1, 0); }
    void redo() { position = std::min(position + 1, static_cast<int>(done.size())); }
    const std::vector<short>& current() const { return position == 0 ? base : done[static_cast<size_t>(position - 1)]; }

private:
    std::vector<short> base;
    std::vector<std::vector<short>> done;
    int position = 0;
    int limit;
};

class AudioEditProperty : public EditFixture
{
protected:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    std::mt19937 rng;
};

TEST_F(AudioEditProperty, RandomEditsUndosAndRedosMatchTheReferenceAndTheSavedFile)
{
    const int limit = 40;
    engine->getOptions().numUndoSteps = limit;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        rng.seed(seed);
        openShuffled();
        ASSERT_EQ(doc->getCommandHistory().getLimit(), limit);
        HistoryModel history(ref.samples, limit);
        std::vector<short> copied; // what the pending copy holds

        for (int step = 0; step < 300; ++step) {
            Reference now{1, history.current()};
            const int n = now.frames();
            const int a = pick(0, n - 2);
            const int b = pick(a + 1, std::min(n, a + 20000));
            select(a, b);
            view().timeSelection.setCursor(pick(0, n));
            const int kind = pick(0, 13);
            std::string what;
            bool edited = true;
            if (kind == 0 && n > 20000) {
                what = "delete";
                doc->deleteSelection(view());
                now.erase(a, b);
            } else if (kind == 1 && n > 20000) {
                what = "cut";
                doc->cutSelection(view());
                now.erase(a, b);
            } else if (kind == 2 && n > 40000 && b - a > n / 2) {
                what = "crop";
                doc->cropToSelection(view());
                now.crop(a, b);
            } else if (kind == 3 && n < 150000) {
                what = "insert silence";
                const int length = pick(1, 2000);
                const int at = cursor();
                select(0, 0);
                doc->insertSilence(view(), length / 48000.0);
                now.insert(at, std::vector<short>(static_cast<size_t>(length), 0));
            } else if (kind == 4) {
                what = "silence";
                doc->replaceSelectionWithSilence(view());
                now.silence(a, b);
            } else if (kind == 5) {
                what = "reverse";
                doc->reverse(view());
                now.reverse(a, b);
            } else if (kind == 6) {
                what = "normalize";
                doc->executeEdit(new FileManagerCommands::AudioFileNormalizeCommand(doc, a, b, false, 0.5f, 0.5f));
                now.gain(a, b, 0.5f, 0.5f);
            } else if (kind == 7) {
                what = "fade";
                const bool in = pick(0, 1) == 1;
                doc->fadeInOut(view(), in);
                now.fade(a, b, in);
            } else if (kind == 8) {
                what = "copy";
                doc->startCopyCommand(view(), false, 7);
                copied = now.slice(a, b);
                edited = false;
            } else if (kind == 9 && !copied.empty() && n < 150000) {
                what = "paste at the cursor";
                const int at = cursor();
                select(0, 0);
                ASSERT_TRUE(doc->paste(view()));
                now.insert(at, copied);
            } else if (kind == 10 && !copied.empty() && n < 150000) {
                what = "paste over";
                ASSERT_TRUE(doc->paste(view()));
                now.erase(a, b);
                now.insert(a, copied);
            } else if (kind == 11 || kind == 12) {
                what = "undo";
                doc->undo();
                history.undo();
                edited = false;
            } else {
                what = "redo";
                doc->redo();
                history.redo();
                edited = false;
            }
            if (edited)
                history.executed(now.samples);
            ASSERT_EQ(samples(), history.current()) << "step " << step << ": " << what << " [" << a << "," << b << ")";
        }

        const std::string saved = path("saved.wav");
        ASSERT_TRUE(doc->getPrimaryTrack()->saveAs(saved, nullptr, nullptr, nullptr));
        SoundFile file;
        ASSERT_TRUE(file.open(saved, SFM_READ));
        std::vector<short> written(static_cast<size_t>(file.info.frames));
        ASSERT_EQ(file.readf_short(written.data(), file.info.frames), file.info.frames);
        EXPECT_EQ(written, history.current()) << "the saved file holds exactly the document";
        file.close(true);
        session = nullptr;
        engine->closeFileSession(engine->getCurrentFileSession());
    }
}

} // namespace AudioEditPropertyTests
