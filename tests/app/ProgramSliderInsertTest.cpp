// Insert Note Slider at Selection on a recorded take: the shared C major scale is sung into the
// program's microphone (its own sound server) and recorded; on the spectrogram the test
// display's pointer selects the middle of one sung note (a stretch of the pitch line between two
// of the scale's noise gaps) and Notes > Insert Note Slider at Selection adds a timeline note over
// the selection at the median pitch of the take there (within 20 cents of the test's own pitch
// track, one of the scale's notes). A selection in the silence after the scale, where there is no
// pitch, gives the note the default 220 Hz.
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramSliderRecord.h"
#include "ProgramState.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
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

/// Column runs of the spectrogram where the pitch line (a few pixels of its own colour in a
/// column) stays on one row: the sung notes, left to right.
std::vector<std::pair<int, int>> pitchRuns(const QImage& image)
{
    const QImage shot = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::pair<int, int>> runs;
    int lastRow = -100;
    for (int x = shot.width() * 15 / 100; x < shot.width() * 67 / 100; ++x) {
        std::vector<int> rows;
        for (int y = 60; y < shot.height() * 72 / 100; ++y) {
            const QRgb c = shot.pixel(x, y);
            if (std::abs(qRed(c) - 0x47) + std::abs(qGreen(c) - 0xB6) + std::abs(qBlue(c) - 0xF0) <= 30)
                rows.push_back(y);
        }
        if (rows.empty() || rows.size() > 8) {
            lastRow = -100;
            continue;
        }
        const int row = rows[rows.size() / 2];
        if (runs.empty() || std::abs(row - lastRow) > 2 || runs.back().second < x - 3)
            runs.push_back({x, x});
        runs.back().second = x;
        lastRow = row;
    }
    // Runs too short for a note are where the line steps from one note to the next.
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& r) { return r.second - r.first < 15; }),
               runs.end());
    return runs;
}

double cents(double a, double b)
{
    return 1200.0 * std::log2(a / b);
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
    const qint64 empty = take.cacheBytes();
    ASSERT_TRUE(take.pressUntil(QStringLiteral("r"), QStringLiteral("Start recording"))) << run.diagnostics();
    // "Start recording" is logged before the device delivers: the scale is sung once the take
    // grows on disk.
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return take.cacheBytes() > empty + 32768; }, 20000)) << run.diagnostics();
    ASSERT_TRUE(take.reaches(0.0)) << state.report();
    const double scaleFrom = state.last().documents.front().facts.number(QStringLiteral("duration"));
    ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("upload-sample"), signalFolder + QStringLiteral("/scale.wav"),
                                    QStringLiteral("scale")}) &&
                ProgramTake::pactl({QStringLiteral("play-sample"), QStringLiteral("scale"), sound.feed}));
    // The scale's 8.3 s and two seconds of silence in the take.
    ASSERT_TRUE(take.reaches(scaleFrom + 10.5)) << state.report();
    ASSERT_TRUE(take.pressUntil(QStringLiteral("shift+space"), QStringLiteral("Stopping recording"))) << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Executing command: AudioFileRecordCommand"), 30000)) << run.diagnostics();
    const std::optional<ProgramEndToEndSound::Samples> recorded = take.take();
    ASSERT_TRUE(recorded.has_value()) << "no recording file in the program's cache folder";
    const std::vector<PitchPoint> track = pitchTrack(recorded->values, recorded->rate, 110.0, 600.0);

    // The sung notes on the spectrogram, once the stopped take is analysed and drawn.
    std::vector<std::pair<int, int>> runs;
    ProgramRun::waitUntil([&] {
        if (!state.settle(10000))
            return false;
        runs = pitchRuns(x.grab(window));
        return runs.size() >= 10;
    }, 30000);
    keepShot(x, window, run, QStringLiteral("insert-take.png"));
    ASSERT_GE(runs.size(), 10u) << "the scale's notes drawn apart by its gaps";
    const std::optional<QRect> rect = x.rectOf(window);
    ASSERT_TRUE(rect.has_value());
    const QPoint origin = rect->topLeft();
    const int row = rect->height() * 55 / 100;

    X11Keys keys;
    ASSERT_TRUE(menuEntry(x, run, keys, window, "alt+n", {QStringLiteral("i")})); // Pin Note Sliders to Screen (off)
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.findPopup([&](long pid) { return run.ownsPid(pid); }); }, 10000))
        << "the menu closed";
    auto insertOver = [&](int from, int to) {
        const std::string before =
            ProgramSliderRecord::waitForRecord(run, [](const std::string& r) { return !r.empty(); }, 20000);
        const std::vector<Note> old = notesOf(before);
        const std::optional<std::pair<double, double>> selectedBefore =
            state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 10000)
                ? state.last().documents.front().facts.span(QStringLiteral("selection"))
                : std::nullopt;
        EXPECT_TRUE(XdoTool::drag(origin + QPoint(from, row), origin + QPoint(to, row)));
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
        const qsizetype inserts = run.log().count(QStringLiteral("InsertSliderAtSelectionCommand"));
        EXPECT_TRUE(menuEntry(x, run, keys, window, "alt+n", {QStringLiteral("n")})); // Insert Note Slider at Selection
        EXPECT_TRUE(ProgramRun::waitUntil(
            [&] { return run.log().count(QStringLiteral("InsertSliderAtSelectionCommand")) > inserts; }, 10000))
            << run.diagnostics();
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
    const std::pair<int, int> note = runs[runs.size() / 2];
    const int quarter = (note.second - note.first) / 4;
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
    const int silent = runs.back().second + 40;
    const std::optional<Note> unpitched = insertOver(silent, silent + 40);
    keepShot(x, window, run, QStringLiteral("insert-silence.png"));
    ASSERT_TRUE(unpitched.has_value()) << "a note was added in the silence";
    EXPECT_GT(unpitched->begin, 8.0);
    EXPECT_DOUBLE_EQ(unpitched->f, 220.0) << "the default pitch";
}

} // namespace ProgramSliderInsertTest_detail
