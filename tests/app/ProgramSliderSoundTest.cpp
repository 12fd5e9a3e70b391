// The notes of a document sound while it plays: the real program opens a silent recording whose
// note sliders are timeline notes with playback sounding switched on (0.5-1.0 s at 300 Hz, then
// touching it 1.0-1.5 s at 450 Hz, a pause, 2.0-2.5 s at 600 Hz), plays it by Space, and the
// output's monitor on a sound server of the test's own hears each note for its span at its
// frequency, the change from the first to the second note at once, nothing in the pause and
// nothing after the last note.
#include "NoteSliderFacts.h"
#include "PrivateSoundDevices.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "ProgramSliderRecord.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/ToneFrequency.h"

#include "common/TestWav.h"
#include "common/MissingService.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace ProgramSliderSoundTest_detail {

constexpr int rate = 48000;

/// Records what the private server's speaker plays (its monitor) into `path`, as 48 kHz mono floats.
/// The program plays to that server alone: the shared test server's output is also where the
/// programs of other tests play, and their sounds came between the notes.
void startEar(QProcess& ear, const PrivateSoundDevices& sound, const QString& path)
{
    ear.start(QStringLiteral("parec"), {QStringLiteral("-d"), sound.speaker + QStringLiteral(".monitor"), QStringLiteral("--raw"),
                                        QStringLiteral("--format=float32le"), QStringLiteral("--rate=48000"),
                                        QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20"), path});
}

/// Three seconds of silence whose comment holds the notes, as a saved document keeps them.
bool writeNotesFile(const QString& path)
{
    const char* comment = "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"true\" playbackPlay=\"true\" "
                          "playBottomLabels=\"true\" playTopLabels=\"false\"><Notes>"
                          "<Note f=\"300\" b=\"0.5\" e=\"1.0\"/><Note f=\"450\" b=\"1.0\" e=\"1.5\"/>"
                          "<Note f=\"600\" b=\"2.0\" e=\"2.5\"/></Notes></SliderData></Harvelin>";
    return TestWav::write(path, {.rate = rate, .comment = comment}, std::vector<short>(size_t(3 * rate), 0));
}

double rms(const std::vector<float>& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

struct Frame
{
    double level;
    double frequency;
};

/// The capture read in 100 ms frames: the level of each, and the strongest frequency of a loud one.
std::vector<Frame> framesOf(const std::vector<float>& output)
{
    const size_t frame = rate / 10;
    std::vector<Frame> frames;
    for (size_t i = 0; i + frame <= output.size(); i += frame) {
        const std::vector<float> part(output.begin() + long(i), output.begin() + long(i + frame));
        const double level = rms(part, 0, part.size());
        frames.push_back({level, level > 0.002 ? ToneFrequency::strongest(part, 0, 1, rate, 250.0, 700.0, 2.0) : 0.0});
    }
    return frames;
}

bool near(double f, double want)
{
    return std::abs(f - want) <= 6.0;
}

/// What the keyboard of the document shown tells under `key` ("lit keys": the tones that sound,
/// the sliders' among them; "synthesizer": what a note played now meets); empty without one.
QString keyboardFact(const ProgramState::Snapshot& s, const QString& key)
{
    const ProgramState::Pane* keyboard = s.documents.size() == 1 ? s.documents.front().pane(QStringLiteral("Keyboard"))
                                                                 : nullptr;
    return keyboard != nullptr ? keyboard->facts.text(key) : QString();
}

/// Whether the capture `heard` has grown by `seconds` past `from` of its samples and its last
/// three 100 ms frames are quiet: what sounded before has died away.
bool quietSince(const QString& heard, size_t from, double seconds)
{
    const std::vector<float> all = ProgramEndToEndSound::rawFloats(heard);
    const size_t frame = rate / 10;
    if (all.size() < from + size_t(seconds * rate) || all.size() < 3 * frame)
        return false;
    const size_t end = all.size() - all.size() % frame;
    for (size_t i = end - 3 * frame; i < end; i += frame)
        if (rms(all, i, i + frame) > 0.002)
            return false;
    return true;
}

// A whole pass (pair, pause, last note, silence) must follow the pair's start: 2.6 s.
constexpr int passFrames = 26;

/// The first frame from `from` on of the first 300 Hz run of at least three frames that a whole
/// pass follows, and the run's length; -1 when there is none (yet).
int firstPairStart(const std::vector<Frame>& frames, int from, int& run300)
{
    for (int i = std::max(from, 1); i + passFrames < int(frames.size()); ++i) {
        if (!near(frames[size_t(i)].frequency, 300.0) || near(frames[size_t(i - 1)].frequency, 300.0))
            continue;
        int length = 0;
        while (i + length < int(frames.size()) && near(frames[size_t(i + length)].frequency, 300.0))
            ++length;
        if (length >= 3) {
            run300 = length;
            return i;
        }
    }
    return -1;
}

TEST(ProgramSliderSound, TimelineNotesSoundWithinTheirSpansWhileTheDocumentPlays)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";

    ProgramRun run(QStringLiteral("slider-sound"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString file = run.root() + QStringLiteral("/notes.wav");
    ASSERT_TRUE(writeNotesFile(file));
    run.start({file}, true);
    std::optional<xcb_window_t> window;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (window = x.findViewable(QStringLiteral("notes.wav - Lumarel"), owns)).has_value(); },
                          90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(state.settle(60000, QStringLiteral("notes.wav"))) << state.report();

    const QString heard = run.root() + QStringLiteral("/heard.raw");
    QProcess ear;
    startEar(ear, sound, heard);
    ASSERT_TRUE(ear.waitForStarted(5000));
    X11Keys keys;
    // Home puts the cursor at the start (given again when a key given right after the focus came
    // is lost); the program takes Space after it.
    const auto atStart = [](const ProgramState::Snapshot& s) {
        return s.documents.size() == 1 && s.documents.front().facts.number(QStringLiteral("cursor")) == 0.0;
    };
    bool home = false;
    for (int attempt = 0; attempt < 3 && !home; ++attempt) {
        ASSERT_TRUE(keys.focus(*window));
        ASSERT_TRUE(keys.press(*window, QStringLiteral("Home")));
        home = state.waitFor(atStart, 10000, QStringLiteral("cursor-at-start"));
    }
    ASSERT_TRUE(home) << state.report();
    ASSERT_TRUE(keys.press(*window, QStringLiteral(" ")));
    // The program plays its notes on the General MIDI piano, which decays, and loops the document
    // (the loop option is on by default). The piano needs its sound font: the program checks the
    // font in the background at start (on a loaded machine for most of a minute) and loads it with
    // the first note after that, so the passes until then are silent, and the notes played while
    // it loads sound together at the load's end, the one then playing only from there on. Only a
    // pair that starts a second after the keyboard told the synthesizer ready counts (the capture
    // is at least as long as it was then). The capture runs until a whole pass sounded after the
    // pair's start, or gives up after two minutes.
    int run300 = 0;
    int first = -1;
    int from = -1;
    std::vector<Frame> frames;
    // Looked at again each time the capture has grown by half a second.
    qint64 looked = 0;
    ProgramRun::waitUntil([&] {
        if (from < 0 && keyboardFact(state.read(), QStringLiteral("synthesizer")) == QStringLiteral("ready"))
            from = int(QFileInfo(heard).size() / qint64(sizeof(float) * rate / 10)) + 10;
        const qint64 bytes = QFileInfo(heard).size();
        if (from < 0 || bytes < looked + qint64(sizeof(float)) * rate / 2)
            return false;
        looked = bytes;
        frames = framesOf(ProgramEndToEndSound::rawFloats(heard));
        first = firstPairStart(frames, from, run300);
        return first >= 0 && first + passFrames + 4 < int(frames.size());
    }, 120000);
    ear.terminate();
    ear.waitForFinished(3000);
    const std::vector<float> output = ProgramEndToEndSound::rawFloats(heard);
    // The capture ends as soon as it holds a whole pass after the pair's start: on a quiet
    // machine that can be under four seconds.
    ASSERT_GT(output.size(), size_t(passFrames * rate / 10)) << "the monitor recorded a whole pass";
    ASSERT_GE(from, 0) << "the keyboard tells the synthesizer ready\n" << state.report() << "\n" << run.diagnostics();
    frames = framesOf(output);
    first = firstPairStart(frames, from, run300);
    // What was heard, frame by frame (the strongest frequency, "-" for a quiet frame), for a
    // failure's message.
    auto heardFrames = [&] {
        std::string text = "heard per 100 ms:";
        for (const Frame& f : frames)
            text += f.level > 0.002 ? " " + std::to_string(int(std::lround(f.frequency))) : std::string(" -");
        return text;
    };
    // 300 Hz for its half second, then 450 Hz at once (touching notes: one change, no gap).
    ASSERT_GE(first, 0) << "the 300 Hz note sounds\n" << heardFrames() << "\n" << run.diagnostics();
    // Every check below names what was heard when it fails.
    SCOPED_TRACE(heardFrames());
    EXPECT_GE(run300, 3) << "300 Hz through most of its half second";
    EXPECT_LE(run300, 6) << "and not beyond it";
    const int next = first + run300;
    ASSERT_LT(next, int(frames.size()));
    EXPECT_TRUE(near(frames[size_t(next)].frequency, 450.0)) << "the touching note follows at once at 450 Hz, "
                                                              << frames[size_t(next)].frequency << " Hz";
    int run450 = 0;
    while (next + run450 < int(frames.size()) && near(frames[size_t(next + run450)].frequency, 450.0))
        ++run450;
    EXPECT_GE(run450, 3) << "450 Hz through most of its half second";
    EXPECT_LE(run450, 6);
    // Then the pause, and the 600 Hz note half a second after the second note ended.
    const int pause = next + run450;
    ASSERT_LT(pause + 8, int(frames.size())) << "the capture holds the notes after the pair";
    int quiet = 0;
    while (pause + quiet < int(frames.size()) && frames[size_t(pause + quiet)].level <= 0.002)
        ++quiet;
    EXPECT_GE(quiet, 3) << "nothing sounds between the notes";
    // The last note: its loud frames, the first of which may hold only the hammer's attack when
    // the note starts late in it, so the note's pitch is the median of its frames.
    const int third = pause + quiet;
    ASSERT_LT(third, int(frames.size()));
    std::vector<double> heard600;
    while (third + int(heard600.size()) < int(frames.size()) && frames[third + heard600.size()].level > 0.002)
        heard600.push_back(frames[third + heard600.size()].frequency);
    ASSERT_FALSE(heard600.empty());
    const int loud = int(heard600.size());
    std::nth_element(heard600.begin(), heard600.begin() + loud / 2, heard600.end());
    EXPECT_TRUE(near(heard600[size_t(loud / 2)], 600.0)) << heard600[size_t(loud / 2)] << " Hz";
    EXPECT_LE(loud, 7) << "600 Hz within its half second (and the frame its start straddles)";
    int silent = 0;
    while (third + loud + silent < int(frames.size()) && frames[size_t(third + loud + silent)].level <= 0.002)
        ++silent;
    EXPECT_GE(silent, 3) << "after the last note the output is silent until the document ends";
}

} // namespace ProgramSliderSoundTest_detail

namespace ProgramSliderSoundTest_detail {

/// A run of loud frames of the capture: where it starts, how long it lasts, the strongest
/// frequency of its loudest frame and the most power it had at the two frequencies asked for.
struct Sounding
{
    int first = 0;
    int length = 0;
    double frequency = 0.0;
    double lowPower = 0.0;
    double highPower = 0.0;
};

std::vector<Sounding> soundings(const std::vector<float>& output, double low, double high)
{
    std::vector<Sounding> runs;
    const size_t frame = rate / 10;
    double loudest = 0.0;
    for (size_t i = 0; i + frame <= output.size(); i += frame) {
        const std::vector<float> part(output.begin() + long(i), output.begin() + long(i + frame));
        const double level = rms(part, 0, part.size());
        const int index = int(i / frame);
        if (level <= 0.002)
            continue;
        if (runs.empty() || runs.back().first + runs.back().length != index) {
            runs.push_back({index, 0, 0.0, 0.0, 0.0});
            loudest = 0.0;
        }
        Sounding& run = runs.back();
        ++run.length;
        if (level > loudest) {
            loudest = level;
            run.frequency = ToneFrequency::strongest(part, 0, 1, rate, 200.0, 1000.0, 2.0);
        }
        run.lowPower = std::max(run.lowPower, ToneFrequency::power(part, 0, 1, low, rate));
        run.highPower = std::max(run.highPower, ToneFrequency::power(part, 0, 1, high, rate));
    }
    return runs;
}

// Play focus through the sound server: a document whose sliders sound their top line with the
// fundamental (playTopLabels) and whose first slider is 440 Hz with one overtone. The test
// display's pointer holds the fundamental's label half a second, then the overtone's label alone;
// the output's monitor hears 440 Hz together with 880 Hz near the level the overtone has alone (the
// piano's own second partial of 440 Hz is a tenth of it), only 880 Hz for the overtone, and each
// falls silent at its release (an unreleased piano note rings for one and a half seconds).
TEST(ProgramSliderSound, PlayFocusWithTopLabelsSoundsTheFundamentalAndTheTopLineUntilTheRelease)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    ProgramRun run(QStringLiteral("play-focus"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    ASSERT_TRUE(ProgramSliderRecord::writeTonesFile(
        signal,
        "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"2\" playTopLabels=\"true\">"
        "<Sliders><Note f=\"440.0\" o=\"1\" b=\"0.0\"/><Note f=\"600.0\" o=\"1\" b=\"1.0\" e=\"2.0\"/>"
        "</Sliders></SliderData></Harvelin>",
        110.0));
    run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const QPoint away = tones->away;
    const std::optional<NoteSliderFacts::Slider> slider = NoteSliderFacts::settledSlider(state, 1, 2, 60000);
    ASSERT_TRUE(slider.has_value() && slider->lines.size() == 2)
        << "the first slider's two lines\n" << state.report() << "\n" << run.diagnostics();
    ASSERT_FALSE(slider->lines.front().label.isEmpty() || slider->lines.back().label.isEmpty())
        << "both lines are labelled: " << NoteSliderFacts::describe(*slider);
    ASSERT_FALSE(keyboardFact(state.read(), QStringLiteral("synthesizer")).isEmpty())
        << "the keyboard tells what sounds\n" << state.report();

    const QString heard = run.root() + QStringLiteral("/heard.raw");
    QProcess ear;
    startEar(ear, sound, heard);
    ASSERT_TRUE(ear.waitForStarted(5000));
    // Pressed on the label itself: a press on the line beside it would move the slider instead.
    auto hold = [&](QPoint label) {
        XdoTool::run(XdoTool::moveTo(label, "0.3") +
                     QStringList{QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                                 QStringLiteral("0.5"), QStringLiteral("mouseup"), QStringLiteral("1")});
        const size_t released = ProgramEndToEndSound::rawFloats(heard).size();
        XdoTool::park(away);
        // The next press waits until the program took the release (the keyboard lights neither
        // line's key; the recording's own pitch, A2, stays lit) and its synthesizer is not loading
        // the font: presses given while it loads all sound at once at the load's end, the
        // overtone's with the fundamental's. Then until what the press sounded died away, so that
        // each press is a run of its own.
        EXPECT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) {
            const QStringList lit = keyboardFact(s, QStringLiteral("lit keys")).split(QLatin1Char(' '));
            return !lit.contains(QStringLiteral("69")) && !lit.contains(QStringLiteral("81")) &&
                   keyboardFact(s, QStringLiteral("synthesizer")) != QStringLiteral("loading");
        }, 90000, QStringLiteral("released"))) << state.report();
        ProgramRun::waitUntil([&] { return quietSince(heard, released, 0.3); }, 10000);
    };
    // The piano needs its sound font, which the program checks in the background at start: the
    // presses go on until a pair (the fundamental, then the overtone) sounded.
    std::vector<Sounding> runs;
    const Sounding* both = nullptr;
    const Sounding* alone = nullptr;
    // Under load the window is laid out again seconds after it looked still (the time ruler and the
    // document tabs come late and the pane's frequency axis shrinks), so each round presses where
    // the labels are drawn now, or where they were when the program does not show the slider.
    ProgramRun::waitUntil([&] {
        const ProgramState::Snapshot shown = state.read();
        const ProgramState::Pane* pane = NoteSliderFacts::paneOf(shown);
        const std::optional<NoteSliderFacts::Slider> now =
            pane != nullptr ? NoteSliderFacts::slider(*pane, 1) : std::nullopt;
        const bool placed = now && now->lines.size() == 2 && !now->lines.front().label.isEmpty() &&
                            !now->lines.back().label.isEmpty();
        const NoteSliderFacts::Slider& lines = placed ? *now : *slider;
        hold(lines.lines.front().label.center());
        hold(lines.lines.back().label.center());
        runs = soundings(ProgramEndToEndSound::rawFloats(heard), 440.0, 880.0);
        for (size_t i = 0; i + 1 < runs.size(); ++i)
            if (near(runs[i].frequency, 440.0) && near(runs[i + 1].frequency, 880.0)) {
                both = &runs[i];
                alone = &runs[i + 1];
            }
        return both != nullptr;
    }, 120000);
    ear.terminate();
    ear.waitForFinished(3000);
    auto heardRuns = [&] {
        std::string text = "sounding runs (first frame, frames, strongest Hz, power at 440 and 880):";
        for (const Sounding& r : runs)
            text += " [" + std::to_string(r.first) + ", " + std::to_string(r.length) + ", " +
                    std::to_string(int(r.frequency)) + ", " + std::to_string(int(r.lowPower)) + ", " +
                    std::to_string(int(r.highPower)) + "]";
        return text;
    };
    ASSERT_NE(both, nullptr) << "the fundamental's press, then the overtone's, sounded\n" << heardRuns() << "\n"
                             << run.diagnostics();
    // The fundamental's own second partial lies at the overtone's frequency: alone it gives 0.06-0.11
    // of the overtone's level, and with the overtone the two sum in whatever phase the notes met,
    // 0.38-1.14 of it (measured). The line between keeps a factor of two from either.
    EXPECT_GE(both->highPower, 0.2 * alone->highPower) << "the top line sounds with the fundamental\n" << heardRuns();
    EXPECT_LE(alone->lowPower, 0.01 * alone->highPower) << "the overtone's line sounds alone\n" << heardRuns();
    EXPECT_LE(both->length, 10) << "the notes stop at the release\n" << heardRuns();
    EXPECT_LE(alone->length, 10) << heardRuns();
    // The document had no edit before the presses: it has none after them.
    const ProgramState::Snapshot after = state.read();
    ASSERT_EQ(after.documents.size(), 1u) << state.report();
    EXPECT_EQ(after.documents.front().facts.number(QStringLiteral("undo steps")), 0.0)
        << "the presses on the labels played the lines and moved no slider\n" << after.describe();
}

} // namespace ProgramSliderSoundTest_detail
