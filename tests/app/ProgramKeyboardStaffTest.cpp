// The piano keyboard and the staff view (the voice-range chart) beside the spectrogram in the real program on the test
// display, driven by the real pointer (xdotool) and read back from what the window shows and what the program's speaker
// plays (a sound server of the test's own, its speaker's monitor recorded).
//
// The built-in layout puts, from the window's left edge, the staff view, the keyboard and the frequency scale beside
// the spectrogram; the keyboard's keys lie at the rows of the spectrogram's logarithmic frequency axis, so a key's row
// names the note it plays.
//
// Screenshots (keys-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set, written there.
#include "AlignmentPixels.h"
#include "PrivateSoundDevices.h"
#include "ProgramEndToEndSound.h"
#include "ProgramKeyboardPanes.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "StatusBarTexts.h"
#include "TakeKeys.h"
#include "VowelWav.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/ToneFrequency.h"
#include "engine/JackMidiTestSupport.h"

#include "Engine/audio/RtMidiClients.h"
#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SchemaTables.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <RtMidi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <vector>

namespace ProgramKeyboardStaffTest_detail {

using namespace ProgramWalk;
using namespace ProgramKeyboardPanes;

/// The share of pixels of `area` that differ clearly between two shots.
double changedShare(const QImage& a, const QImage& b, const QRect& area)
{
    const QRect r = area.intersected(a.rect()).intersected(b.rect());
    if (r.isEmpty())
        return 0.0;
    qint64 changed = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            changed +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 48;
        }
    return double(changed) / double(r.width() * r.height());
}

/// A document without a voice (three seconds of digital silence) in the run's Documents folder; its path. "Highlight
/// Current Note" lights the key and the staff's head of the voice at the cursor, which would stand beside the keys these
/// tests play and read back (a voice there is the subject of a test of its own).
QString voicelessDocument(const ProgramRun& run)
{
    const QString wav = documentsFolder(run) + QStringLiteral("/silence.wav");
    writeVowelWav(wav, 220.0, {}, 0.0, 3.0);
    return wav;
}

/// The title of the program's window once `document` is open in it.
auto titled(const QString& document)
{
    return [name = QFileInfo(document).fileName()](const QString& t) { return t.startsWith(name); };
}

/// Until the program shows `document` opened, analysed and drawn (its state read on the private bus
/// of ProgramRun::state(), asked for before the start).
bool openedAndDrawn(ProgramRun& run, const QString& document)
{
    return run.state().settle(90000, QFileInfo(document).fileName());
}

/// The notes a pane of the first document shown names under `key` ("lit keys" of the keyboard,
/// "notes" of the staff), as the program writes them: MIDI numbers joined by spaces, or "none";
/// empty without such a pane.
QString notesOf(const ProgramState::Snapshot& s, const QString& pane, const QString& key)
{
    if (s.documents.empty())
        return QString();
    const ProgramState::Pane* found = s.documents.front().pane(pane);
    return found != nullptr ? found->facts.text(key) : QString();
}

const QString keyboardPane = QStringLiteral("Keyboard");
const QString staffPane = QStringLiteral("Staff");
const QString litKeys = QStringLiteral("lit keys");
const QString selectedKeys = QStringLiteral("selected keys");
const QString staffNotes = QStringLiteral("notes");
const QString rangeNames = QStringLiteral("ranges");

/// The keyboard and the staff view of the first document shown, as the program last laid them out
/// (their rectangles on the screen and the frequency axes they drew with).
struct ShownPanes
{
    ProgramState::Pane keyboard;
    ProgramState::Pane staff;

    /// The front of the white key of `note` (or the middle of a black key's row) on the screen.
    QPoint keyFront(int note) const
    {
        const AlignmentPixels::FrequencyAxis axis = AlignmentPixels::FrequencyAxis::of(keyboard, QPoint());
        return QPoint(keyboard.rect.right() - 4, int(std::lround(axis.rowOf(noteFrequency(note)))));
    }
};

/// The panes of the last snapshot of `state`; nothing without both or without a vertical frequency axis on each.
std::optional<ShownPanes> shownPanes(const ProgramState& state)
{
    if (state.last().documents.empty())
        return std::nullopt;
    const ProgramState::Document& shown = state.last().documents.front();
    const ProgramState::Pane* keyboard = shown.pane(keyboardPane);
    const ProgramState::Pane* staff = shown.pane(staffPane);
    if (keyboard == nullptr || staff == nullptr || !AlignmentPixels::FrequencyAxis::of(*keyboard, QPoint()).found ||
        !AlignmentPixels::FrequencyAxis::of(*staff, QPoint()).found)
        return std::nullopt;
    return ShownPanes{*keyboard, *staff};
}

/// What the keyboard lit and the staff drew as the program's state last gave them.
struct KeysShown
{
    QString lit;
    QString heads;
    /// A reader of snapshots that keeps both and holds when each names `keys` ("57", "none").
    auto showing(const QString& keys)
    {
        return [this, keys](const ProgramState::Snapshot& s) {
            lit = notesOf(s, keyboardPane, litKeys);
            heads = notesOf(s, staffPane, staffNotes);
            return lit == keys && heads == keys;
        };
    }
    std::string text() const { return "keys " + lit.toStdString() + ", heads " + heads.toStdString(); }
};

/// The pointer to `at` and the left button pressed there (and held).
QStringList press(QPoint at)
{
    return XdoTool::moveTo(at, "0.3") + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
}

/// The 100 ms frames the ear recorded so far.
std::size_t framesRecorded(const Ear& ear)
{
    return ear.heard().size() / std::size_t(rate / 10);
}

/// The strongest frequency of each 100 ms frame the ear heard from frame `from` on (0 for a quiet one).
std::vector<double> heardFrames(const Ear& ear, std::size_t from = 0)
{
    std::vector<float> samples = ear.heard();
    samples.erase(samples.begin(), samples.begin() + long(std::min(samples.size(), from * std::size_t(rate / 10))));
    std::vector<double> levels;
    return frameFrequencies(samples, &levels);
}

/// The frames of `heard` within `tolerance` cents of `f`.
std::size_t framesNear(const std::vector<double>& heard, double f, double tolerance = 30.0)
{
    return std::size_t(std::count_if(heard.begin(), heard.end(), [&](double frequency) {
        return frequency > 0.0 && std::abs(cents(frequency, f)) < tolerance;
    }));
}

TEST(ProgramKeyboardStaff, KeysPlayTheirNotesLightAndShowTheirHeadsOnTheStaff)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";

    ProgramRun run(QStringLiteral("keys"));
    ProgramState& state = run.state();
    const QString document = voicelessDocument(run);
    run.start({document}, true);
    const std::optional<xcb_window_t> window = waitForTitle(x, run, titled(document), 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    state.onFailure = [&](const QString& reason) {
        keepShot(x, *window, run, QStringLiteral("keys-") + reason + QStringLiteral(".png"));
    };
    ASSERT_TRUE(openedAndDrawn(run, document)) << "the window settles: " << state.report();
    const std::optional<QRect> placed = x.rectOf(*window);
    ASSERT_TRUE(placed.has_value());
    const QPoint away = placed->topLeft() + QPoint(placed->width() - 10, placed->height() - 10);
    XdoTool::park(away);
    const std::optional<ShownPanes> panes = shownPanes(state);
    keepShot(x, *window, run, QStringLiteral("keys-rest.png"));
    ASSERT_TRUE(panes.has_value()) << state.report();
    EXPECT_EQ(notesOf(state.last(), keyboardPane, litKeys), QStringLiteral("none")) << "no key lit at rest";

    // The white keys' fronts (the keyboard's right edge) at A3 (220 Hz) and E4 (330 Hz, higher).
    const QPoint a3 = panes->keyFront(57);
    const QPoint e4 = panes->keyFront(64);
    KeysShown drawn;

    Ear ear(sound.speaker + QStringLiteral(".monitor"), run.root() + QStringLiteral("/heard.raw"));
    ASSERT_TRUE(ear.started());
    // A press on A3 held: the key lights and its note head stands on the staff; the release puts both back. The
    // synthesizer loads its sound font with the first note (on a loaded machine that takes seconds and the note is
    // lost), so the key is held until the speaker played A3, and pressed again when it did not.
    bool held = false;
    const bool heardA3 = ProgramRun::waitUntil(
        [&] {
            const std::size_t from = framesRecorded(ear);
            if (!XdoTool::run(press(a3)))
                return false;
            held = state.waitFor(drawn.showing(QStringLiteral("57")), 10000, QStringLiteral("a3-held"));
            const bool sounded =
                ProgramRun::waitUntil([&] { return framesNear(heardFrames(ear, from), 220.0) >= 3; }, 5000);
            keepShot(x, *window, run, QStringLiteral("keys-a3-held.png"));
            XdoTool::run(release);
            XdoTool::park(away);
            return held && sounded;
        },
        90000);
    EXPECT_TRUE(heardA3) << run.diagnostics();
    EXPECT_TRUE(held) << "the pressed key lights, the other keys stay, its head on the staff: " << drawn.text();
    EXPECT_TRUE(state.waitFor(drawn.showing(QStringLiteral("none")), 10000, QStringLiteral("a3-released")))
        << "the key goes dark after the release and the note head goes: " << drawn.text();

    // A drag from A3 up to E4: the pressed note follows the pointer, one at a time. A3 is held until it sounds, E4
    // too, so that the speaker plays both.
    const std::size_t dragFrom = framesRecorded(ear);
    std::size_t from = dragFrom;
    ASSERT_TRUE(XdoTool::run(press(a3)));
    EXPECT_TRUE(state.waitFor(drawn.showing(QStringLiteral("57")), 10000, QStringLiteral("a3-dragged-from")));
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return framesNear(heardFrames(ear, from), 220.0) >= 3; }, 5000))
        << "A3 sounds";
    from = framesRecorded(ear);
    ASSERT_TRUE(XdoTool::run(XdoTool::moveTo((a3 + e4) / 2, "0.05") + XdoTool::moveTo(e4, "0.05")));
    const bool dragged = state.waitFor(drawn.showing(QStringLiteral("64")), 10000, QStringLiteral("e4-dragged"));
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return framesNear(heardFrames(ear, from), noteFrequency(64)) >= 3; }, 5000))
        << "E4 sounds";
    keepShot(x, *window, run, QStringLiteral("keys-e4-dragged.png"));
    ASSERT_TRUE(XdoTool::run(release));
    const std::size_t releasedAt = framesRecorded(ear);
    XdoTool::park(away);
    EXPECT_TRUE(dragged) << "E4 lights, A3 went dark, E4's head on the staff: " << drawn.text();
    EXPECT_TRUE(state.waitFor(drawn.showing(QStringLiteral("none")), 10000, QStringLiteral("e4-released")));

    // A Ctrl-click on G4 selects the note: the key is marked and stays marked after the release, and a second
    // Ctrl-click takes the note out of the selection again.
    const QPoint g4 = panes->keyFront(67);
    auto ctrlClick = [&](QPoint at) {
        return XdoTool::run(XdoTool::moveTo(at, "0.3") +
                            QStringList{QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("sleep"),
                                        QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1"),
                                        QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("keyup"),
                                        QStringLiteral("ctrl"), QStringLiteral("sleep"), QStringLiteral("0.3")}) &&
               XdoTool::park(away);
    };
    QString marked;
    auto selected = [&](const QString& keys) {
        return [&, keys](const ProgramState::Snapshot& s) { return (marked = notesOf(s, keyboardPane, selectedKeys)) == keys; };
    };
    ASSERT_TRUE(ctrlClick(g4));
    EXPECT_TRUE(state.waitFor(selected(QStringLiteral("67")), 10000, QStringLiteral("g4-selected")))
        << "G4 is marked as selected, E4 is not: " << marked.toStdString();
    keepShot(x, *window, run, QStringLiteral("keys-g4-selected.png"));
    ASSERT_TRUE(ctrlClick(g4));
    EXPECT_TRUE(state.waitFor(selected(QStringLiteral("none")), 10000, QStringLiteral("g4-unselected")))
        << "a second Ctrl-click takes it out: " << marked.toStdString();
    // Two seconds recorded after the release: an unreleased note would ring on through them.
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return framesRecorded(ear) >= releasedAt + 20; }, 30000));
    ear.stop();

    // Hovering the staff view brings the profile combo and the transparency slider, each in a window of its own at the
    // pane's top-left corner (no window manager places them: their place on the screen is the program's); they stay
    // while the pointer rests on the pane and go after it left.
    struct Floating
    {
        xcb_window_t id;
        QRect rect;
    };
    auto floating = [&] {
        std::vector<Floating> shown;
        for (xcb_window_t w : x.topLevels())
            if (w != *window && x.viewable(w) && run.ownsPid(x.pidOf(w)))
                if (const std::optional<QRect> r = x.rectOf(w); r && r->width() > 1 && r->height() > 1)
                    shown.push_back({w, *r});
        std::sort(shown.begin(), shown.end(),
                  [](const Floating& a, const Floating& b) { return a.rect.top() < b.rect.top(); });
        return shown;
    };
    const QRect staffOnScreen = panes->staff.rect;
    auto hover = [&] {
        return XdoTool::run(XdoTool::moveTo(staffOnScreen.center() + QPoint(-6, 40), "0.1") +
                            XdoTool::moveTo(staffOnScreen.center() + QPoint(0, 40), "0.5"));
    };
    std::vector<Floating> controls;
    // The pointer brought over the pane until the controls show (a move a loaded machine took
    // before the pane was under the pointer is made again).
    const auto hoverUntilShown = [&] {
        for (int attempt = 0; attempt < 3; ++attempt) {
            x.grab(*window); // raised above other tests' windows
            if (hover() && ProgramRun::waitUntil([&] { return (controls = floating()).size() >= 2; }, 10000))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(hoverUntilShown()) << controls.size() << " windows besides the main window";
    for (const Floating& c : controls) {
        EXPECT_NEAR(c.rect.left(), staffOnScreen.left(), 8) << "at the pane's left edge";
        EXPECT_GE(c.rect.top(), staffOnScreen.top() - 4) << "from the pane's top down";
        EXPECT_LT(c.rect.bottom(), staffOnScreen.top() + staffOnScreen.height() / 3);
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        keepShot(x, controls[i].id, run, QStringLiteral("keys-profile-control-%1.png").arg(i));
    // Watched for three seconds while the pointer rests (the controls' hide timer runs out sooner once it left).
    EXPECT_FALSE(ProgramRun::waitUntil([&] { return floating().size() < 2; }, 3000))
        << "they stay while the pointer rests on the pane";
    XdoTool::park(away);
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return floating().empty(); }, 15000)) << "they go after the pointer left";

    // Another profile chosen in the combo (Up: the entry above the built-in "Standard") repaints the chart with that
    // profile's ranges; the keyboard stays as it was.
    ASSERT_TRUE(state.settle(30000)) << state.report();
    const std::optional<ShownPanes> before = shownPanes(state);
    ASSERT_TRUE(before.has_value()) << state.report();
    const QString standardRanges = before->staff.facts.text(rangeNames);
    ASSERT_FALSE(standardRanges.isEmpty()) << "the built-in profile's ranges are drawn: " << state.report();
    ASSERT_TRUE(hoverUntilShown());
    ASSERT_TRUE(XdoTool::click(controls.front().rect.center()));
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return x.findPopup([&](long pid) { return run.ownsPid(pid); }).has_value(); }, 10000))
        << "the combo's list opens";
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Up"), QStringLiteral("Return")}));
    XdoTool::park(away);
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return floating().empty(); }, 15000));
    QString chosenRanges;
    EXPECT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            if (s.documents.empty() || s.documents.front().pane(staffPane) == nullptr)
                return false;
            chosenRanges = s.documents.front().pane(staffPane)->facts.text(rangeNames);
            return !chosenRanges.isEmpty() && chosenRanges != standardRanges;
        },
        15000, QStringLiteral("profile-chosen")))
        << "the chart shows the other profile's ranges: " << chosenRanges.toStdString() << " after "
        << standardRanges.toStdString();
    keepShot(x, *window, run, QStringLiteral("keys-profile-chosen.png"));
    const std::optional<ShownPanes> chosen = shownPanes(state);
    ASSERT_TRUE(chosen.has_value()) << state.report();
    EXPECT_EQ(chosen->keyboard.rect, before->keyboard.rect) << "the keyboard stays";
    EXPECT_EQ(chosen->keyboard.facts.text(QStringLiteral("frequency low")),
              before->keyboard.facts.text(QStringLiteral("frequency low")));
    EXPECT_EQ(chosen->keyboard.facts.text(QStringLiteral("frequency high")),
              before->keyboard.facts.text(QStringLiteral("frequency high")));
    EXPECT_EQ(chosen->keyboard.facts.text(litKeys), QStringLiteral("none"));

    // What the speaker played from the drag's press on: A3 (220 Hz) first, the white keys the pointer crossed one at
    // a time upwards, E4 (329.6 Hz) last, and silence after the release (an unreleased piano note would ring on for a
    // second and a half). Each 100 ms frame counts as the nearest note; the first frame that sounds, the hammer's
    // attack, does not. A held piano note fades: on a loaded machine A3 can fade out before the pointer moves on
    // (heard as its octave, then silence), so quiet frames and a fading note's octave are no notes of their own.
    const std::vector<double> heard = heardFrames(ear);
    std::size_t end = heard.size();
    while (end > 0 && heard[end - 1] <= 0.0)
        --end;
    std::size_t begin = std::min(dragFrom, end);
    while (begin < end && heard[begin] <= 0.0)
        ++begin;
    ASSERT_GT(end - begin, 3u) << "the drag sounds\n" << heardText(heard) << "\n" << run.diagnostics();
    std::vector<int> notes;
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (heard[i] <= 0.0)
            continue;
        const int note = 69 + int(std::lround(12.0 * std::log2(heard[i] / 440.0)));
        if (!notes.empty() && note == notes.back() + 12)
            continue;
        EXPECT_LT(std::abs(cents(heard[i], noteFrequency(note))), 30.0) << "in tune: " << heard[i] << " Hz";
        if (notes.empty() || notes.back() != note)
            notes.push_back(note);
    }
    std::string sequence;
    for (int note : notes)
        sequence += " " + std::to_string(note);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), 57) << "A3 first:" << sequence << "\n" << heardText(heard);
    EXPECT_EQ(notes.back(), 64) << "E4 last:" << sequence << "\n" << heardText(heard);
    for (std::size_t i = 1; i < notes.size(); ++i) {
        EXPECT_GT(notes[i], notes[i - 1]) << "one note after the other, upwards:" << sequence << "\n" << heardText(heard);
        const int step = notes[i] % 12;
        EXPECT_TRUE(step == 0 || step == 2 || step == 4 || step == 5 || step == 7 || step == 9 || step == 11)
            << "white keys only:" << sequence;
    }
    EXPECT_GE(heard.size() - end, 15u) << "silence after the release, through the Ctrl-clicks\n" << heardText(heard);
}

/// Writes the user settings the program reads at its start: a voice-range profile of the user's with
/// ranges of every colour rule (custom colour, gradient, hidden) and explicit bounds, `current` the
/// chosen one, and `more` (further settings elements). With `inTracks` the ranges lie in three tracks
/// (rows of the horizontal layout): Red and Green in the first, Fade in the second, Hidden in the third.
bool seedProfiles(const ProgramRun& run, const QString& current, const QString& more = {}, bool inTracks = false)
{
    const QString profile = QStringLiteral(
        "<AmbitusData name=\"%1\" category=\"Walk\" description=\"\" rangeBorder=\"3\" readOnly=\"false\" "
        "isDefault=\"false\" isVisible=\"true\" displayVoiceRanges=\"true\" displayNoteLines=\"true\" "
        "showCentDistOnLabels=\"true\" displayMode=\"%2\" centRadius=\"50.0\" repeatAllOctaves=\"false\" "
        "numTracks=\"%4\">%3</AmbitusData>");
    const QString range = QStringLiteral(
        "<Range name=\"%1\" center=\"%2\" period=\"0.0\" octave=\"0\" customColor=\"%3\" endColor=\"%4\" "
        "outerStart=\"%5\" innerStart=\"%6\" innerEnd=\"%7\" outerEnd=\"%8\" color=\"%9\" track=\"%10\"/>");
    auto track = [&](int inTrack) { return QString::number(inTracks ? inTrack : -1); };
    // Colours are packed with red in the low byte.
    const QString kinds = range.arg(QStringLiteral("Red"), QStringLiteral("300.0"), QStringLiteral("255"),
                                    QStringLiteral("0"), QStringLiteral("200.0"), QStringLiteral("250.0"),
                                    QStringLiteral("350.0"), QStringLiteral("400.0"), QStringLiteral("2")).arg(track(0)) +
                          range.arg(QStringLiteral("Fade"), QStringLiteral("0.0"), QStringLiteral("255"),
                                    QStringLiteral("16711680"), QStringLiteral("150.0"), QStringLiteral("150.0"),
                                    QStringLiteral("600.0"), QStringLiteral("600.0"), QStringLiteral("3")).arg(track(1)) +
                          range.arg(QStringLiteral("Hidden"), QStringLiteral("0.0"), QStringLiteral("255"),
                                    QStringLiteral("0"), QStringLiteral("200.0"), QStringLiteral("250.0"),
                                    QStringLiteral("350.0"), QStringLiteral("400.0"), QStringLiteral("4")).arg(track(2)) +
                          range.arg(QStringLiteral("Green"), QStringLiteral("500.0"), QStringLiteral("65280"),
                                    QStringLiteral("0"), QStringLiteral("440.0"), QStringLiteral("470.0"),
                                    QStringLiteral("560.0"), QStringLiteral("600.0"), QStringLiteral("2")).arg(track(0));
    const QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin><AmbitusDataTable current=\"%1\">%2"
                       "</AmbitusDataTable>%3</Harvelin>\n")
            .arg(current,
                 profile.arg(QStringLiteral("Walk Kinds"), QStringLiteral("0"), kinds,
                             inTracks ? QStringLiteral("3") : QStringLiteral("-1")),
                 more);
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    return QDir().mkpath(run.dataFolder()) && file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
}

/// Pixels of `area` whose colour leans to red, green or blue by more than 40 over both others.
int leaning(const QImage& shot, const QRect& area, int channel)
{
    int count = 0;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
            count += v[channel] > v[(channel + 1) % 3] + 40 && v[channel] > v[(channel + 2) % 3] + 40;
        }
    return count;
}

/// The staff view's columns of `count` ranges side by side (each a `count`th of the pane's width) in a shot of the
/// window whose top left is at `origin` on the screen, their rows from the frequency axis the staff drew with.
struct StaffColumns
{
    QRect staff; ///< in the shot
    AlignmentPixels::FrequencyAxis axis;
    QPoint origin;
    int width = 0;

    StaffColumns(const ShownPanes& panes, QPoint windowOrigin, int count)
        : staff(panes.staff.rect.translated(-windowOrigin)),
          axis(AlignmentPixels::FrequencyAxis::of(panes.staff, windowOrigin)),
          origin(windowOrigin),
          width(panes.staff.rect.width() / count)
    {
    }
    int rowOf(double f) const { return int(std::lround(axis.rowOf(f))); }
    /// Column `i` between `low` and `high`, two pixels in from its sides.
    QRect column(int i, double low, double high) const
    {
        return QRect(QPoint(staff.left() + width * i + 2, rowOf(high)),
                     QPoint(staff.left() + width * i + width - 3, rowOf(low)));
    }
    /// The middle of column `i` at `f`, on the screen.
    QPoint onScreen(int i, double f) const { return origin + QPoint(staff.left() + width * i + width / 2, rowOf(f)); }
    std::string where() const
    {
        return "staff " + std::to_string(staff.x()) + "," + std::to_string(staff.y()) + " " +
               std::to_string(staff.width()) + "x" + std::to_string(staff.height()) + ", rows of 200, 400, 440, 600 Hz: " +
               std::to_string(rowOf(200.0)) + ", " + std::to_string(rowOf(400.0)) + ", " + std::to_string(rowOf(440.0)) +
               ", " + std::to_string(rowOf(600.0));
    }
};

/// The program on the test display with the seeded settings, its window settled.
struct Started
{
    xcb_window_t window = 0;
    QPoint origin;
    QPoint away;
};

std::optional<Started> startSeeded(X11Windows& x, ProgramRun& run, const QString& document)
{
    run.state();
    run.start({document}, true);
    const std::optional<xcb_window_t> window = ProgramWalk::waitForTitle(x, run, titled(document), 90000);
    if (!window || !openedAndDrawn(run, document))
        return std::nullopt;
    const std::optional<QRect> placed = x.rectOf(*window);
    if (!placed)
        return std::nullopt;
    Started started{*window, placed->topLeft(),
                    placed->topLeft() + QPoint(placed->width() - 10, placed->height() - 10)};
    XdoTool::park(started.away);
    return started;
}

// The user's own voice-range profile as the staff view draws it, against the rows of the frequency axis: each range
// with a colour of its own in that colour between its outer bounds (in the vertical layout the gradient and hidden
// rules draw the voice colour); pressing a range plays its centre (on the piano, so the nearest key), a drag to
// another range changes the tone, the release silences it; the status bar reads out the range under the pointer. A
// second start in the light scheme draws the chart on the scheme's light staff background with the ranges at the same
// rows.
TEST(ProgramKeyboardStaff, UserProfilesStandAtTheirFrequenciesAndPlayTheirRanges)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";

    ProgramRun run(QStringLiteral("ranges"));
    ASSERT_TRUE(seedProfiles(run, QStringLiteral("Walk Kinds")));
    const QString document = voicelessDocument(run);
    const std::optional<Started> program = startSeeded(x, run, document);
    ASSERT_TRUE(program.has_value()) << run.diagnostics();
    ProgramState& state = run.state();
    ASSERT_TRUE(state.settle(60000)) << state.report();
    const std::optional<ShownPanes> panes = shownPanes(state);
    const QImage shot = keepShot(x, program->window, run, QStringLiteral("ranges-kinds-dark.png"));
    ASSERT_TRUE(panes.has_value()) << state.report();
    const StaffColumns columns(*panes, program->origin, 4);
    const int red = 0;
    const int green = 1;
    auto standsAtItsBounds = [&](const StaffColumns& chart, const QImage& image, int index, double low, double high,
                                 int channel) {
        // The inner part solid, the outer parts fading into the background, nothing beyond.
        const QRect inner = chart.column(index, low * 1.08, high / 1.08);
        EXPECT_GT(leaning(image, inner, channel), inner.width() * inner.height() * 3 / 4) << chart.where();
        EXPECT_LT(leaning(image, chart.column(index, high * 1.05, 4000.0), channel) +
                      leaning(image, chart.column(index, 66.0, low / 1.05), channel),
                  20)
            << "nothing beyond the outer bounds; " << chart.where();
    };
    {
        SCOPED_TRACE("Red between 200 and 400 Hz, dark scheme");
        standsAtItsBounds(columns, shot, 0, 200.0, 400.0, red);
    }
    {
        SCOPED_TRACE("Green between 440 and 600 Hz, dark scheme");
        standsAtItsBounds(columns, shot, 3, 440.0, 600.0, green);
    }

    // Press Red at 300 Hz: its centre sounds (the nearest piano key, D4) and the status bar reads it out; drag to
    // Green: its centre, 500 Hz (B4), follows; the release silences it. The synthesizer may lose the first notes
    // while it loads its sound font, so each range is held until the speaker played it, and the drag is made again
    // when it did not.
    Ear ear(sound.speaker + QStringLiteral(".monitor"), run.root() + QStringLiteral("/heard.raw"));
    ASSERT_TRUE(ear.started());
    const QPoint onRed = columns.onScreen(0, 300.0);
    const QPoint onGreen = columns.onScreen(3, 500.0);
    AccessibleTexts& a11y = run.accessible();
    const QString title = QFileInfo(document).fileName();
    QStringList readout;
    auto readsOut = [&](const QString& range) {
        return ProgramRun::waitUntil([&] { return (readout = statusBarTexts(a11y, title)).contains(range); }, 5000);
    };
    bool redReadOut = false;
    std::size_t releasedAt = 0;
    const bool heardBoth = ProgramRun::waitUntil(
        [&] {
            std::size_t from = framesRecorded(ear);
            if (!XdoTool::run(press(onRed)))
                return false;
            redReadOut = readsOut(QStringLiteral("Red"));
            const bool low =
                ProgramRun::waitUntil([&] { return framesNear(heardFrames(ear, from), 300.0, 50.0) >= 2; }, 5000);
            keepShot(x, program->window, run, QStringLiteral("ranges-red-pressed.png"));
            from = framesRecorded(ear);
            XdoTool::run(XdoTool::moveTo(onRed + QPoint(columns.width, 0), "0.05") +
                         XdoTool::moveTo(onRed + QPoint(2 * columns.width, 0), "0.05") + XdoTool::moveTo(onGreen));
            const bool high =
                ProgramRun::waitUntil([&] { return framesNear(heardFrames(ear, from), 500.0, 50.0) >= 2; }, 5000);
            keepShot(x, program->window, run, QStringLiteral("ranges-green-dragged.png"));
            XdoTool::run(release);
            releasedAt = framesRecorded(ear);
            XdoTool::park(program->away);
            return low && high;
        },
        90000);
    EXPECT_TRUE(heardBoth) << "300 Hz, then 500 Hz\n" << heardText(heardFrames(ear)) << "\n" << run.diagnostics();
    EXPECT_TRUE(redReadOut) << "the status bar reads out the pressed range: " << readout.join(" | ").toStdString();
    // The readout follows the pointer while no button is held: over Green it names Green.
    ASSERT_TRUE(XdoTool::run(XdoTool::moveTo(onGreen - QPoint(0, 3), "0.1") + XdoTool::moveTo(onGreen)));
    EXPECT_TRUE(readsOut(QStringLiteral("Green")))
        << "the status bar reads out the range under the pointer: " << readout.join(" | ").toStdString();
    keepShot(x, program->window, run, QStringLiteral("ranges-green-hovered.png"));
    XdoTool::park(program->away);
    // Two seconds recorded after the release: an unreleased note would ring on through them.
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return framesRecorded(ear) >= releasedAt + 20; }, 30000));
    ear.stop();
    const std::vector<double> heard = heardFrames(ear);
    std::size_t end = heard.size();
    while (end > 0 && heard[end - 1] <= 0.0)
        --end;
    EXPECT_GE(heard.size() - end, 15u) << "silence after the release\n" << heardText(heard);
    x.requestClose(program->window);

    // A second start in the light scheme: the chart on the scheme's light staff background, the ranges
    // at the same rows.
    ProgramRun light(QStringLiteral("ranges-light"));
    ASSERT_TRUE(seedProfiles(light, QStringLiteral("Walk Kinds"), QStringLiteral("<Options iconTheme=\"1\"/>")));
    const std::optional<Started> second = startSeeded(x, light, voicelessDocument(light));
    ASSERT_TRUE(second.has_value()) << light.diagnostics();
    ASSERT_TRUE(light.state().settle(60000)) << light.state().report();
    const std::optional<ShownPanes> lightPanes = shownPanes(light.state());
    const QImage lit = keepShot(x, second->window, light, QStringLiteral("ranges-kinds-light.png"));
    ASSERT_TRUE(lightPanes.has_value()) << light.state().report();
    const StaffColumns lightColumns(*lightPanes, second->origin, 4);
    const QRect background = lightColumns.column(0, 66.0, 180.0);
    int lightPixels = 0;
    for (int y = background.top(); y <= background.bottom(); ++y)
        for (int xx = background.left(); xx <= background.right(); ++xx)
            lightPixels += lightness(lit.pixel(xx, y)) > 200;
    EXPECT_GT(lightPixels, background.width() * background.height() / 2)
        << "the staff's light background; " << lightColumns.where();
    {
        SCOPED_TRACE("Red between 200 and 400 Hz, light scheme");
        standsAtItsBounds(lightColumns, lit, 0, 200.0, 400.0, red);
    }
    {
        SCOPED_TRACE("Green between 440 and 600 Hz, light scheme");
        standsAtItsBounds(lightColumns, lit, 3, 440.0, 600.0, green);
    }
}

/// A horizontal frequency axis as a pane last drew with it (its facts), low frequencies on the left, over the columns
/// of a shot of the window whose top left is at `origin` on the screen.
struct AxisAcross
{
    int left = 0;
    int width = 0;
    double low = 0.0;
    double high = 0.0;
    bool logarithmic = true;
    bool found = false;
    AxisAcross(const ProgramState::Pane& pane, QPoint origin)
        : left(pane.rect.left() - origin.x()),
          width(pane.rect.width()),
          low(pane.facts.number(QStringLiteral("frequency low"))),
          high(pane.facts.number(QStringLiteral("frequency high"))),
          logarithmic(pane.facts.text(QStringLiteral("frequency scale")) == QStringLiteral("logarithmic"))
    {
        found = pane.facts.text(QStringLiteral("frequency axis")) == QStringLiteral("horizontal") && low > 0.0 &&
                high > low;
    }
    int columnOf(double f) const
    {
        const double fraction = logarithmic ? std::log(f / low) / std::log(high / low) : (f - low) / (high - low);
        return left + int(std::lround(fraction * width));
    }
};

/// The first run of rows of `area` (from its top) in which most pixels lean to `channel`, broken only by the staff's
/// one-pixel lines drawn over it: its first and last row.
std::optional<std::pair<int, int>> leaningRows(const QImage& shot, const QRect& area, int channel)
{
    std::optional<std::pair<int, int>> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool leans = leaning(shot, QRect(area.left(), y, area.width(), 1), channel) * 2 > area.width();
        if (leans && !rows)
            rows = std::pair{y, y};
        else if (leans)
            rows->second = y;
        else if (rows && y - rows->second > 2)
            break;
    }
    return rows;
}

// The user's voice-range profile in three tracks with the frequency axis across (the spectrogram's frequency axis
// horizontal, set in the layout the program starts with): the keyboard lies across under the spectrogram and the
// staff view under it, the ranges as bars in the rows of their tracks at the keyboard's columns of their frequencies.
// The first track holds Red (solid between 250 and 350 Hz, fading out to 200 and 400 Hz) and Green (440 to 600 Hz),
// nothing coloured beyond them; the second the gradient range, which runs from its start colour (red) at 150 Hz to its
// end colour (blue) at 600 Hz and has no fading parts; the third the hidden range, which draws nothing. In the dark
// and, on a second start, the light scheme. Pictures: across-*.png.
TEST(ProgramKeyboardStaff, RangesInTracksAcrossTheFrequencyAxis)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    const QString across = QStringLiteral("<WindowLayout spectrogramFrequencyVertical=\"false\" "
                                          "spectrumFrequencyVertical=\"false\"/>");
    const int red = 0;
    const int green = 1;
    const int blue = 2;
    for (const bool lightScheme : {false, true}) {
        const QString scheme = lightScheme ? QStringLiteral("light") : QStringLiteral("dark");
        SCOPED_TRACE(scheme.toStdString() + " scheme");
        ProgramRun run(QStringLiteral("across-") + scheme);
        ASSERT_TRUE(seedProfiles(run, QStringLiteral("Walk Kinds"),
                                 across + (lightScheme ? QStringLiteral("<Options iconTheme=\"1\"/>") : QString()),
                                 true));
        const std::optional<Started> program = startSeeded(x, run, signalFolder + QStringLiteral("/vibrato.wav"));
        ASSERT_TRUE(program.has_value()) << run.diagnostics();
        // The panes as the program last laid them out, their axes as they last drew.
        ProgramState& state = run.state();
        ASSERT_TRUE(state.settle(60000)) << state.report();
        const QImage shot = keepShot(x, program->window, run, QStringLiteral("across-%1.png").arg(scheme));
        ASSERT_FALSE(state.last().documents.empty()) << state.report();
        const ProgramState::Pane* keyboard = state.last().documents.front().pane(keyboardPane);
        const ProgramState::Pane* staff = state.last().documents.front().pane(staffPane);
        ASSERT_TRUE(keyboard != nullptr && staff != nullptr) << state.report();
        Panes panes;
        panes.keyboard = keyboard->rect.translated(-program->origin);
        panes.staff = staff->rect.translated(-program->origin);
        panes.across = true;
        ASSERT_TRUE(panes.found()) << panes.report();
        const AxisAcross axis(*staff, program->origin);
        ASSERT_TRUE(axis.found) << state.report();
        EXPECT_GT(panes.staff.top(), panes.keyboard.top()) << "the staff view under the keyboard; " << panes.report();
        auto span = [&](double low, double high, int top, int bottom) {
            return QRect(QPoint(axis.columnOf(low), top), QPoint(axis.columnOf(high), bottom));
        };
        std::string where = panes.report() + ", columns of 150, 200, 400, 600 Hz: " +
                                  std::to_string(axis.columnOf(150.0)) + ", " + std::to_string(axis.columnOf(200.0)) +
                                  ", " + std::to_string(axis.columnOf(400.0)) + ", " +
                                  std::to_string(axis.columnOf(600.0));

        // The first track: Red's solid part gives its rows. Each track is a third of the pane, its bar all of it but
        // its first and last row.
        const std::optional<std::pair<int, int>> redRows =
            leaningRows(shot, span(260.0, 340.0, panes.staff.top(), panes.staff.bottom()), red);
        ASSERT_TRUE(redRows.has_value()) << "Red's bar; " << where;
        const int top = redRows->first;
        const int height = redRows->second - redRows->first + 1; // the track's height less two rows
        where += ", the first track's rows " + std::to_string(top) + ".." + std::to_string(redRows->second);
        ASSERT_GE(height, 10) << where;
        EXPECT_LE(top - panes.staff.top(), 4) << "the first track at the pane's top; " << where;
        const QRect first(panes.staff.left(), top, panes.staff.width(), height);
        const QRect second = first.translated(0, height + 2);
        const QRect third = second.translated(0, height + 2);
        auto inner = [](QRect r) { return r.adjusted(0, 3, 0, -3); };
        auto solid = [&](QRect r, int channel) { return leaning(shot, r, channel) >= r.width() * r.height() * 3 / 4; };
        auto colourless = [&](QRect r) {
            return leaning(shot, r, red) + leaning(shot, r, green) + leaning(shot, r, blue);
        };
        EXPECT_TRUE(solid(inner(span(250.0 * 1.04, 350.0 / 1.04, first.top(), first.bottom())), red))
            << "Red solid between its inner bounds; " << where;
        EXPECT_TRUE(solid(inner(span(470.0 * 1.03, 560.0 / 1.03, first.top(), first.bottom())), green))
            << "Green solid between its inner bounds; " << where;
        EXPECT_LT(colourless(inner(span(66.0, 200.0 / 1.04, first.top(), first.bottom()))) +
                      colourless(inner(span(600.0 * 1.04, 4000.0, first.top(), first.bottom()))),
                  20)
            << "nothing coloured beyond the first track's outer bounds; " << where;

        // The second track: the gradient from red at 150 Hz to blue at 600 Hz, solid over its whole span.
        const QRect fade = inner(span(150.0 * 1.02, 600.0 / 1.02, second.top(), second.bottom()));
        const QRect fadeStart(fade.left(), fade.top(), fade.width() / 8, fade.height());
        const QRect fadeEnd(fade.right() - fade.width() / 8, fade.top(), fade.width() / 8, fade.height());
        EXPECT_TRUE(solid(fadeStart, red)) << "the gradient starts red; " << where;
        EXPECT_TRUE(solid(fadeEnd, blue)) << "the gradient ends blue; " << where;
        EXPECT_LT(colourless(inner(span(66.0, 150.0 / 1.04, second.top(), second.bottom()))) +
                      colourless(inner(span(600.0 * 1.04, 4000.0, second.top(), second.bottom()))),
                  20)
            << "the gradient has no fading parts; " << where;

        // The third track: the hidden range draws nothing.
        EXPECT_LT(colourless(inner(third).intersected(panes.staff)), 20) << "the hidden range; " << where;
        x.requestClose(program->window);
    }
}

/// A JACK server of the test's own (on the dummy driver, not waiting for late clients) that this test process's JACK
/// clients and the program it starts use while the object lives: the program's audio libraries join any server they
/// are pointed at, and a program that runs late or is killed must not hold up the shared test server (which waits for
/// late clients) and every other test on it. Stopped at the end (and by the kernel when the test dies first, so that
/// it gives back its place in JACK's server registry).
class PrivateJackServer
{
public:
    PrivateJackServer() : m_name(QStringLiteral("lumarel-keys-%1").arg(QCoreApplication::applicationPid()))
    {
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_server.start(QStringLiteral("jackd"), {QStringLiteral("-n"), m_name, QStringLiteral("--no-realtime"),
                                                 QStringLiteral("-d"), QStringLiteral("dummy"), QStringLiteral("-r"),
                                                 QStringLiteral("48000"), QStringLiteral("-p"), QStringLiteral("1024")});
        if (!m_server.waitForStarted(10000))
            return;
        QProcess wait;
        wait.start(QStringLiteral("jack_wait"),
                   {QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("20"), QStringLiteral("-s"), m_name});
        m_up = wait.waitForFinished(30000) && wait.readAllStandardOutput().contains("server is available");
        if (m_up)
            qputenv("JACK_DEFAULT_SERVER", m_name.toUtf8());
    }
    ~PrivateJackServer()
    {
        qunsetenv("JACK_DEFAULT_SERVER");
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(10000)) {
                m_server.kill();
                m_server.waitForFinished(5000);
            }
        }
    }
    PrivateJackServer(const PrivateJackServer&) = delete;
    PrivateJackServer& operator=(const PrivateJackServer&) = delete;

    bool ok() const { return m_up; }
    QString name() const { return m_name; }
    std::string output() { return m_server.readAll().toStdString(); }

private:
    QString m_name;
    QProcess m_server;
    bool m_up = false;
};

// A MIDI keyboard of the test's own (a JACK MIDI port on a JACK server of the test's own) chosen as the program's MIDI input: a
// note-on lights that key on the piano keyboard and draws its head on the staff at the key's row, the note-off puts
// both back. The program is asked for JACK MIDI through its environment (RtMidi's own choice, the ALSA sequencer, does
// not exist here).
TEST(ProgramKeyboardStaff, MidiNotesFromTheInputLightTheirKeysAndShowTheirHeads)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    if (QStandardPaths::findExecutable(QStringLiteral("jackd")).isEmpty())
        SKIP_OR_FAIL_WITHOUT(MissingService::jack) << "no jackd for the MIDI loopback";
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    PrivateJackServer jack;
    if (!jack.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::jack)
            << "no JACK server came up (JACK's registry holds eight servers a machine): " << jack.output();
    setRtMidiApi(RtMidi::UNIX_JACK);
    JackMidiTestSupport::JackMidiKeyboard keyboard("midi keys");
    ASSERT_TRUE(keyboard.ok());
    const RtMidiClientPtr<RtMidiIn> lister(createRtMidiIn("lumarel midi lister", 100));
    ASSERT_NE(lister, nullptr);
    const std::string port = keyboard.portName(*lister);
    ASSERT_FALSE(port.empty()) << "the keyboard's port is listed";

    ProgramRun run(QStringLiteral("midi"));
    run.state();
    ASSERT_TRUE(seedProfiles(run, QStringLiteral("Standard"),
                             QStringLiteral("<DeviceOptions midiInDevice=\"%1\"/>").arg(QString::fromStdString(port))));
    const QString server = jack.name();
    const QString document = voicelessDocument(run);
    QProcess& program = run.start({document}, true, [&](QProcessEnvironment& env) {
        env.insert(QStringLiteral("LUMAREL_MIDI_API"), QStringLiteral("jack"));
        env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), server);
    });
    const std::optional<xcb_window_t> window = waitForTitle(x, run, titled(document), 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(openedAndDrawn(run, document)) << run.state().report();
    const std::optional<QRect> placed = x.rectOf(*window);
    ASSERT_TRUE(placed.has_value());
    XdoTool::park(placed->topLeft() + QPoint(placed->width() - 10, placed->height() - 10));
    ProgramState& state = run.state();
    state.onFailure = [&](const QString& reason) {
        keepShot(x, *window, run, QStringLiteral("midi-") + reason + QStringLiteral(".png"));
    };
    keepShot(x, *window, run, QStringLiteral("midi-rest.png"));
    KeysShown drawn;
    EXPECT_TRUE(state.waitFor(drawn.showing(QStringLiteral("none")), 10000, QStringLiteral("rest")))
        << "no key lit at rest: " << drawn.text();

    // C4 on, sent again until the key lights: what is sent before the program's port connection carries data is
    // dropped, and a second note-on of a sounding key changes nothing. C4 alone lights (E4's key stays) and only its
    // head stands on the staff (nothing at A4's row).
    const unsigned char c4 = 60;
    const bool lightsC4 = ProgramRun::waitUntil(
        [&] {
            keyboard.send({0x90, c4, 100});
            return ProgramRun::waitUntil([&] { return drawn.showing(QStringLiteral("60"))(state.read()); }, 1000);
        },
        60000);
    keepShot(x, *window, run, QStringLiteral("midi-c4-on.png"));
    ASSERT_TRUE(lightsC4) << "C4's key lights and its head on the staff: " << drawn.text() << "\n" << run.diagnostics();

    // C4 off: both go.
    const bool cleared = ProgramRun::waitUntil(
        [&] {
            keyboard.send({0x80, c4, 0});
            return ProgramRun::waitUntil([&] { return drawn.showing(QStringLiteral("none"))(state.read()); }, 1000);
        },
        30000);
    keepShot(x, *window, run, QStringLiteral("midi-c4-off.png"));
    EXPECT_TRUE(cleared) << "C4's key goes dark after the note-off and its head goes: " << drawn.text();
    // The program ends as a user ends it: its JACK clients leave the server. A killed one would leave them there, and
    // the server (which waits for late clients) would hold every other client's calls until it gave them up.
    x.requestClose(*window);
    EXPECT_TRUE(program.waitForFinished(60000)) << run.diagnostics();
}

/// A note of a signal: its MIDI number and how long it is held (seconds).
struct HeldNote
{
    int note = 0;
    double seconds = 0.0;
};

/// The notes of a shared signal's ground truth (time_s,f0_hz,voiced every 10 ms): the voiced frames,
/// each counted as its nearest note, in runs of one note.
std::vector<HeldNote> notesOfTruth(const QString& csv)
{
    std::vector<HeldNote> notes;
    QFile file(csv);
    if (!file.open(QIODevice::ReadOnly))
        return notes;
    file.readLine();
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        if (fields.size() < 3 || fields[2].toInt() == 0 || fields[1].toDouble() <= 0.0)
            continue;
        const int note = 69 + int(std::lround(12.0 * std::log2(fields[1].toDouble() / 440.0)));
        if (notes.empty() || notes.back().note != note)
            notes.push_back({note, 0.0});
        notes.back().seconds += 0.01;
    }
    return notes;
}

/// The sum of the channel differences of two colours.
int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

/// The colour most pixels of `area` have (a fill drawn solid is one colour throughout).
QRgb commonestColour(const QImage& shot, const QRect& area)
{
    std::map<QRgb, int> seen;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++seen[shot.pixel(x, y)];
    const auto most = std::max_element(seen.begin(), seen.end(), [](auto a, auto b) { return a.second < b.second; });
    return most == seen.end() ? QRgb(0) : most->first;
}

/// The pixels of `area` of about `colour`.
int pixelsLike(const QImage& shot, const QRect& area, QRgb colour)
{
    int count = 0;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += colourDistance(shot.pixel(x, y), colour) <= 12;
    return count;
}

// The shared signals' sung scale (C3 to C5 in a major scale, half a second a note) played into the program's
// microphone and recorded. In the picture of the take, the pitch line of each note sung lies on the row of that
// note's key on the piano keyboard beside it (the staff view's positions are the same rows): read column by column,
// the line goes through the signal's notes in the signal's order, each held about as long as the signal holds it and
// within a third of a semitone of its key's middle. The built-in voice-range profile's ranges, drawn by the staff view
// in columns of their own, stand at their frequencies against the same rows: at the row of each note sung, a range's
// column shows the range's colour where the note lies within the range's inner bounds and the staff's background
// where it lies beyond its outer bounds.
TEST(ProgramKeyboardStaff, ASungScaleRecordedLiesOnItsKeys)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "scale.wav")
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    const std::vector<HeldNote> truth = notesOfTruth(signalFolder + QStringLiteral("/scale.csv"));
    ASSERT_EQ(truth.size(), 15u) << "the scale's notes in its ground truth";

    ProgramRun run(QStringLiteral("scale"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    ProgramTake take(run);
    state.onFailure = [&](const QString& reason) { keepShot(x, take.window(), run, reason + QStringLiteral("-failed.png")); };
    QProcess* program = take.start();
    ASSERT_NE(program, nullptr) << run.diagnostics();
    ASSERT_TRUE(take.recordPlayed(sound.feed, signalFolder + QStringLiteral("/scale.wav"), 9500))
        << run.diagnostics();
    const std::optional<QRect> placed = x.rectOf(take.window());
    ASSERT_TRUE(placed.has_value());
    XdoTool::park(placed->topLeft() + QPoint(placed->width() - 10, placed->height() - 10));

    // The picture once the take's analysis is done and drawn.
    ASSERT_TRUE(state.settle(90000)) << state.report();
    ASSERT_EQ(state.last().documents.size(), 1u) << state.report();
    const AlignmentPixels::Layout layout = AlignmentPixels::Layout::of(state.last().documents.front(), placed->topLeft());
    ASSERT_TRUE(layout.complete()) << layout.problem << state.report();
    // The keyboard and the staff view where the program laid them out.
    const std::optional<ShownPanes> shown = shownPanes(state);
    ASSERT_TRUE(shown.has_value()) << state.report();
    Panes panes;
    panes.keyboard = shown->keyboard.rect.translated(-placed->topLeft());
    panes.staff = shown->staff.rect.translated(-placed->topLeft());
    QImage shot;
    std::vector<HeldNote> heard;
    std::vector<double> offKey;
    std::vector<int> heardRow; // of each note: the middle row of its pitch line
    std::string readout;
    auto readNotes = [&] {
        shot = x.grab(take.window());
        const AlignmentPixels pixels(shot, layout);
        if (!panes.found())
            return false;
        const Axis axis(shown->keyboard, placed->topLeft());
        const double columnSeconds = pixels.columnSeconds();
        // Each column's nearest note; runs of one note, the longest stretch of each counted.
        heard.clear();
        offKey.clear();
        heardRow.clear();
        readout.clear();
        std::vector<double> rows;
        auto close = [&] {
            if (rows.size() * columnSeconds < 0.15) {
                rows.clear();
                return;
            }
            std::sort(rows.begin(), rows.end());
            const double f = axis.frequencyOf(rows[rows.size() / 2]);
            const int note = 69 + int(std::lround(12.0 * std::log2(f / 440.0)));
            if (!heard.empty() && heard.back().note == note) {
                heard.back().seconds += double(rows.size()) * columnSeconds;
            } else {
                heard.push_back({note, double(rows.size()) * columnSeconds});
                offKey.push_back(cents(f, noteFrequency(note)));
                heardRow.push_back(int(std::lround(rows[rows.size() / 2])));
            }
            readout += " " + std::to_string(note) + "(" + std::to_string(int(std::lround(f))) + " Hz, " +
                       std::to_string(rows.size()) + " columns)";
            rows.clear();
        };
        int current = -1;
        for (double row : pixels.pitchRows()) {
            const int note =
                row < 0.0 ? -1 : 69 + int(std::lround(12.0 * std::log2(axis.frequencyOf(row) / 440.0)));
            if (note != current)
                close();
            current = note;
            if (note >= 0)
                rows.push_back(row);
        }
        close();
        return heard.size() >= truth.size();
    };
    readNotes();
    keepShot(x, take.window(), run, QStringLiteral("scale-take.png"));
    ASSERT_TRUE(panes.found()) << panes.report();
    ASSERT_EQ(heard.size(), truth.size()) << "the notes the pitch line shows:" << readout;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i + 1) + " of the scale:" + readout);
        EXPECT_EQ(heard[i].note, truth[i].note);
        EXPECT_LT(std::abs(offKey[i]), 33.0) << "on its key's row";
        EXPECT_NEAR(heard[i].seconds, truth[i].seconds, 0.2) << "held as long as sung";
    }

    // The built-in profile as the program reads it (its current one, the ranges in the order the columns show them).
    // The staff view draws each range in a column of its own over the staff lines, the clefs and the range's name:
    // read against the rows of the notes sung, a box of seven rows across the column shows the range's fill where the
    // note lies within the range's inner bounds, and the staff's background where it lies beyond its outer bounds (each
    // ten times as often as the other). Notes in the fading parts are not read.
    AmbitusDataSchemaManager builtIn;
    ASSERT_TRUE(builtIn.loadFromFile(":/res/DefaultSettings.hv", "AmbitusDataTable"));
    ASSERT_NE(builtIn.currentSchema, nullptr);
    const std::vector<Options::AmbitusData::Range>& ranges = builtIn.currentSchema->ranges;
    ASSERT_GE(ranges.size(), 2u);
    const Axis axis(shown->keyboard, placed->topLeft());
    const int column = panes.staff.width() / int(ranges.size());
    ASSERT_GE(column, 8) << panes.report();
    const QRect both = panes.staff.united(panes.keyboard);
    // The panes three times enlarged, to be looked at.
    const QImage enlarged = shot.copy(both).scaled(both.size() * 3);
    enlarged.save(run.root() + QStringLiteral("/scale-staff-x3.png"));
    if (const QString folder = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !folder.isEmpty())
        enlarged.save(folder + QStringLiteral("/scale-staff-x3.png"));
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        const Options::AmbitusData::Range& range = ranges[r];
        SCOPED_TRACE(range.name + " (" + std::to_string(int(range.outerStart)) + ", " +
                     std::to_string(int(range.innerStart)) + ", " + std::to_string(int(range.innerEnd)) + ", " +
                     std::to_string(int(range.outerEnd)) + " Hz)");
        const int left = panes.staff.left() + column * int(r) + 2;
        const int right = panes.staff.left() + column * int(r) + column - 3;
        const auto rows = [&](int top, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); };
        const QRgb fill = commonestColour(shot, rows(axis.rowOf(range.innerEnd), axis.rowOf(range.innerStart)));
        const QRect above = rows(panes.staff.top(), axis.rowOf(range.outerEnd * 1.05));
        const QRect below = rows(axis.rowOf(range.outerStart / 1.05), panes.staff.bottom());
        const QRgb empty = commonestColour(shot, above.height() >= below.height() ? above : below);
        ASSERT_GT(colourDistance(fill, empty), 40) << "the range is drawn in its column";
        int inside = 0;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const double f = noteFrequency(heard[i].note);
            const bool within = f >= range.innerStart * 1.03 && f <= range.innerEnd / 1.03;
            const bool away = f <= range.outerStart / 1.03 || f >= range.outerEnd * 1.03;
            if (!within && !away)
                continue;
            const QRect box = rows(heardRow[i] - 3, heardRow[i] + 3);
            const int filled = pixelsLike(shot, box, fill);
            const int bare = pixelsLike(shot, box, empty);
            const std::string seen = "note " + std::to_string(heard[i].note) + " at row " + std::to_string(heardRow[i]) +
                                     ": " + std::to_string(filled) + " pixels of the fill, " + std::to_string(bare) +
                                     " of the staff's background";
            // The clefs cover much of the first columns, and their smoothed edges pass through greys like the fill's.
            const int wanted = within ? filled : bare;
            const int other = within ? bare : filled;
            EXPECT_TRUE(wanted >= 10 && other * 10 <= wanted) << seen;
            inside += within ? 1 : 0;
        }
        EXPECT_GT(inside, 0) << "a note sung within the range";
    }
}

// With "Highlight Current Note" on (the default), the key and the staff's note of the voice at the
// play cursor light: a document of a second of silence and then a vowel on A3 (220 Hz, MIDI 57)
// lights nothing while the cursor stands in the silence, and A3's key and head once a click puts
// the cursor into the vowel (the spectrum at the cursor carries the vowel's pitch, as it does while
// playback or a recording moves the cursor). A key played meanwhile (E4, MIDI 64) lights beside
// it and goes dark on its release, the voice's key staying lit throughout: every paint the
// keyboard makes while E4 is held lights A3 as well. A sound device plugged in and out before
// leaves the voice's key lit too. The keys lit and the heads drawn are read from the program's
// state, each paint's as it comes.
TEST(ProgramKeyboardStaff, TheVoicesNoteAtTheCursorLightsItsKeyAndHead)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    // A sound server of the test's own: its device changes reach no other test's program, and
    // theirs not this one.
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    ProgramRun run(QStringLiteral("voice-note"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString wav = documents + QStringLiteral("/a3.wav");
    writeVowelWav(wav, 220.0, {{700.0, 90.0}, {1250.0, 110.0}, {2600.0, 160.0}}, 2.0, 1.0);
    QProcess& program = run.start({wav}, true);
    const std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("a3.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    state.onFailure = [&](const QString& reason) { keepShot(x, *window, run, QStringLiteral("voice-note-") + reason + QStringLiteral(".png")); };
    ASSERT_TRUE(openedAndDrawn(run, wav)) << state.report();
    const std::optional<QRect> placed = x.rectOf(*window);
    ASSERT_TRUE(placed.has_value());
    const QPoint away = placed->topLeft() + QPoint(placed->width() - 10, placed->height() - 10);
    XdoTool::park(away);
    // The panes once the file's analysis is done and drawn: before that they are still being laid
    // out (the time scales come in later and move the keyboard's rows).
    ASSERT_TRUE(state.settle(90000)) << state.report();
    ASSERT_EQ(state.last().documents.size(), 1u) << state.report();
    const ProgramState::Document shown = state.last().documents.front();
    const ProgramState::Pane* keyboard = shown.pane(QStringLiteral("Keyboard"));
    const ProgramState::Pane* spectrogram = shown.pane(QStringLiteral("Spectrogram"));
    ASSERT_TRUE(keyboard != nullptr && spectrogram != nullptr) << state.report();
    const AlignmentPixels::FrequencyAxis keys = AlignmentPixels::FrequencyAxis::of(*keyboard, QPoint());
    const AlignmentPixels::TimeAxis time = AlignmentPixels::TimeAxis::of(*spectrogram, QPoint());
    ASSERT_TRUE(keys.found && time.found && time.horizontal) << state.report();
    EXPECT_EQ(notesOf(state.last(), QStringLiteral("Keyboard"), QStringLiteral("lit keys")), QStringLiteral("none"))
        << "the cursor at the start, in the silence";
    // The synthesizer's sound font is checked in the background after the start, and the MIDI output
    // is then opened again, which empties every channel of played tones (the voice's note comes back
    // with the next spectrum); until then the keyboard tells its synthesizer closed. The cursor is
    // placed after that.
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            const ProgramState::Pane* keys = s.documents.empty() ? nullptr : s.documents.front().pane(QStringLiteral("Keyboard"));
            const QString synthesizer = keys ? keys->facts.text(QStringLiteral("synthesizer")) : QString();
            return synthesizer == QStringLiteral("waiting for a note") || synthesizer == QStringLiteral("ready");
        },
        90000, QStringLiteral("synthesizer")))
        << "the sound font checked and the synthesizer opened with it\n" << state.report();

    // Each value of the keyboard's lit keys in the order the waits saw them, for the messages.
    QStringList seen;
    auto litKeys = [&](const ProgramState::Snapshot& s) {
        const QString lit = notesOf(s, QStringLiteral("Keyboard"), QStringLiteral("lit keys"));
        if (seen.isEmpty() || seen.back() != lit)
            seen.append(lit);
        return lit;
    };
    auto staffNotes = [](const ProgramState::Snapshot& s) {
        return notesOf(s, QStringLiteral("Staff"), QStringLiteral("notes"));
    };

    // Two seconds in lies well inside the vowel.
    const QPoint inVowel(int(std::lround(time.coordinateOf(2.0))), int(std::lround(keys.rowOf(1500.0))));
    ASSERT_TRUE(XdoTool::click(inVowel));
    const bool voiceLit = state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            return litKeys(s) == QStringLiteral("57") && staffNotes(s) == QStringLiteral("57");
        },
        30000, QStringLiteral("a3"));
    keepShot(x, *window, run, QStringLiteral("voice-note-a3.png"));
    ASSERT_TRUE(voiceLit) << "A3's key and head for the vowel at the cursor; keys lit: " << seen.join(" | ").toStdString()
                          << "\n" << state.report();

    // A sound device plugged in and out (a sink added to the program's sound server and taken
    // away): the program rescans its devices and opens its MIDI output again, which empties the
    // tone hub; the voice's key and head stay, though no new spectrum comes while the cursor
    // stands still.
    const qsizetype rescans = run.log().count(QStringLiteral("finished rescanDevices"));
    QProcess plugged;
    plugged.start(QStringLiteral("pactl"), {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                            QStringLiteral("sink_name=plugged")});
    ASSERT_TRUE(plugged.waitForFinished(10000) && plugged.exitCode() == 0) << "a sink added";
    const QString module = QString::fromUtf8(plugged.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return run.log().count(QStringLiteral("finished rescanDevices")) > rescans; }, 30000))
        << "the program rescans its devices\n" << run.diagnostics();
    const qsizetype plugRescans = run.log().count(QStringLiteral("finished rescanDevices"));
    ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("unload-module"), module})) << "the sink taken away";
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return run.log().count(QStringLiteral("finished rescanDevices")) > plugRescans; }, 30000))
        << "and again when it went\n" << run.diagnostics();
    ASSERT_TRUE(state.settle(60000)) << state.report();
    EXPECT_EQ(litKeys(state.last()), QStringLiteral("57"))
        << "the voice's key after the devices changed; keys lit: " << seen.join(" | ").toStdString();
    EXPECT_EQ(staffNotes(state.last()), QStringLiteral("57"));

    // E4 pressed on the keyboard (its white key's front) and held until the keyboard lit it.
    const QPoint e4(keyboard->rect.right() - 4, int(std::lround(keys.rowOf(noteFrequency(64)))));
    ASSERT_TRUE(XdoTool::run(XdoTool::moveTo(e4, "0.3") + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}));
    QString played;
    const bool pressed = state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            played = litKeys(s);
            return played.split(QLatin1Char(' ')).contains(QStringLiteral("64"));
        },
        10000, QStringLiteral("e4-held"));
    keepShot(x, *window, run, QStringLiteral("voice-note-e4-held.png"));
    // The staff draws its heads with the next frame.
    QString heads;
    state.waitFor([&](const ProgramState::Snapshot& s) { return (heads = staffNotes(s)) == QStringLiteral("57 64"); },
                  5000, QStringLiteral("e4-head"));
    ASSERT_TRUE(XdoTool::run(release));
    XdoTool::park(away);
    EXPECT_TRUE(pressed) << "the key played lights; keys lit: " << seen.join(" | ").toStdString();
    EXPECT_EQ(played, QStringLiteral("57 64")) << "beside the voice's; keys lit: " << seen.join(" | ").toStdString();
    EXPECT_EQ(heads, QStringLiteral("57 64")) << "both heads on the staff";
    const bool released = state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            return !litKeys(s).split(QLatin1Char(' ')).contains(QStringLiteral("64"));
        },
        10000, QStringLiteral("e4-released"));
    keepShot(x, *window, run, QStringLiteral("voice-note-e4-released.png"));
    EXPECT_TRUE(released) << "the key played goes dark after its release";
    EXPECT_EQ(litKeys(state.last()), QStringLiteral("57"))
        << "the voice's key stays lit; keys lit: " << seen.join(" | ").toStdString();
    EXPECT_EQ(staffNotes(state.last()), QStringLiteral("57"));

    EXPECT_TRUE(endWithoutSaving(x, run, program, *window, 30000)) << run.diagnostics();
}

// A take from the start, into the new recording the program opens with: a vowel on A3 (220 Hz) sung
// into the microphone lights A3's key and draws its head on the staff while it is recorded, and
// leaves the other keys dark.
TEST(ProgramKeyboardStaff, TheNoteSungIntoATakeLightsItsKeyAndHead)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    ProgramRun run(QStringLiteral("sung-note"));
    run.state(); // the take is read through the program's state
    const QString vowel = documentsFolder(run) + QStringLiteral("/a3-sung.wav");
    writeVowelWav(vowel, 220.0, {{700.0, 90.0}, {1250.0, 110.0}, {2600.0, 160.0}}, 12.0);
    ProgramTake take(run);
    ASSERT_NE(take.start(), nullptr) << run.diagnostics();
    const xcb_window_t window = take.window();
    ASSERT_TRUE(run.state().settle(60000)) << "the new recording drawn: " << run.state().report();
    const std::optional<QRect> placed = x.rectOf(window);
    ASSERT_TRUE(placed.has_value());
    XdoTool::park(placed->topLeft() + QPoint(placed->width() - 10, placed->height() - 10));
    const std::optional<ShownPanes> shown = shownPanes(run.state());
    ASSERT_TRUE(shown.has_value()) << run.state().report();
    Panes panes;
    panes.keyboard = shown->keyboard.rect.translated(-placed->topLeft());
    panes.staff = shown->staff.rect.translated(-placed->topLeft());
    const QImage rest = keepShot(x, window, run, QStringLiteral("sung-note-rest.png"));
    ASSERT_TRUE(panes.found()) << panes.report();
    const Axis axis(shown->keyboard, placed->topLeft());
    const int a3 = 57;
    auto keyArea = [&](int note) {
        return QRect(panes.keyboard.left(), axis.rowOf(noteFrequency(note)) - 3, panes.keyboard.width(), 7);
    };
    const QRect head(panes.staff.left(), axis.rowOf(noteFrequency(a3)) - 8, panes.staff.width(), 17);

    X11Keys keys;
    ASSERT_TRUE(TakeKeys::pressUntil(run.state(), keys, window, QStringLiteral("r"), true)) << run.state().report();
    const QString sample = QStringLiteral("sung-note-vowel");
    ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("upload-sample"), vowel, sample}));
    ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("play-sample"), sample, sound.feed}));
    QImage sung;
    const bool lit = ProgramRun::waitUntil([&] {
        sung = x.grab(window);
        return changedShare(rest, sung, keyArea(a3)) > 0.3;
    }, 10000);
    keepShot(x, window, run, QStringLiteral("sung-note-a3.png"));
    EXPECT_TRUE(lit) << "A3's key lights while it is sung\n" << run.diagnostics();
    EXPECT_GT(changedShare(rest, sung, head), 0.01) << "A3's head on the staff";
    EXPECT_LT(changedShare(rest, sung, keyArea(a3 + 7)), 0.02) << "E4's key stays";
    EXPECT_TRUE(TakeKeys::pressUntil(run.state(), keys, window, QStringLiteral("shift+space"), false));
}

// A vowel on A3 (220 Hz, MIDI 57) sung into the microphone while a take records lights A3's key on
// the keyboard and shows its head on the staff, and no other key, as the program's own state tells
// (the keys it lit and the heads it drew): into the new recording the program starts with, and
// into the new document a take makes when the file shown cannot take it (a 44.1 kHz file, the
// microphone at 48 kHz). Pictures: take-lit-*.png.
TEST(ProgramKeyboardStaff, TheNoteSungIntoATakeLightsItsKeyAsTheProgramTells)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    struct Start
    {
        const char* name;
        bool withFile;
    };
    for (const Start& start : {Start{"first-document", false}, Start{"after-a-file", true}}) {
        SCOPED_TRACE(start.name);
        ProgramRun run(QStringLiteral("take-lit-") + QLatin1String(start.name));
        ProgramState& state = run.state();
        ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
        const QString vowel = documentsFolder(run) + QStringLiteral("/a3-sung.wav");
        writeVowelWav(vowel, 220.0, {{700.0, 90.0}, {1250.0, 110.0}, {2600.0, 160.0}}, 12.0);
        ProgramTake take(run);
        ASSERT_NE(take.start(start.withFile ? voicelessDocument(run) : QString()), nullptr) << run.diagnostics();
        state.onFailure = [&](const QString& reason) {
            keepShot(x, take.window(), run, QStringLiteral("take-lit-%1-%2.png").arg(QLatin1String(start.name), reason));
        };
        ASSERT_TRUE(state.settle(90000)) << state.report();

        X11Keys keys;
        ASSERT_TRUE(TakeKeys::pressUntil(state, keys, take.window(), QStringLiteral("r"), true)) << state.report();
        const QString sample = QStringLiteral("take-lit-vowel");
        ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("upload-sample"), vowel, sample}));
        ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("play-sample"), sample, sound.feed}));
        const bool lit = state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                return notesOf(s, QStringLiteral("Keyboard"), QStringLiteral("lit keys")) == QStringLiteral("57") &&
                       notesOf(s, QStringLiteral("Staff"), QStringLiteral("notes")) == QStringLiteral("57");
            },
            10000, QStringLiteral("lit"));
        keepShot(x, take.window(), run, QStringLiteral("take-lit-%1.png").arg(QLatin1String(start.name)));
        EXPECT_TRUE(lit) << "A3's key lit and its head on the staff while it is sung\n" << state.report();
        EXPECT_TRUE(TakeKeys::running(state.last())) << "while the take records: " << state.report();
        EXPECT_TRUE(TakeKeys::pressUntil(state, keys, take.window(), QStringLiteral("shift+space"), false))
            << state.report();
    }
}

} // namespace ProgramKeyboardStaffTest_detail
