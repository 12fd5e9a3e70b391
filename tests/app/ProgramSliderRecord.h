#pragma once
// What the slider walks share: a recording of a tone with a pause whose comment holds the note
// sliders (as a saved document keeps them), and the document's session record as the program
// writes it (what a crash restore brings back), read for its "SliderData" element.
#include "ProgramRun.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "common/TestWav.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

#include <QFile>
#include <QPoint>
#include <QThread>

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace ProgramSliderRecord {

/// The "SliderData" element of the newest session record (of the file `file` when given), as
/// written; empty when there is none yet, nothing while the program holds the database locked (the
/// caller asks again).
inline std::optional<std::string> recordedSliders(const ProgramRun& run, const QString& file = {})
{
    const QString path = run.dataFolder() + QStringLiteral("hvMetaData.db");
    if (!QFile::exists(path))
        return std::string();
    try {
        SqliteConnection db(path.toStdString());
        SqliteStatement query(db, file.isEmpty()
                                      ? "SELECT xml FROM app_sessions WHERE xml IS NOT NULL ORDER BY session_id DESC"
                                      : "SELECT xml FROM app_sessions WHERE xml IS NOT NULL AND fullpath=? "
                                        "ORDER BY session_id DESC");
        if (!file.isEmpty())
            query.bindText(1, file.toStdString());
        if (!query.step())
            return std::string();
        const std::string xml = query.getText(0);
        const std::size_t from = xml.find("<SliderData");
        const std::size_t to = xml.find("</SliderData>");
        if (from == std::string::npos || to == std::string::npos)
            return std::string();
        return xml.substr(from, to + 13 - from);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Waits (at most `ms`) until the record's sliders (of the file `file` when given) satisfy
/// `holds`; the last value read.
template <typename Holds>
std::string waitForRecord(const ProgramRun& run, Holds holds, int ms, const QString& file = {})
{
    std::string last;
    ProgramRun::waitUntil([&] {
        const std::optional<std::string> read = recordedSliders(run, file);
        if (!read)
            return false;
        last = *read;
        return holds(last);
    }, ms);
    return last;
}

/// The program's window on "tones.wav" once it is on screen: its corner, and a point outside it
/// where the pointer is parked (a pointer over the panes would show in their pictures).
struct TonesWindow
{
    xcb_window_t id;
    QPoint origin;
    QPoint away;
};

inline std::optional<TonesWindow> waitForTonesWindow(X11Windows& x, const ProgramRun& run)
{
    std::optional<xcb_window_t> window;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (window = x.findViewable(QStringLiteral("tones.wav - Lumarel"), owns)).has_value(); },
                          90000);
    const std::optional<QRect> rect = window ? x.rectOf(*window) : std::nullopt;
    if (!rect)
        return std::nullopt;
    const TonesWindow found{*window, rect->topLeft(), rect->topLeft() + QPoint(rect->width() + 100, rect->height() + 100)};
    XdoTool::park(found.away);
    return found;
}

/// A tone of `hz` (with its first `harmonics` partials, the k-th at 1/k) for 2 s, half a second of
/// silence and 2.5 s of the tone again (the pane finds the signal by its gap), with `comment` (the
/// document's settings with its sliders).
inline bool writeTonesFile(const QString& path, const char* comment, double hz = 220.0, int harmonics = 1)
{
    constexpr int rate = 44100;
    return TestWav::write(path, {.rate = rate, .comment = comment}, 5 * rate, [&](int i, int) {
        const double t = double(i) / rate;
        if (t >= 2.0 && t < 2.5)
            return short(0);
        double v = 0.0;
        for (int k = 1; k <= harmonics; ++k)
            v += std::sin(2.0 * M_PI * k * hz * t) / k;
        return short(12000.0 / (harmonics > 1 ? 2.0 : 1.0) * v);
    });
}

/// Edit > Undo ("u") or Edit > Redo ("r") from the keyboard, tried up to three times (a key lost
/// on a loaded machine), until the program logs `logged` once more than before.
inline bool historyStep(const ProgramRun& run, X11Keys& keys, xcb_window_t window, const QString& mnemonic,
                        const QString& logged)
{
    const qsizetype seen = run.log().count(logged);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!keys.focus(window))
            continue;
        XdoTool::keys({QStringLiteral("alt+e"), mnemonic});
        if (ProgramRun::waitUntil([&] { return run.log().count(logged) > seen; }, 10000))
            return true;
        XdoTool::keys({QStringLiteral("Escape")});
    }
    return false;
}

} // namespace ProgramSliderRecord
