// FrequencyView: what the pane publishes of the frequency filter bands (the "filter controls"
// facts, see PaneFacts.h): whether it shows the bands' controls, which band the pointer is on or
// drags and with which of its parts, where each band's edges and controls take the pointer, and
// whether it is enabled.
#include "views/frequency/FrequencyView.h"

#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FilterDrawEnvironment.h"
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "rhi/PaneFacts.h"
#include "views/frequency/states/FilterStates.h"

#include <QStringList>

#include <cmath>

namespace {

/// The name of a band's control (FilterControlLayout's codes); "band" for none of them.
QString controlName(int code)
{
    using C = FilterControlLayout;
    switch (code) {
    case C::lowerEdge: return QStringLiteral("lower edge");
    case C::upperEdge: return QStringLiteral("upper edge");
    case C::moveHandleControl: return QStringLiteral("move");
    case C::deleteControl: return QStringLiteral("delete");
    case C::inclusiveControl: return QStringLiteral("inclusive");
    case C::exclusiveControl: return QStringLiteral("exclusive");
    case C::enableControl: return QStringLiteral("enable");
    case C::strengthControl: return QStringLiteral("strength");
    case C::soloControl: return QStringLiteral("solo");
    default: return QStringLiteral("band");
    }
}

/// "<name> <x> <y> <w> <h>" per control in pane pixels: the whole pixels the control's area
/// covers.
QString controlList(const std::vector<FrequencyFilterData::ControlArea>& areas, bool frequencyVertical,
                    double handle)
{
    QStringList texts;
    for (const FrequencyFilterData::ControlArea& area : areas) {
        const int alongStart = int(std::ceil(area.start));
        const int alongEnd = int(std::floor(area.start + area.length));
        const int acrossStart = int(std::ceil(area.edge - handle / 2.0));
        const int acrossEnd = int(std::floor(area.edge + handle / 2.0));
        const int along = alongEnd - alongStart + 1;
        const int across = acrossEnd - acrossStart + 1;
        const QString rect = frequencyVertical ? QStringLiteral("%1 %2 %3 %4").arg(alongStart).arg(acrossStart).arg(along).arg(across)
                                               : QStringLiteral("%1 %2 %3 %4").arg(acrossStart).arg(alongStart).arg(across).arg(along);
        texts << controlName(area.control) + QLatin1Char(' ') + rect;
    }
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", "));
}

} // namespace

void FrequencyView::addFilterFacts(PaneFacts& facts) const
{
    const FrequencyFilterData& filters = session->getSliderData().frequencyFilter;
    const FilterDrawEnvironment pane = FreqViewStates::filterEnvironment(drawingContext);
    const double handle = FreqViewStates::filterHandleSize(pane);
    facts.add(QStringLiteral("filter controls"),
              sliderLayerShown ? QStringLiteral("shown") : QStringLiteral("hidden"));
    const int edited = filters.indexOf(filters.activeFilter);
    facts.add(QStringLiteral("edited band"),
              edited >= 0 ? QStringLiteral("%1 %2").arg(edited + 1).arg(controlName(filters.hoverPart))
                          : QStringLiteral("none"));
    facts.add(QStringLiteral("band dragging"), filters.dragging ? QStringLiteral("yes") : QStringLiteral("no"));
    for (std::size_t i = 0; i < filters.filters.size(); ++i) {
        const FrequencyFilter& band = filters.filters[i];
        const QString key = QStringLiteral("band %1").arg(i + 1);
        facts.add(key + QStringLiteral(" edges"),
                  QStringLiteral("%1 %2 px")
                      .arg(int(FrequencyFilterData::paneCoordinate(pane, band.upperFrequency)))
                      .arg(int(FrequencyFilterData::paneCoordinate(pane, band.lowerFrequency))));
        facts.add(key + QStringLiteral(" controls"),
                  controlList(filters.controlAreas(pane, handle, band, true), pane.frequencyVertical, handle));
        // A solo band is the only one that sounds and shows enabled.
        const bool solo = &band == filters.soloFilter;
        const bool on = filters.soloFilter != nullptr ? solo : band.enabled;
        facts.add(key + QStringLiteral(" state"), QLatin1String(on ? "enabled" : "disabled") +
                                                       QLatin1String(solo ? " solo" : ""));
    }
}
