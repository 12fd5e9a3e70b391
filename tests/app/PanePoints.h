#pragma once
// Where on the screen a pane of the real program shows a time or a frequency, from the mapping it
// last drew with as its facts give it (ProgramState, PaneFacts): "time start" and "time end" at
// its leading and trailing edges, "frequency low" and "frequency high" at the bottom and the top
// of a vertical frequency axis, linear or logarithmic between them. A walk points at what the pane
// shows there, wherever the layout and the window put the pane.
#include "ProgramState.h"

#include <QPoint>

#include <cmath>
#include <optional>

namespace PanePoints {

/// The column of a pane with a horizontal time axis where it shows `seconds`; nothing without such
/// an axis or outside the pane.
inline std::optional<int> columnOf(const ProgramState::Pane& pane, double seconds)
{
    const double start = pane.facts.number(QStringLiteral("time start"));
    const double end = pane.facts.number(QStringLiteral("time end"));
    if (pane.facts.text(QStringLiteral("time axis")) != QStringLiteral("horizontal") || !(end > start) ||
        seconds < start || seconds >= end)
        return std::nullopt;
    return pane.rect.left() + int(std::floor((seconds - start) / (end - start) * pane.rect.width()));
}

/// The row of a pane with a vertical frequency axis where it shows `hz`; nothing without such an
/// axis or outside the pane.
inline std::optional<int> rowOf(const ProgramState::Pane& pane, double hz)
{
    const double low = pane.facts.number(QStringLiteral("frequency low"));
    const double high = pane.facts.number(QStringLiteral("frequency high"));
    if (pane.facts.text(QStringLiteral("frequency axis")) != QStringLiteral("vertical") || !(high > low) || hz < low ||
        hz >= high)
        return std::nullopt;
    const bool logarithmic = pane.facts.text(QStringLiteral("frequency scale")) == QStringLiteral("logarithmic");
    if (logarithmic && low <= 0.0)
        return std::nullopt;
    const double up = logarithmic ? std::log(hz / low) / std::log(high / low) : (hz - low) / (high - low);
    return pane.rect.top() + int(std::floor((1.0 - up) * pane.rect.height()));
}

/// The frequency a pane with a vertical frequency axis shows in the middle of its row `row` (the
/// inverse of rowOf); nothing without such an axis or outside the pane.
inline std::optional<double> frequencyAt(const ProgramState::Pane& pane, int row)
{
    const double low = pane.facts.number(QStringLiteral("frequency low"));
    const double high = pane.facts.number(QStringLiteral("frequency high"));
    if (pane.facts.text(QStringLiteral("frequency axis")) != QStringLiteral("vertical") || !(high > low) ||
        row < pane.rect.top() || row > pane.rect.bottom())
        return std::nullopt;
    const bool logarithmic = pane.facts.text(QStringLiteral("frequency scale")) == QStringLiteral("logarithmic");
    if (logarithmic && low <= 0.0)
        return std::nullopt;
    const double up = 1.0 - (row + 0.5 - pane.rect.top()) / pane.rect.height();
    return logarithmic ? low * std::pow(high / low, up) : low + up * (high - low);
}

/// The point of a pane with both axes where it shows `seconds` and `hz`.
inline std::optional<QPoint> pointOf(const ProgramState::Pane& pane, double seconds, double hz)
{
    const std::optional<int> column = columnOf(pane, seconds);
    const std::optional<int> row = rowOf(pane, hz);
    if (!column || !row)
        return std::nullopt;
    return QPoint(*column, *row);
}

} // namespace PanePoints
