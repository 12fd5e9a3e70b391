#pragma once
// The frequency filter bands of the real program as its facts give them (ProgramState, PaneFacts:
// the document's "filter bands", a frequency pane's "filter controls", "edited band", "band
// dragging", "band <k> edges", "band <k> controls", "band <k> state"), placed on the screen: where
// a band's edges lie and where its controls take the pointer. A walk presses there and reads what
// a press did to the bands, instead of finding the bands' frames on a picture.
#include "ProgramState.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace FilterBandFacts {

struct Band
{
    int index = 0;  ///< from 1, in the document's list
    int upper = -1; ///< the screen rows of its upper and lower frequency (a vertical frequency axis)
    int lower = -1;
    QString state;  ///< "enabled", "disabled", with " solo" for the solo band
    std::map<QString, QRect> controls; ///< on the screen, by name ("delete", "move", ...)

    QRect control(const QString& name) const
    {
        const auto found = controls.find(name);
        return found != controls.end() ? found->second : QRect();
    }
};

/// The document's bands, "<a> to <b> Hz" each, by lower edge; empty for "none".
inline std::vector<std::pair<double, double>> bandsHz(const ProgramState::Document& document)
{
    std::vector<std::pair<double, double>> bands;
    for (const QString& entry : document.facts.text(QStringLiteral("filter bands")).split(QStringLiteral(", "))) {
        const QStringList words = entry.split(QLatin1Char(' '));
        if (words.size() >= 3 && words[1] == QStringLiteral("to"))
            bands.emplace_back(words[0].toDouble(), words[2].toDouble());
    }
    return bands;
}

/// Band `index` (from 1) as the pane places it; nothing when the pane has no such band.
inline std::optional<Band> band(const ProgramState::Pane& pane, int index)
{
    const QString key = QStringLiteral("band %1").arg(index);
    const QStringList edges = pane.facts.text(key + QStringLiteral(" edges")).split(QLatin1Char(' '));
    if (edges.size() < 3)
        return std::nullopt;
    const QPoint corner = pane.rect.topLeft();
    Band b;
    b.index = index;
    b.upper = corner.y() + edges[0].toInt();
    b.lower = corner.y() + edges[1].toInt();
    b.state = pane.facts.text(key + QStringLiteral(" state"));
    for (const QString& entry : pane.facts.text(key + QStringLiteral(" controls")).split(QStringLiteral(", "))) {
        const QStringList words = entry.split(QLatin1Char(' '));
        if (words.size() != 5)
            continue;
        b.controls[words[0]] =
            QRect(corner.x() + words[1].toInt(), corner.y() + words[2].toInt(), words[3].toInt(), words[4].toInt());
    }
    return b;
}

/// The band the pointer is on or drags and its part ("2 upper edge"), or "none".
inline QString edited(const ProgramState::Pane& pane)
{
    return pane.facts.text(QStringLiteral("edited band"));
}

inline bool controlsShown(const ProgramState::Pane& pane)
{
    return pane.facts.text(QStringLiteral("filter controls")) == QStringLiteral("shown");
}

inline bool dragging(const ProgramState::Pane& pane)
{
    return pane.facts.text(QStringLiteral("band dragging")) == QStringLiteral("yes");
}

/// A point on `row` (an edge of `b`) inside the pane and clear of the band's controls, nearest
/// the pane's middle: the pointer there is on the edge and on nothing else.
inline std::optional<QPoint> clearOfControls(const ProgramState::Pane& pane, const Band& b, int row)
{
    const int middle = pane.rect.center().x();
    for (int d = 0; d < pane.rect.width() / 2 - 10; ++d)
        for (const int x : {middle + d, middle - d}) {
            bool clear = true;
            for (const auto& [name, r] : b.controls)
                clear = clear && !r.adjusted(-4, -4, 4, 4).contains(QPoint(x, row));
            if (clear)
                return QPoint(x, row);
        }
    return std::nullopt;
}

/// The pane's band facts for a failure message.
inline std::string describe(const ProgramState::Pane& pane)
{
    std::ostringstream out;
    for (const auto& [key, value] : pane.facts.values)
        if (key.startsWith(QStringLiteral("band")) || key == QStringLiteral("edited band") ||
            key == QStringLiteral("filter controls"))
            out << key.toStdString() << ": " << value.toStdString() << "; ";
    out << "pane at " << pane.rect.x() << "," << pane.rect.y();
    return out.str();
}

} // namespace FilterBandFacts
