// The piano keyboard and the staff view (the voice-range chart) beside the spectrogram in the real program on the test
// display, driven by the real pointer (xdotool) and read back from what the window shows and what the program's speaker
// plays (a sound server of the test's own, its speaker's monitor recorded).
//
// The built-in layout puts, from the window's left edge, the staff view, the keyboard and the frequency scale beside
// the spectrogram; the keyboard's keys lie at the rows of the spectrogram's logarithmic frequency axis, so a key's row
// names the note it plays.
//
// Screenshots (keys-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set, written there.
#include "PrivateSoundDevices.h"
#include "ProgramEndToEndSound.h"
#include "ProgramKeyboardPanes.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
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

TEST(ProgramKeyboardStaff, KeysPlayTheirNotesLightAndShowTheirHeadsOnTheStaff)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    PrivateSoundDevices sound;
    if (!sound.ok())
        GTEST_SKIP() << "no private sound server (pulseaudio)";

    ProgramRun run(QStringLiteral("keys"));
    run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true);
    const std::optional<xcb_window_t> window = waitForTitle(
        x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vibrato.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Opened file"), 60000)) << run.diagnostics();
    ASSERT_TRUE(waitForStillWindow(x, *window)) << "the window settles";
    const std::optional<QRect> placed = x.rectOf(*window);
    ASSERT_TRUE(placed.has_value());
    const QPoint origin = placed->topLeft();
    const QPoint away = origin + QPoint(placed->width() - 10, placed->height() - 10);
    XdoTool::park(away);
    // A still window can still be one not yet drawn (a loaded machine): the panes are waited for.
    const Panes panes = waitForPanes(x, *window);
    const QImage rest = keepShot(x, *window, run, QStringLiteral("keys-rest.png"));
    ASSERT_TRUE(panes.found()) << panes.report();
    const Axis axis(panes.keyboard);

    // The white keys' fronts (the keyboard's right edge) at A3 (220 Hz) and E4 (330 Hz, higher).
    const int front = panes.keyboard.right() - 4;
    const QPoint a3(front, axis.rowOf(220.0));
    const QPoint e4(front, axis.rowOf(noteFrequency(64)));
    auto keyArea = [&](QPoint key) { return QRect(panes.keyboard.left(), key.y() - 3, panes.keyboard.width(), 7); };
    auto staffArea = [&](QPoint key) { return QRect(panes.staff.left(), key.y() - 8, panes.staff.width(), 17); };

    Ear ear(sound.speaker + QStringLiteral(".monitor"), run.root() + QStringLiteral("/heard.raw"));
    ASSERT_TRUE(ear.started());
    // A press on A3 held: the key lights and its note head stands on the staff at the key's row; the release puts both
    // back. The synthesizer loads its sound font with the first note (on a loaded machine that takes seconds and the
    // note is lost), so the press is repeated until the speaker played A3.
    QImage held;
    auto heardA3 = [&] {
        std::vector<double> levels;
        for (double f : frameFrequencies(ear.heard(), &levels))
            if (f > 0.0 && std::abs(cents(f, 220.0)) < 30.0)
                return true;
        return false;
    };
    ProgramRun::waitUntil(
        [&] {
            if (!XdoTool::run(hold(origin + a3, "1.2")))
                return false;
            held = keepShot(x, *window, run, QStringLiteral("keys-a3-held.png"));
            XdoTool::run(release);
            XdoTool::park(away);
            QThread::msleep(1500);
            return heardA3();
        },
        90000);
    EXPECT_TRUE(heardA3()) << run.diagnostics();
    EXPECT_GT(changedShare(rest, held, keyArea(a3)), 0.3) << "the pressed key lights";
    EXPECT_LT(changedShare(rest, held, keyArea(e4)), 0.02) << "the other keys stay";
    EXPECT_GT(changedShare(rest, held, staffArea(a3)), 0.01) << "the note head on the staff";
    const QImage after = x.grab(*window);
    EXPECT_LT(changedShare(rest, after, keyArea(a3)), 0.02) << "the key goes dark after the release";
    EXPECT_LT(changedShare(rest, after, staffArea(a3)), 0.01) << "and the note head goes";

    // A drag from A3 up to E4: the pressed note follows the pointer, one at a time.
    ASSERT_TRUE(XdoTool::run(hold(origin + a3, "0.8") + XdoTool::moveTo(origin + (a3 + e4) / 2, "0.05") +
                             XdoTool::moveTo(origin + e4, "1.2")));
    const QImage dragged = keepShot(x, *window, run, QStringLiteral("keys-e4-dragged.png"));
    ASSERT_TRUE(XdoTool::run(release));
    XdoTool::park(away);
    EXPECT_GT(changedShare(rest, dragged, keyArea(e4)), 0.3) << "E4 lights";
    EXPECT_LT(changedShare(rest, dragged, keyArea(a3)), 0.02) << "A3 went dark";
    EXPECT_GT(changedShare(rest, dragged, staffArea(e4)), 0.01) << "E4's head on the staff";
    QThread::msleep(2000);

    // A Ctrl-click on G4 selects the note: the key is marked and stays marked after the release, and a second
    // Ctrl-click takes the note out of the selection again.
    const QPoint g4(front, axis.rowOf(noteFrequency(67)));
    auto ctrlClick = [&](QPoint at) {
        return XdoTool::run(XdoTool::moveTo(at, "0.3") +
                            QStringList{QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("sleep"),
                                        QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1"),
                                        QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("keyup"),
                                        QStringLiteral("ctrl"), QStringLiteral("sleep"), QStringLiteral("0.3")}) &&
               XdoTool::park(away);
    };
    ASSERT_TRUE(ctrlClick(origin + g4));
    QThread::msleep(1000);
    const QImage selected = keepShot(x, *window, run, QStringLiteral("keys-g4-selected.png"));
    EXPECT_GT(changedShare(rest, selected, keyArea(g4)), 0.3) << "G4 is marked as selected";
    EXPECT_LT(changedShare(rest, selected, keyArea(e4)), 0.02) << "E4 is not";
    ASSERT_TRUE(ctrlClick(origin + g4));
    QThread::msleep(1000);
    EXPECT_LT(changedShare(rest, x.grab(*window), keyArea(g4)), 0.02) << "a second Ctrl-click takes it out";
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
    const QRect staffOnScreen = panes.staff.translated(origin);
    auto hover = [&] {
        return XdoTool::run(XdoTool::moveTo(staffOnScreen.center() + QPoint(-6, 40), "0.1") +
                            XdoTool::moveTo(staffOnScreen.center() + QPoint(0, 40), "0.5"));
    };
    std::vector<Floating> controls;
    ASSERT_TRUE(hover());
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return (controls = floating()).size() >= 2; }, 10000))
        << controls.size() << " windows besides the main window";
    for (const Floating& c : controls) {
        EXPECT_NEAR(c.rect.left(), staffOnScreen.left(), 8) << "at the pane's left edge";
        EXPECT_GE(c.rect.top(), staffOnScreen.top() - 4) << "from the pane's top down";
        EXPECT_LT(c.rect.bottom(), staffOnScreen.top() + staffOnScreen.height() / 3);
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        keepShot(x, controls[i].id, run, QStringLiteral("keys-profile-control-%1.png").arg(i));
    QThread::msleep(3000);
    EXPECT_GE(floating().size(), 2u) << "they stay while the pointer rests on the pane";
    XdoTool::park(away);
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return floating().empty(); }, 15000)) << "they go after the pointer left";

    // Another profile chosen in the combo (Up: the entry above the built-in "Standard") repaints the chart with that
    // profile's ranges.
    const QImage before = x.grab(*window);
    ASSERT_TRUE(hover());
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return (controls = floating()).size() >= 2; }, 10000));
    ASSERT_TRUE(XdoTool::click(controls.front().rect.center()));
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return x.findPopup([&](long pid) { return run.ownsPid(pid); }).has_value(); }, 10000))
        << "the combo's list opens";
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Up"), QStringLiteral("Return")}));
    XdoTool::park(away);
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return floating().empty(); }, 15000));
    const QImage chosen = keepShot(x, *window, run, QStringLiteral("keys-profile-chosen.png"));
    const QRect lowerStaff(panes.staff.left(), panes.staff.top() + panes.staff.height() / 3, panes.staff.width(),
                           panes.staff.height() * 2 / 3);
    EXPECT_GT(changedShare(before, chosen, lowerStaff), 0.05) << "the chart shows the other profile's ranges";
    EXPECT_LT(changedShare(before, chosen, panes.keyboard), 0.01) << "the keyboard stays";

    // What the speaker played during the drag, the last stretch of sound: A3 (220 Hz) first, the white keys the pointer
    // crossed one at a time upwards, E4 (329.6 Hz) last, and silence after the release (an unreleased piano note would
    // ring on for a second and a half). Each 100 ms frame counts as the nearest note; the stretch's first frame, the
    // hammer's attack, does not.
    std::vector<double> levels;
    const std::vector<double> heard = frameFrequencies(ear.heard(), &levels);
    std::size_t end = heard.size();
    while (end > 0 && heard[end - 1] <= 0.0)
        --end;
    std::size_t begin = end;
    while (begin > 0 && heard[begin - 1] > 0.0)
        --begin;
    ASSERT_GT(end - begin, 3u) << "the drag sounds\n" << heardText(heard) << "\n" << run.diagnostics();
    std::vector<int> notes;
    for (std::size_t i = begin + 1; i < end; ++i) {
        const int note = 69 + int(std::lround(12.0 * std::log2(heard[i] / 440.0)));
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
        EXPECT_GT(notes[i], notes[i - 1]) << "one note after the other, upwards:" << sequence;
        const int step = notes[i] % 12;
        EXPECT_TRUE(step == 0 || step == 2 || step == 4 || step == 5 || step == 7 || step == 9 || step == 11)
            << "white keys only:" << sequence;
    }
    EXPECT_GE(heard.size() - end, 15u) << "silence after the release, through the Ctrl-clicks\n" << heardText(heard);
}

/// Writes the user settings the program reads at its start: a voice-range profile of the user's with
/// ranges of every colour rule (custom colour, gradient, hidden) and explicit bounds, `current` the
/// chosen one, and `more` (further settings elements).
bool seedProfiles(const ProgramRun& run, const QString& current, const QString& more = {})
{
    const QString profile = QStringLiteral(
        "<AmbitusData name=\"%1\" category=\"Walk\" description=\"\" rangeBorder=\"3\" readOnly=\"false\" "
        "isDefault=\"false\" isVisible=\"true\" displayVoiceRanges=\"true\" displayNoteLines=\"true\" "
        "showCentDistOnLabels=\"true\" displayMode=\"%2\" centRadius=\"50.0\" repeatAllOctaves=\"false\" "
        "numTracks=\"-1\">%3</AmbitusData>");
    const QString range = QStringLiteral(
        "<Range name=\"%1\" center=\"%2\" period=\"0.0\" octave=\"0\" customColor=\"%3\" endColor=\"%4\" "
        "outerStart=\"%5\" innerStart=\"%6\" innerEnd=\"%7\" outerEnd=\"%8\" color=\"%9\" track=\"-1\"/>");
    // Colours are packed with red in the low byte.
    const QString kinds = range.arg(QStringLiteral("Red"), QStringLiteral("300.0"), QStringLiteral("255"),
                                    QStringLiteral("0"), QStringLiteral("200.0"), QStringLiteral("250.0"),
                                    QStringLiteral("350.0"), QStringLiteral("400.0"), QStringLiteral("2")) +
                          range.arg(QStringLiteral("Fade"), QStringLiteral("0.0"), QStringLiteral("255"),
                                    QStringLiteral("16711680"), QStringLiteral("150.0"), QStringLiteral("150.0"),
                                    QStringLiteral("600.0"), QStringLiteral("600.0"), QStringLiteral("3")) +
                          range.arg(QStringLiteral("Hidden"), QStringLiteral("0.0"), QStringLiteral("255"),
                                    QStringLiteral("0"), QStringLiteral("200.0"), QStringLiteral("250.0"),
                                    QStringLiteral("350.0"), QStringLiteral("400.0"), QStringLiteral("4")) +
                          range.arg(QStringLiteral("Green"), QStringLiteral("500.0"), QStringLiteral("65280"),
                                    QStringLiteral("0"), QStringLiteral("440.0"), QStringLiteral("470.0"),
                                    QStringLiteral("560.0"), QStringLiteral("600.0"), QStringLiteral("2"));
    const QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin><AmbitusDataTable current=\"%1\">%2"
                       "</AmbitusDataTable>%3</Harvelin>\n")
            .arg(current, profile.arg(QStringLiteral("Walk Kinds"), QStringLiteral("0"), kinds), more);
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

/// The program on the test display with the seeded settings, its window settled.
struct Started
{
    xcb_window_t window = 0;
    QPoint origin;
    QPoint away;
};

std::optional<Started> startSeeded(X11Windows& x, ProgramRun& run, const QString& signalFolder)
{
    run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true);
    const std::optional<xcb_window_t> window = ProgramWalk::waitForTitle(
        x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vibrato.wav")); }, 90000);
    if (!window || !run.waitForLog(QStringLiteral("Opened file"), 60000) ||
        !ProgramWalk::waitForStillWindow(x, *window))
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
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    PrivateSoundDevices sound;
    if (!sound.ok())
        GTEST_SKIP() << "no private sound server (pulseaudio)";

    ProgramRun run(QStringLiteral("ranges"));
    ASSERT_TRUE(seedProfiles(run, QStringLiteral("Walk Kinds")));
    const std::optional<Started> program = startSeeded(x, run, signalFolder);
    ASSERT_TRUE(program.has_value()) << run.diagnostics();
    const Panes panes = waitForPanes(x, program->window);
    const QImage shot = keepShot(x, program->window, run, QStringLiteral("ranges-kinds-dark.png"));
    ASSERT_TRUE(panes.found()) << panes.report();
    const Axis axis(panes.keyboard);
    // Four ranges: four columns of a quarter of the pane's width each.
    const int c = panes.staff.width() / 4;
    auto column = [&](int i, double low, double high) {
        return QRect(QPoint(panes.staff.left() + c * i + 2, axis.rowOf(high)),
                     QPoint(panes.staff.left() + c * i + c - 3, axis.rowOf(low)));
    };
    const int red = 0;
    const int green = 1;
    const std::string where = panes.report() + ", rows of 200, 400, 440, 600 Hz: " + std::to_string(axis.rowOf(200.0)) +
                              ", " + std::to_string(axis.rowOf(400.0)) + ", " + std::to_string(axis.rowOf(440.0)) +
                              ", " + std::to_string(axis.rowOf(600.0));
    auto standsAtItsBounds = [&](const QImage& image, int index, double low, double high, int channel) {
        // The inner part solid, the outer parts fading into the background, nothing beyond.
        const QRect inner = column(index, low * 1.08, high / 1.08);
        EXPECT_GT(leaning(image, inner, channel), inner.width() * inner.height() * 3 / 4) << where;
        EXPECT_LT(leaning(image, column(index, high * 1.05, 4000.0), channel) +
                      leaning(image, column(index, 66.0, low / 1.05), channel),
                  20)
            << "nothing beyond the outer bounds; " << where;
    };
    {
        SCOPED_TRACE("Red between 200 and 400 Hz, dark scheme");
        standsAtItsBounds(shot, 0, 200.0, 400.0, red);
    }
    {
        SCOPED_TRACE("Green between 440 and 600 Hz, dark scheme");
        standsAtItsBounds(shot, 3, 440.0, 600.0, green);
    }

    // Press Red at 300 Hz: its centre sounds and the status bar reads it out; drag to Green: its
    // centre, 500 Hz, follows; the release silences it. The synthesizer may lose the first notes
    // while it loads its sound font, so the drag is repeated until the speaker played both.
    Ear ear(sound.speaker + QStringLiteral(".monitor"), run.root() + QStringLiteral("/heard.raw"));
    ASSERT_TRUE(ear.started());
    const QPoint onRed = program->origin + QPoint(panes.staff.left() + c / 2, axis.rowOf(300.0));
    const QPoint onGreen = program->origin + QPoint(panes.staff.left() + 3 * c + c / 2, axis.rowOf(500.0));
    const QRect statusBar(0, shot.height() - 24, shot.width(), 24);
    QImage pressed;
    auto heardBoth = [&] {
        std::vector<double> levels;
        bool low = false;
        bool high = false;
        for (double f : frameFrequencies(ear.heard(), &levels)) {
            low = low || (f > 0.0 && std::abs(cents(f, 300.0)) < 50.0);
            high = high || (low && f > 0.0 && std::abs(cents(f, 500.0)) < 50.0);
        }
        return high;
    };
    ProgramRun::waitUntil(
        [&] {
            if (!XdoTool::run(hold(onRed, "1.2")))
                return false;
            pressed = keepShot(x, program->window, run, QStringLiteral("ranges-red-pressed.png"));
            XdoTool::run(XdoTool::moveTo(onRed + QPoint(c, 0), "0.05") +
                         XdoTool::moveTo(onRed + QPoint(2 * c, 0), "0.05") + XdoTool::moveTo(onGreen, "1.2"));
            keepShot(x, program->window, run, QStringLiteral("ranges-green-dragged.png"));
            XdoTool::run(release);
            XdoTool::park(program->away);
            QThread::msleep(1500);
            return heardBoth();
        },
        90000);
    EXPECT_TRUE(heardBoth()) << "300 Hz, then 500 Hz\n"
                             <<
        [&] {
            std::vector<double> levels;
            return heardText(frameFrequencies(ear.heard(), &levels));
        }() << "\n" << run.diagnostics();
    EXPECT_GT(changedShare(shot, pressed, statusBar), 0.002) << "the status bar reads out the pressed range";
    // The readout follows the pointer while no button is held: over Green it names Green.
    ASSERT_TRUE(XdoTool::run(XdoTool::moveTo(onGreen - QPoint(0, 3), "0.1") + XdoTool::moveTo(onGreen, "0.8")));
    const QImage hovered = keepShot(x, program->window, run, QStringLiteral("ranges-green-hovered.png"));
    XdoTool::park(program->away);
    EXPECT_GT(changedShare(pressed, hovered, statusBar), 0.002)
        << "the status bar reads out the range under the pointer";
    QThread::msleep(1500);
    ear.stop();
    std::vector<double> levels;
    const std::vector<double> heard = frameFrequencies(ear.heard(), &levels);
    std::size_t end = heard.size();
    while (end > 0 && heard[end - 1] <= 0.0)
        --end;
    EXPECT_GE(heard.size() - end, 15u) << "silence after the release\n" << heardText(heard);
    x.requestClose(program->window);

    // A second start in the light scheme: the chart on the scheme's light staff background, the ranges
    // at the same rows.
    ProgramRun light(QStringLiteral("ranges-light"));
    ASSERT_TRUE(seedProfiles(light, QStringLiteral("Walk Kinds"), QStringLiteral("<Options iconTheme=\"1\"/>")));
    const std::optional<Started> second = startSeeded(x, light, signalFolder);
    ASSERT_TRUE(second.has_value()) << light.diagnostics();
    // A window standing still is not yet drawn on a loaded machine: the picture waits for the panes.
    ASSERT_TRUE(ProgramWalk::waitForStillWindow(x, second->window)) << light.diagnostics();
    const QImage lit = keepShot(x, second->window, light, QStringLiteral("ranges-kinds-light.png"));
    const QRect background = column(0, 66.0, 180.0);
    int lightPixels = 0;
    for (int y = background.top(); y <= background.bottom(); ++y)
        for (int xx = background.left(); xx <= background.right(); ++xx)
            lightPixels += lightness(lit.pixel(xx, y)) > 200;
    EXPECT_GT(lightPixels, background.width() * background.height() / 2) << "the staff's light background; " << where;
    {
        SCOPED_TRACE("Red between 200 and 400 Hz, light scheme");
        standsAtItsBounds(lit, 0, 200.0, 400.0, red);
    }
    {
        SCOPED_TRACE("Green between 440 and 600 Hz, light scheme");
        standsAtItsBounds(lit, 3, 440.0, 600.0, green);
    }
}

} // namespace ProgramKeyboardStaffTest_detail
