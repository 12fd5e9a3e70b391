#pragma once
// The pitch line a spectrogram pane of the real program drew in its last frame, read from the
// pane's facts (ProgramState, PaneFacts: "pitch line", "pitch line start", "pitch line end",
// "pitch line range"): how many points, the first and the last along time, and its lowest and
// highest pitch. A walk reads what a command did to the drawn pitch from it, not from pixels.
#include "ProgramState.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <sstream>
#include <string>

struct PitchLineFacts
{
    int points = 0; ///< 0: no line drawn
    double startHz = 0.0;
    double startSeconds = 0.0;
    double endHz = 0.0;
    double endSeconds = 0.0;
    double lowHz = 0.0;
    double highHz = 0.0;

    /// The line of a pane; nothing when the pane gives no pitch line (not a spectrogram) or gives
    /// points it does not place.
    static std::optional<PitchLineFacts> of(const ProgramState::Pane& pane)
    {
        const ProgramState::Facts& f = pane.facts;
        if (!f.has(QStringLiteral("pitch line")))
            return std::nullopt;
        PitchLineFacts line;
        if (f.text(QStringLiteral("pitch line")) == QStringLiteral("none"))
            return line;
        // "<Hz> Hz at <s> s"
        const auto point = [&](const char* key, double& hz, double& seconds) {
            const QStringList parts = f.text(QString::fromLatin1(key)).split(QLatin1Char(' '));
            bool a = false;
            bool b = false;
            if (parts.size() == 5 && parts[2] == QStringLiteral("at")) {
                hz = parts[0].toDouble(&a);
                seconds = parts[3].toDouble(&b);
            }
            return a && b;
        };
        const std::optional<std::pair<double, double>> range = f.span(QStringLiteral("pitch line range"));
        const double points = f.number(QStringLiteral("pitch line"));
        if (!(points > 0.0) || !point("pitch line start", line.startHz, line.startSeconds) ||
            !point("pitch line end", line.endHz, line.endSeconds) || !range)
            return std::nullopt;
        line.points = int(points);
        line.lowHz = range->first;
        line.highHz = range->second;
        return line;
    }

    bool drawn() const { return points > 0; }

    std::string describe() const
    {
        if (!drawn())
            return "no pitch line";
        std::ostringstream out;
        out << points << " points from " << startHz << " Hz at " << startSeconds << " s to " << endHz << " Hz at "
            << endSeconds << " s, " << lowHz << " to " << highHz << " Hz";
        return out.str();
    }
};
