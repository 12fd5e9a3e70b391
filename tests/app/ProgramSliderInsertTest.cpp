// Insert Note Slider at Selection on a recorded take: the shared C major scale is sung into the
// program's microphone (its own sound server) and recorded; on the spectrogram the test
// display's pointer selects the middle of one sung note (a stretch of the pitch line between two
// of the scale's noise gaps) and Notes > Insert Note Slider at Selection adds a timeline note over
// the selection at the median pitch of the take there (within 20 cents of the test's own pitch
// track, one of the scale's notes). A selection in the silence after the scale, where there is no
// pitch, gives the note the default 220 Hz. The take, the edits and the spectrogram's time axis are
// read from the program's state (ProgramState); the sung notes are found in the take's own pitch
// track and placed on the screen through that axis.
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramSliderRecord.h"
#include "ProgramState.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "TakeKeys.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ProgramSliderInsertTest_detail {

using namespace ProgramWalk;

struct Note
{
    double f = 0.0;
    double begin = 0.0;
    double end = 0.0;
    bool operator==(const Note& o) const { return f == o.f && begin == o.begin && end == o.end; }
};

/// The "Note" elements of a record's sliders.
std::vector<Note> notesOf(const std::string& record)
{
    std::vector<Note> notes;
    auto attribute = [](const std::string& element, const char* name) {
        const std::string key = std::string(" ") + name + "=\"";
        const std::size_t at = element.find(key);
        return at == std::string::npos ? 0.0 : std::atof(element.c_str() + at + key.size());
    };
    for (std::size_t at = record.find("<Note "); at != std::string::npos; at = record.find("<Note ", at + 1)) {
        const std::string element = record.substr(at, record.find('>', at) - at);
        notes.push_back({attribute(element, "f"), attribute(element, "b"), attribute(element, "e")});
    }
    return notes;
}

double cents(double a, double b)
{
    return 1200.0 * std::log2(a / b);
}

/// The stretches (start and end in seconds) where the pitch track stays voiced within half a
/// semitone of where it began: the sung notes, in their order. Stretches under 150 ms are where
/// the voice steps from one note to the next.
std::vector<std::pair<double, double>> sungNotes(const std::vector<PitchPoint>& track)
{
    std::vector<std::pair<double, double>> notes;
    double from = -1.0;
    double first = 0.0;
    double last = 0.0;
    const auto close = [&] {
        if (from >= 0.0 && last - from >= 0.15)
            notes.push_back({from, last});
        from = -1.0;
    };
    for (const PitchPoint& p : track) {
        if (p.f0 <= 0.0 || (from >= 0.0 && std::abs(cents(p.f0, first)) > 50.0))
            close();
        if (p.f0 <= 0.0)
            continue;
        if (from < 0.0) {
            from = p.time;
            first = p.f0;
        }
        last = p.time;
    }
    close();
    return notes;
}

/// The one document's facts; empty while the program shows none or more than one.
ProgramState::Facts documentFacts(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 ? s.documents.front().facts : ProgramState::Facts();
}

TEST(ProgramSliderInsert, ASliderInsertedAtOneSungNoteTakesItsMedianPitchAndWithoutPitchTheDefault)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "scale.wav")
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";

    ProgramRun run(QStringLiteral("slider-insert"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    ProgramTake take(run);
    ASSERT_NE(take.start(), nullptr) << run.diagnostics();
    const xcb_window_t window = take.window();
    X11Keys keys;
    ASSERT_TRUE(TakeKeys::pressUntil(state, keys, window, QStringLiteral("r"), true)) << state.report() << "\n" << run.diagnostics();
    // The take runs before the device delivers: the scale is sung once the take grows.
    ASSERT_TRUE(take.reaches(0.2)) << state.report();
    const double scaleFrom = state.last().documents.front().facts.number(QStringLiteral("duration"));
    ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("upload-sample"), signalFolder + QStringLiteral("/scale.wav"),
                                    QStringLiteral("scale")}) &&
                ProgramTake::pactl({QStringLiteral("play-sample"), QStringLiteral("scale"), sound.feed}));
    // The scale's 8.3 s and two seconds of silence in the take.
    ASSERT_TRUE(take.reaches(scaleFrom + 10.5)) << state.report();
    const double stepsBefore = documentFacts(state.last()).number(QStringLiteral("undo steps"));
    // The take is over once it is kept as an edit of the document.
    ASSERT_TRUE(TakeKeys::pressUntil(state, keys, window, QStringLiteral("shift+space"), false)) << state.report();
    ASSERT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) { return documentFacts(s).number(QStringLiteral("undo steps")) > stepsBefore; },
        30000, QStringLiteral("take-kept")))
        << state.report();
    const std::optional<ProgramEndToEndSound::Samples> recorded = take.take();
    ASSERT_TRUE(recorded.has_value()) << "no recording file in the program's cache folder";
    const std::vector<PitchPoint> track = pitchTrack(recorded->values, recorded->rate, 110.0, 600.0);
    const std::vector<std::pair<double, double>> notes = sungNotes(track);
    ASSERT_GE(notes.size(), 10u) << "the scale's notes apart by its gaps";

    // The spectrogram's time axis once the stopped take is analysed and drawn: a time's column,
    // and the pane's middle row.
    ASSERT_TRUE(state.settle(30000)) << state.report();
    keepShot(x, window, run, QStringLiteral("insert-take.png"));
    const ProgramState::Pane* pane = state.last().documents.front().pane(QStringLiteral("Spectrogram"));
    ASSERT_NE(pane, nullptr) << state.report();
    const QRect spectrogram = pane->rect;
    const double shownFrom = pane->facts.number(QStringLiteral("time start"));
    const double shownTo = pane->facts.number(QStringLiteral("time end"));
    ASSERT_EQ(pane->facts.text(QStringLiteral("time axis")), QStringLiteral("horizontal")) << state.report();
    const auto pointAt = [&](double seconds) {
        return QPoint(spectrogram.left() + int(std::lround((seconds - shownFrom) / (shownTo - shownFrom) * spectrogram.width())),
                      spectrogram.center().y());
    };

    ASSERT_TRUE(menuEntry(x, run, keys, window, "alt+n", {QStringLiteral("i")})); // Pin Note Sliders to Screen (off)
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.findPopup([&](long pid) { return run.ownsPid(pid); }); }, 10000))
        << "the menu closed";
    auto insertOver = [&](double from, double to) {
        const std::string before =
            ProgramSliderRecord::waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
        const std::vector<Note> old = notesOf(before);
        const std::optional<std::pair<double, double>> selectedBefore =
            state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 10000)
                ? state.last().documents.front().facts.span(QStringLiteral("selection"))
                : std::nullopt;
        EXPECT_TRUE(spectrogram.contains(pointAt(from)) && spectrogram.contains(pointAt(to)))
            << from << " to " << to << " s on the spectrogram: " << state.report();
        EXPECT_TRUE(XdoTool::drag(pointAt(from), pointAt(to)));
        // The drag's selection, before the menu acts on it.
        EXPECT_TRUE(state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                if (s.documents.size() != 1)
                    return false;
                const auto selected = s.documents.front().facts.span(QStringLiteral("selection"));
                return selected.has_value() && selected != selectedBefore;
            },
            10000, QStringLiteral("selected")))
            << state.report();
        const double edits = documentFacts(state.last()).number(QStringLiteral("undo steps"));
        EXPECT_TRUE(menuEntry(x, run, keys, window, "alt+n", {QStringLiteral("n")})); // Insert Note Slider at Selection
        EXPECT_TRUE(state.waitFor(
            [&](const ProgramState::Snapshot& s) { return documentFacts(s).number(QStringLiteral("undo steps")) > edits; },
            10000, QStringLiteral("inserted")))
            << "the insertion is an edit of the document: " << state.report();
        std::optional<Note> added;
        ProgramSliderRecord::waitForRecord(run, [&](const std::string& r) {
            for (const Note& n : notesOf(r))
                if (std::find(old.begin(), old.end(), n) == old.end())
                    added = n;
            return added.has_value();
        }, 20000);
        return added;
    };

    // The middle half of the middle note.
    const std::pair<double, double> note = notes[notes.size() / 2];
    const double quarter = (note.second - note.first) / 4;
    const std::optional<Note> sung = insertOver(note.first + quarter, note.second - quarter);
    keepShot(x, window, run, QStringLiteral("insert-sung.png"));
    ASSERT_TRUE(sung.has_value()) << "a note was added";
    ASSERT_LT(sung->begin, sung->end);
    std::vector<double> pitches;
    for (const PitchPoint& p : track)
        if (p.time >= sung->begin && p.time <= sung->end && p.f0 > 0.0)
            pitches.push_back(p.f0);
    ASSERT_GE(pitches.size(), 5u) << "the selection " << sung->begin << ".." << sung->end << " s lies in a sung note";
    std::nth_element(pitches.begin(), pitches.begin() + long(pitches.size() / 2), pitches.end());
    const double median = pitches[pitches.size() / 2];
    EXPECT_LT(std::abs(cents(sung->f, median)), 20.0) << "the note's pitch " << sung->f << " Hz, the take's median " << median;
    double nearest = 1e9;
    for (int step : {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24})
        nearest = std::min(nearest, std::abs(cents(median, 130.8128 * std::pow(2.0, step / 12.0))));
    EXPECT_LT(nearest, 20.0) << "the selection is one of the scale's notes: " << median << " Hz";

    // After the scale: silence, no pitch.
    const double silent = notes.back().second + 0.7;
    const std::optional<Note> unpitched = insertOver(silent, silent + 0.7);
    keepShot(x, window, run, QStringLiteral("insert-silence.png"));
    ASSERT_TRUE(unpitched.has_value()) << "a note was added in the silence";
    EXPECT_GT(unpitched->begin, 8.0);
    EXPECT_DOUBLE_EQ(unpitched->f, 220.0) << "the default pitch";
}

} // namespace ProgramSliderInsertTest_detail
