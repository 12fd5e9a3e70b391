#pragma once
// What the walks through the real program share: finding the program's windows by their titles,
// menu entries and file dialogs answered from the keyboard, screenshots kept for the developer to
// look at, and the measurements that hold a result against the known signal (pitch track, vibrato
// rate and extent, unvoiced stretches, peak level, the notes of a MIDI file).
#include "AccessibleTexts.h"
#include "ProgramRun.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QImage>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ProgramWalk {

// ---- the program's windows

/// The first window of the program whose title `wanted` accepts, once it is on screen: a window
/// bears its title before it is mapped, and keys or clicks meant for it then go to another window.
/// Nothing when none shows within `ms`; a window that hides counts as gone.
inline std::optional<xcb_window_t> waitForTitle(X11Windows& x, const ProgramRun& run,
                                                const std::function<bool(const QString&)>& wanted, int ms)
{
    std::optional<xcb_window_t> found;
    ProgramRun::waitUntil([&] {
        for (xcb_window_t window : x.topLevels())
            if (run.ownsPid(x.pidOf(window)) && wanted(x.titleOf(window)) && x.viewable(window)) {
                found = window;
                return true;
            }
        return false;
    }, ms);
    return found;
}

inline std::optional<xcb_window_t> waitForDialog(X11Windows& x, const ProgramRun& run, const QString& title, int ms)
{
    return waitForTitle(x, run, [&](const QString& shown) { return shown == title; }, ms);
}

/// The main window once it shows `document` saved (no mark of changes).
inline std::optional<xcb_window_t> waitForSaved(X11Windows& x, const ProgramRun& run, const QString& document, int ms)
{
    return waitForTitle(x, run, [&](const QString& shown) {
        return shown.startsWith(document + QLatin1Char(' ')) && shown.endsWith(QStringLiteral(" - Lumarel")) &&
               !shown.contains(QLatin1Char('*'));
    }, ms);
}

/// The main window once it shows `document` with changes.
inline std::optional<xcb_window_t> waitForChanged(X11Windows& x, const ProgramRun& run, const QString& document, int ms)
{
    return waitForTitle(x, run, [&](const QString& shown) {
        return shown.startsWith(document) && shown.endsWith(QStringLiteral(" - Lumarel")) && shown.contains(QLatin1Char('*'));
    }, ms);
}

/// The most common colour (RGB, no alpha) of `rect` of `image` (RGB32), sampled every `step`
/// pixels across and down.
inline QRgb mostCommonColour(const QImage& image, const QRect& rect, int step = 1)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); y += step)
        for (int x = rect.left(); x <= rect.right(); x += step)
            ++counts[image.pixel(x, y) & 0xffffff];
    QRgb common = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    return common;
}

/// The titles of the program's windows, for a failure message; those not on screen are marked.
inline std::string titles(X11Windows& x, const ProgramRun& run)
{
    QStringList out;
    for (xcb_window_t window : x.topLevels())
        if (run.ownsPid(x.pidOf(window)) && !x.titleOf(window).isEmpty())
            out << x.titleOf(window) + (x.viewable(window) ? QString() : QStringLiteral(" (not shown)"));
    return ("windows: " + out.join(QStringLiteral(" | "))).toStdString();
}

/// A menu entry from the keyboard: opens `menu` by its Alt key and, once the menu is shown (keys
/// typed before it is mapped would reach the window), types the entry's keys. A menu an earlier try
/// left open is closed first, one Escape per level, each seen gone before the next; Escape is
/// pressed only then, since on the window itself it is the Reset selection hotkey and would drop
/// the selection the entry is to act on. A tooltip the pointer raised is no popup
/// (X11Windows::popups): taken for the menu it would draw that Escape or have the entry typed into
/// the window before the menu is open.
inline bool menuEntry(X11Windows& x, const ProgramRun& run, X11Keys& keys, xcb_window_t window, const char* menu,
                      const QStringList& entry)
{
    if (!keys.focus(window))
        return false;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    for (int level = 0; level < 3 && x.findPopup(owns).has_value(); ++level) {
        const size_t open = x.popups(owns).size();
        if (!XdoTool::run({QStringLiteral("key"), QStringLiteral("Escape")}) ||
            !ProgramRun::waitUntil([&] { return x.popups(owns).size() < open; }, 5000))
            return false;
    }
    if (!XdoTool::run({QStringLiteral("key"), QString::fromLatin1(menu)}))
        return false;
    if (!ProgramRun::waitUntil([&] { return x.findPopup(owns).has_value(); }, 15000))
        return false;
    // The program takes the keys in order: a key that opens a submenu has it open for the next.
    QStringList arguments;
    for (const QString& key : entry)
        arguments << QStringLiteral("key") << key;
    return XdoTool::run(arguments);
}

/// A menu entry that opens the window `title`, tried up to three times (a key lost on a loaded
/// machine); the window, or nothing.
inline std::optional<xcb_window_t> menuDialog(X11Windows& x, const ProgramRun& run, X11Keys& keys, xcb_window_t window,
                                              const char* menu, const QStringList& entry, const QString& title)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!menuEntry(x, run, keys, window, menu, entry))
            continue;
        if (std::optional<xcb_window_t> dialog = waitForDialog(x, run, title, 10000))
            return dialog;
    }
    return std::nullopt;
}

/// The name field of the file dialog titled `title`, read through `a11y`; nothing while the
/// dialog is not in the program's tree.
inline std::optional<AccessibleTexts::Ref> fileNameField(AccessibleTexts& a11y, const QString& title)
{
    // Breadth first: the field is a child of the dialog itself, and the file list beside it can
    // be long.
    QList<AccessibleTexts::Ref> level;
    for (const AccessibleTexts::Ref& root : a11y.applications())
        for (const AccessibleTexts::Ref& top : a11y.children(root))
            if (a11y.nameOf(top) == title)
                level.append(top);
    for (int depth = 0; depth < 4 && !level.isEmpty(); ++depth) {
        QList<AccessibleTexts::Ref> next;
        for (const AccessibleTexts::Ref& ref : level)
            for (const AccessibleTexts::Ref& child : a11y.children(ref)) {
                if (a11y.roleOf(child) == QLatin1String("text"))
                    return child;
                next.append(child);
            }
        level = next;
    }
    return std::nullopt;
}

/// Puts `path` into the name field of the file dialog `dialog` and presses Return there, read
/// and written through `a11y` (the program started on its bus: ProgramRun::accessible()); with
/// `closes` the dialog is to take it and go (a folder is gone into instead).
/// The path is set as a whole once the field holds the program's keyboard focus, not typed key by
/// key: the dialog selects every folder a typed prefix names in its list and drops it at the next
/// key only while the field has the focus. The completer list that pops up as a path is typed
/// takes and gives back the keyboard, and on a loaded machine the field can be without the
/// focus for a moment in between; a folder selected then stays selected, and Return goes into
/// that folder and empties the field instead of taking the file. Return itself is a real key: the
/// field gives it to the dialog, which takes the path.
inline ::testing::AssertionResult answerFileDialog(X11Keys& keys, AccessibleTexts& a11y, xcb_window_t dialog,
                                                   const QString& path, bool closes = true)
{
    X11Windows x;
    const QString title = x.titleOf(dialog);
    std::optional<AccessibleTexts::Ref> field;
    const auto state = [&] {
        const bool focused = field && a11y.has(*field, AccessibleTexts::State::focused);
        const QString text = field ? a11y.textOf(*field).value_or(QString()) : QString();
        return QStringLiteral("the name field %1, %2focused, holding \"%3\"; the dialog %4")
            .arg(field ? QStringLiteral("found") : QStringLiteral("not found"), focused ? QString() : QStringLiteral("not "),
                 text, x.viewable(dialog) ? QStringLiteral("shown") : QStringLiteral("gone"))
            .toStdString();
    };
    if (!keys.focus(dialog))
        return ::testing::AssertionFailure() << "the file dialog \"" << title.toStdString() << "\" never took the focus";
    if (!ProgramRun::waitUntil([&] { return (field = fileNameField(a11y, title)).has_value() &&
                                             a11y.has(*field, AccessibleTexts::State::focused); }, 30000))
        return ::testing::AssertionFailure() << "the file dialog \"" << title.toStdString()
                                             << "\" never gave its name field the focus: " << state();
    if (!a11y.setTextOf(*field, path) || a11y.textOf(*field) != path)
        return ::testing::AssertionFailure() << "the path could not be put into the name field: " << state();
    if (!keys.press(dialog, QStringLiteral("Return")))
        return ::testing::AssertionFailure() << "Return could not be sent";
    if (closes && !ProgramRun::waitUntil([&] { return !x.viewable(dialog); }, 30000))
        return ::testing::AssertionFailure() << "the file dialog \"" << title.toStdString()
                                             << "\" did not take the path: " << state();
    return ::testing::AssertionSuccess();
}

/// Presses the default button of `dialog` (Return, which no field of a dialog with a default
/// button keeps for itself), so the dialog is taken as it offers itself; false when the dialog
/// never took the focus (nothing pressed then).
inline bool pressDefaultButton(X11Keys& keys, xcb_window_t dialog)
{
    if (!keys.focus(dialog))
        return false;
    return keys.press(dialog, QStringLiteral("Return"));
}

/// `shot` kept in the run's folder as `name` and, with LUMAREL_SCREENSHOT_DIR set, there as well.
inline void keep(const ProgramRun& run, const QImage& shot, const QString& name)
{
    shot.save(run.root() + QLatin1Char('/') + name);
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(dir + QLatin1Char('/') + name);
}

/// The window as it shows now, kept (keep) as `name`.
inline QImage keepShot(X11Windows& x, xcb_window_t window, const ProgramRun& run, const QString& name)
{
    const QImage shot = x.grab(window);
    keep(run, shot, name);
    return shot;
}

/// File > Export Audio of the document in `window` under the typed `name` (the window offers the
/// recording's folder and FLAC); the path of the FLAC once it is written, else empty.
inline QString exportAudioAs(X11Windows& x, const ProgramRun& run, X11Keys& keys, xcb_window_t window,
                             const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".flac");
    const std::optional<xcb_window_t> exporter =
        menuDialog(x, run, keys, window, "alt+f", {QStringLiteral("u")}, QStringLiteral("Export Audio"));
    if (!exporter || !keys.focus(*exporter))
        return {};
    keys.type(*exporter, name);
    keys.press(*exporter, QStringLiteral("Return"));
    // The writer renames its finished file into place, so the file is whole once it is there;
    // the walk goes on once the export window is gone as well.
    const bool written = ProgramRun::waitUntil([&] { return QFileInfo(path).size() > 0; }, 20000);
    const bool closed = ProgramRun::waitUntil([&] { return !x.viewable(*exporter); }, 20000);
    return written && closed ? path : QString();
}

// ---- measurements against the known signal

struct PitchPoint
{
    double time = 0.0; ///< seconds from the start of the samples
    double f0 = 0.0;   ///< Hz, 0 where the frame is unvoiced
};

/// A pitch track of mono `samples`: every 10 ms the shortest lag whose normalized autocorrelation
/// over 30 ms peaks within 5 % of the strongest between `low` and `high` Hz, refined by a
/// parabola; frames whose best correlation is under 0.8 count as unvoiced.
inline std::vector<PitchPoint> pitchTrack(const std::vector<float>& samples, double rate, double low, double high)
{
    std::vector<PitchPoint> track;
    const int window = int(rate * 0.03);
    const int minLag = int(std::floor(rate / high));
    const int maxLag = int(std::ceil(rate / low));
    const int hop = int(rate * 0.01);
    for (size_t start = 0; start + size_t(window + maxLag + 1) <= samples.size(); start += size_t(hop)) {
        const float* s = samples.data() + start;
        std::vector<double> r(size_t(maxLag + 2), 0.0);
        double energy0 = 0.0;
        for (int i = 0; i < window; ++i)
            energy0 += double(s[i]) * s[i];
        for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
            double sum = 0.0, energy1 = 0.0;
            for (int i = 0; i < window; ++i) {
                sum += double(s[i]) * s[i + lag];
                energy1 += double(s[i + lag]) * s[i + lag];
            }
            r[size_t(lag)] = energy0 > 0.0 && energy1 > 0.0 ? sum / std::sqrt(energy0 * energy1) : 0.0;
        }
        // The shortest lag that comes close to the best: a periodic signal correlates as well at
        // two or three periods, which would read an octave or more too low.
        double strongest = 0.0;
        for (int lag = minLag; lag <= maxLag; ++lag)
            strongest = std::max(strongest, r[size_t(lag)]);
        int best = minLag;
        for (int lag = minLag; lag <= maxLag; ++lag)
            if (r[size_t(lag)] >= 0.95 * strongest && r[size_t(lag)] >= r[size_t(lag - 1)] &&
                r[size_t(lag)] >= r[size_t(lag + 1)]) {
                best = lag;
                break;
            }
        PitchPoint point;
        point.time = (double(start) + window / 2.0) / rate;
        if (r[size_t(best)] >= 0.8) {
            const double a = r[size_t(best - 1)], b = r[size_t(best)], c = r[size_t(best + 1)];
            const double denominator = a - 2.0 * b + c;
            const double shift = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
            point.f0 = rate / (best + std::clamp(shift, -0.5, 0.5));
        }
        track.push_back(point);
    }
    return track;
}

struct Vibrato
{
    double centreHz = 0.0;  ///< the mean pitch
    double rateHz = 0.0;    ///< cycles per second
    double extentCents = 0.0; ///< half the swing, up or down from the centre
    int voicedFrames = 0;
};

/// The vibrato of the voiced frames of `track` between `from` and `to` seconds: the centre from the
/// mean in cents, the rate from the crossings of the centre, the extent from the swing's RMS (a
/// sine's amplitude is its RMS times the root of two).
inline Vibrato vibratoOf(const std::vector<PitchPoint>& track, double from, double to)
{
    std::vector<double> cents;
    std::vector<double> times;
    for (const PitchPoint& p : track)
        if (p.time >= from && p.time <= to && p.f0 > 0.0) {
            cents.push_back(1200.0 * std::log2(p.f0 / 440.0));
            times.push_back(p.time);
        }
    Vibrato v;
    v.voicedFrames = int(cents.size());
    if (cents.size() < 20)
        return v;
    double mean = 0.0;
    for (double c : cents)
        mean += c;
    mean /= double(cents.size());
    v.centreHz = 440.0 * std::pow(2.0, mean / 1200.0);
    double square = 0.0;
    for (double c : cents)
        square += (c - mean) * (c - mean);
    v.extentCents = std::sqrt(square / double(cents.size())) * std::sqrt(2.0);
    // Upward crossings of the centre, a frame apart at least; the rate from the first to the last.
    std::vector<double> upward;
    for (size_t i = 1; i < cents.size(); ++i)
        if (cents[i - 1] < mean && cents[i] >= mean && times[i] - times[i - 1] < 0.015)
            upward.push_back(times[i]);
    if (upward.size() >= 2)
        v.rateHz = double(upward.size() - 1) / (upward.back() - upward.front());
    return v;
}

struct Stretch
{
    double from = 0.0;
    double to = 0.0;
};

/// The stretches at least 100 ms long whose 10 ms frames stay `belowDb` under full scale (RMS).
inline std::vector<Stretch> quietStretches(const std::vector<float>& samples, double rate, double belowDb)
{
    std::vector<Stretch> out;
    const size_t frame = size_t(rate / 100);
    const double limit = std::pow(10.0, -belowDb / 20.0);
    double start = -1.0; // the start of the quiet stretch under way, or negative
    for (size_t i = 0; i + frame <= samples.size(); i += frame) {
        double sum = 0.0;
        for (size_t j = i; j < i + frame; ++j)
            sum += double(samples[j]) * samples[j];
        const bool quiet = std::sqrt(sum / double(frame)) < limit;
        const double t = double(i) / rate;
        if (quiet && start < 0.0)
            start = t;
        if (!quiet && start >= 0.0) {
            if (t - start >= 0.1)
                out.push_back({start, t});
            start = -1.0;
        }
    }
    if (start >= 0.0 && double(samples.size()) / rate - start >= 0.1)
        out.push_back({start, double(samples.size()) / rate});
    return out;
}

/// The user's Documents folder of the run, made when missing; empty when it cannot be made.
inline QString documentsFolder(const ProgramRun& run)
{
    const QString documents = run.root() + QStringLiteral("/home/Documents");
    return QDir().mkpath(documents) ? documents : QString();
}

/// A copy of the shared signal `name` from `signalFolder` in the run's Documents folder; its path,
/// or empty when it could not be made.
inline QString copyIntoDocuments(const ProgramRun& run, const QString& signalFolder, const QString& name)
{
    const QString documents = documentsFolder(run);
    const QString copy = documents + QLatin1Char('/') + name;
    return !documents.isEmpty() && QFile::copy(signalFolder + QLatin1Char('/') + name, copy) ? copy : QString();
}

// Encodes a WAV file as MP3 with ffmpeg (LAME); empty when it worked, else ffmpeg's complaint.
inline std::string encodeMp3(const QString& wav, const QString& mp3)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("/usr/bin/ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-i"), wav, QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), mp3});
    if (ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0)
        return {};
    const std::string complaint = ffmpeg.readAllStandardError().toStdString();
    return complaint.empty() ? std::string("ffmpeg did not finish") : complaint;
}

inline double peakDb(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak > 0.0f ? 20.0 * std::log10(double(peak)) : -1000.0;
}

struct MidiNote
{
    int key = -1;
    double on = 0.0;  ///< seconds
    double off = 0.0; ///< seconds
    int bend = 0;     ///< the pitch bend given before it, -8192..8191 (0 none)
};

/// The notes of a Standard MIDI File with one tempo (its ticks turned into seconds by the file's
/// first tempo and division); nothing when the file does not parse.
inline std::optional<std::vector<MidiNote>> midiNotes(const QByteArray& bytes)
{
    auto u16 = [&](int at) { return (uchar(bytes[at]) << 8) | uchar(bytes[at + 1]); };
    auto u32 = [&](int at) { return (u16(at) << 16) | u16(at + 2); };
    if (bytes.size() < 14 || !bytes.startsWith("MThd"))
        return std::nullopt;
    const int tracks = u16(10);
    const int division = u16(12);
    double secondsPerTick = 0.5 / division; // 120 bpm until a tempo says otherwise
    std::vector<MidiNote> notes;
    int at = 8 + u32(4);
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > bytes.size() || bytes.mid(at, 4) != "MTrk")
            return std::nullopt;
        const int end = at + 8 + u32(at + 4);
        if (end > bytes.size())
            return std::nullopt;
        at += 8;
        long ticks = 0;
        int running = 0;
        int bend = 0;
        std::vector<MidiNote> open;
        while (at < end) {
            long delta = 0;
            for (int i = 0; i < 4 && at < end; ++i) {
                const uchar b = uchar(bytes[at++]);
                delta = (delta << 7) | (b & 0x7f);
                if (!(b & 0x80))
                    break;
            }
            ticks += delta;
            int status = uchar(bytes[at]);
            if (status & 0x80)
                ++at;
            else
                status = running;
            if (status == 0xff) {
                const int type = uchar(bytes[at]);
                const int length = uchar(bytes[at + 1]); // the writer's meta events are short
                if (type == 0x51 && length == 3)
                    secondsPerTick = ((uchar(bytes[at + 2]) << 16) | (uchar(bytes[at + 3]) << 8) | uchar(bytes[at + 4])) /
                                     1e6 / division;
                at += 2 + length;
                continue;
            }
            running = status;
            const int kind = status & 0xf0;
            const int d1 = uchar(bytes[at]);
            const int d2 = kind == 0xc0 || kind == 0xd0 ? 0 : uchar(bytes[at + 1]);
            at += kind == 0xc0 || kind == 0xd0 ? 1 : 2;
            const double seconds = double(ticks) * secondsPerTick;
            if (kind == 0xe0)
                bend = ((d2 << 7) | d1) - 8192;
            else if (kind == 0x90 && d2 > 0)
                open.push_back({d1, seconds, seconds, bend});
            else if (kind == 0x80 || (kind == 0x90 && d2 == 0))
                for (auto it = open.begin(); it != open.end(); ++it)
                    if (it->key == d1) {
                        it->off = seconds;
                        notes.push_back(*it);
                        open.erase(it);
                        break;
                    }
        }
        at = end;
    }
    return notes;
}

/// Asks the program to end (a close of its main window `window`) and, when it asks whether to
/// save, declines; true once it has ended. It either ends at once or shows the question first, so
/// the wait ends on whichever comes (each within `ms`).
inline bool endWithoutSaving(X11Windows& x, const ProgramRun& run, QProcess& program, xcb_window_t window,
                             int ms = 60000)
{
    x.requestClose(window);
    const auto owns = [&](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> ask;
    ProgramRun::waitUntil([&] {
        program.waitForFinished(10);
        return program.state() == QProcess::NotRunning ||
               (ask = x.findViewable(QStringLiteral("Save Changes?"), owns)).has_value();
    }, ms);
    if (ask) {
        // Given to the question's window itself: a key typed right after the focus moved there can
        // still reach the main window.
        X11Keys keys;
        keys.focus(*ask);
        keys.press(*ask, QStringLiteral("n"));
    }
    return program.state() == QProcess::NotRunning || program.waitForFinished(ms);
}

} // namespace ProgramWalk
