#pragma once
// The note sliders of the real program's spectrogram as its facts give them (ProgramState,
// PaneFacts: "note sliders", "slider <k>", "slider <k> span", "slider <k> lines", "slider <k>
// handles"), placed on the screen: where the last drawing put each slider's edges, lines, labels,
// limit handles and reposition box. A walk presses and drags there, wherever the layout and the
// window put the pane, instead of finding the sliders on a picture.
#include "ProgramState.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace NoteSliderFacts {

struct Line
{
    int number = 0; ///< 0 the fundamental, n overtone n, -n undertone n
    double hz = 0.0;
    int row = -1;   ///< on the screen (a vertical frequency axis)
    QRect label;    ///< on the screen; empty without a label drawn
};

struct Slider
{
    int index = 0; ///< from 1, in the document's list
    double fundamental = 0.0;
    int left = -1;  ///< screen columns of its edges (a horizontal time axis)
    int right = -1;
    std::vector<Line> lines; ///< lowest first
    QRect overtoneHandle;    ///< on the screen; empty when not placed
    QRect undertoneHandle;
    QRect box;

    int centre() const { return (left + right) / 2; }
    int top() const { return lines.back().row; }
    int bottom() const { return lines.front().row; }
    const Line* line(int number) const
    {
        for (const Line& l : lines)
            if (l.number == number)
                return &l;
        return nullptr;
    }
};

namespace detail {

inline QRect rectOf(const QStringList& words, qsizetype at, QPoint offset)
{
    if (words.size() < at + 4)
        return {};
    return QRect(words[at].toInt() + offset.x(), words[at + 1].toInt() + offset.y(), words[at + 2].toInt(),
                 words[at + 3].toInt());
}

} // namespace detail

/// The numbers of the sliders the pane shows (empty while it shows none).
inline std::vector<int> shown(const ProgramState::Pane& pane)
{
    std::vector<int> found;
    for (const QString& word : pane.facts.text(QStringLiteral("note sliders")).split(QLatin1Char(' ')))
        if (bool ok = false; word.toInt(&ok) > 0 && ok)
            found.push_back(word.toInt());
    return found;
}

/// Slider `index` (from 1) as the pane placed it; nothing when the pane does not show it.
inline std::optional<Slider> slider(const ProgramState::Pane& pane, int index)
{
    const QString key = QStringLiteral("slider %1").arg(index);
    if (!pane.facts.has(key))
        return std::nullopt;
    const QPoint corner = pane.rect.topLeft();
    Slider s;
    s.index = index;
    s.fundamental = pane.facts.number(key);
    const QStringList span = pane.facts.text(key + QStringLiteral(" span")).split(QLatin1Char(' '));
    if (span.size() >= 3) {
        s.left = corner.x() + span[0].toInt();
        s.right = corner.x() + span[2].toInt();
    }
    for (const QString& entry : pane.facts.text(key + QStringLiteral(" lines")).split(QStringLiteral(", "))) {
        // "<n> <Hz> Hz at <p>[ label <x> <y> <w> <h>]"
        const QStringList words = entry.split(QLatin1Char(' '));
        if (words.size() < 5 || words[3] != QStringLiteral("at"))
            continue;
        Line line;
        line.number = words[0].toInt();
        line.hz = words[1].toDouble();
        line.row = corner.y() + words[4].toInt();
        if (words.size() >= 10 && words[5] == QStringLiteral("label"))
            line.label = detail::rectOf(words, 6, corner);
        s.lines.push_back(line);
    }
    for (const QString& entry : pane.facts.text(key + QStringLiteral(" handles")).split(QStringLiteral(", "))) {
        const QStringList words = entry.split(QLatin1Char(' '));
        if (words.size() < 5)
            continue;
        const QRect r = detail::rectOf(words, 1, corner);
        if (words[0] == QStringLiteral("overtone"))
            s.overtoneHandle = r;
        else if (words[0] == QStringLiteral("undertone"))
            s.undertoneHandle = r;
        else if (words[0] == QStringLiteral("box"))
            s.box = r;
    }
    if (s.lines.empty())
        return std::nullopt;
    return s;
}

/// The pane of that kind ("Spectrogram", "Spectrum") of the only document shown, else null.
inline const ProgramState::Pane* paneOf(const ProgramState::Snapshot& state,
                                        const QString& kind = QStringLiteral("Spectrogram"))
{
    return state.documents.size() == 1 ? state.documents.front().pane(kind) : nullptr;
}

/// Slider `index` of the only document's pane of that kind once the program has settled with it
/// placed showing `lines` lines and its reposition box; the pane it was read from in `pane` (when
/// given).
inline std::optional<Slider> settledSlider(ProgramState& state, int index, std::size_t lines, int ms,
                                           ProgramState::Pane* pane = nullptr,
                                           const QString& kind = QStringLiteral("Spectrogram"))
{
    std::optional<Slider> found;
    const bool settled = state.settle(ms) && state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const ProgramState::Pane* p = paneOf(s, kind);
            found = p != nullptr ? slider(*p, index) : std::nullopt;
            if (found && pane != nullptr)
                *pane = *p;
            return found && found->lines.size() >= lines && !found->box.isEmpty() && s.drawingCurrent();
        },
        ms, QStringLiteral("slider-%1-placed").arg(index));
    return settled ? found : std::nullopt;
}

/// A slider for a failure message.
inline std::string describe(const Slider& s)
{
    std::ostringstream out;
    out << "slider " << s.index << " (" << s.fundamental << " Hz) columns " << s.left << " to " << s.right << ", lines";
    for (const Line& l : s.lines)
        out << " [" << l.number << " " << l.hz << " Hz row " << l.row << "]";
    out << ", box " << s.box.x() << "," << s.box.y();
    return out.str();
}

} // namespace NoteSliderFacts
