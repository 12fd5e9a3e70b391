// What a frequency pane publishes of its filter bands: each band's edges where the bands are
// drawn, and each control's rectangle where a pointer over its middle and over its corners finds
// that very control (the pane's hover says so in "edited band"); the controls shown only with the
// note sliders' layer, pressed then, and not without it; a drag and the solo band as they are.
#include "FrequencyPaneRig.h"

#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FilterDrawEnvironment.h"
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/analysis/FrequencyFilterMetrics.h"
#include "rhi/PaneFacts.h"
#include "views/frequency/FrequencyViewInput.h"
#include "views/frequency/states/FilterStates.h"
#include "views/frequency/states/FreqViewState.h"

#include <QRect>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace FrequencyFilterFactsTests {

using FrequencyPaneRig::Document;
using namespace FreqViewStates;

struct BandFacts : ::testing::Test, Document
{
    BandFacts()
    {
        place(pane, 400, 300);
        FrequencyFilterMetrics(1.0, 1.5).layout(layout, 400, true, 0);
        pane.getDrawingContext()->filterLayout = &layout;
        filters().filters = {FrequencyFilter(200.0f, 400.0f, 1.0f), FrequencyFilter(1000.0f, 1500.0f, 1.0f)};
        filters().updateAnyEnabled();
        pane.frequencyInput();
        controller().setState(waitState);
    }

    FrequencyFilterData& filters() { return session->getSliderData().frequencyFilter; }
    GuiControllerQt& controller() { return pane.frequencyInput()->controller(); }
    GuiState& state() { return *controller().currentState(); }
    int rowOf(float hz) { return int(FrequencyFilterData::paneCoordinate(filterEnvironment(pane), hz)); }

    /// The pane's facts by key (texts as std::string, readable in a failure).
    std::map<std::string, std::string> facts()
    {
        PaneFacts out;
        pane.addFilterFacts(out);
        std::map<std::string, std::string> values;
        for (const QString& pair : out.text().split(QStringLiteral("; "))) {
            const qsizetype colon = pair.indexOf(QStringLiteral(": "));
            values[pair.left(colon).toStdString()] = pair.mid(colon + 2).toStdString();
        }
        return values;
    }
    /// Band k's "band <k> controls" by name.
    std::vector<std::pair<QString, QRect>> controls(int k)
    {
        std::vector<std::pair<QString, QRect>> found;
        const QString list = QString::fromStdString(facts()["band " + std::to_string(k) + " controls"]);
        for (const QString& entry : list.split(QStringLiteral(", "))) {
            const QStringList w = entry.split(QLatin1Char(' '));
            if (w.size() == 5)
                found.emplace_back(w[0], QRect(w[1].toInt(), w[2].toInt(), w[3].toInt(), w[4].toInt()));
        }
        return found;
    }
    std::string hover(QPoint at)
    {
        state().onMouseMove({}, at);
        return facts()["edited band"];
    }

    FrequencyViewSpectrogram pane{session.get(), nullptr, nullptr, 2};
    FilterControlLayout layout;
};

TEST_F(BandFacts, EveryControlIsFoundWhereItsRectangleSaysWhileTheSlidersLayerShowsThem)
{
    // The controls are drawn with the slider layer, which shows only with a note slider: one high
    // above the bands.
    addSlider(pane, 3200.0f, 0);
    EXPECT_EQ(facts()["band 1 edges"], std::to_string(rowOf(400.0f)) + " " + std::to_string(rowOf(200.0f)) + " px");
    EXPECT_EQ(facts()["band 2 edges"], std::to_string(rowOf(1500.0f)) + " " + std::to_string(rowOf(1000.0f)) + " px");
    EXPECT_EQ(facts()["edited band"], "none");

    // Over the lower band's upper edge, clear of its controls: it becomes the band being edited.
    EXPECT_EQ(hover(QPoint(200, rowOf(400.0f))), "1 upper edge");
    EXPECT_EQ(facts()["filter controls"], "shown");
    const std::vector<std::pair<QString, QRect>> first = controls(1);
    std::vector<std::string> names;
    for (const auto& [name, r] : first)
        names.push_back(name.toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"delete", "inclusive", "exclusive", "move", "strength", "enable", "solo"}));
    for (const auto& [name, r] : first) {
        SCOPED_TRACE(name.toStdString());
        for (const QPoint at : {r.center(), r.topLeft(), r.bottomRight(), r.topRight(), r.bottomLeft()}) {
            EXPECT_EQ(hover(at), "1 " + name.toStdString()) << at.x() << "," << at.y();
            // Back onto its edge, as a hand comes over the band, so that band 1 stays edited.
            hover(QPoint(200, rowOf(400.0f)));
        }
    }
    // The other band's enable and solo toggles take the pointer while band 1 is edited.
    for (const auto& [name, r] : controls(2))
        if (name == QStringLiteral("enable") || name == QStringLiteral("solo")) {
            EXPECT_EQ(hover(r.center()), "2 " + name.toStdString());
            hover(QPoint(200, rowOf(400.0f)));
        }

    // A press on the edge drags the band until the release.
    const QPoint edge(200, rowOf(400.0f));
    controller().setMousePosition(edge);
    state().onLeftButtonDown({}, edge);
    EXPECT_EQ(facts()["band dragging"], "yes");
    EXPECT_EQ(facts()["edited band"], "1 upper edge");
    state().onLeftButtonUp({}, edge);
    EXPECT_EQ(facts()["band dragging"], "no");

    // The solo toggle of the lower band: the only band shown enabled.
    EXPECT_EQ(facts()["band 2 state"], "enabled");
    for (const auto& [name, r] : controls(1))
        if (name == QStringLiteral("solo")) {
            hover(r.center());
            controller().setMousePosition(r.center());
            state().onLeftButtonDown({}, r.center());
            state().onLeftButtonUp({}, r.center());
        }
    EXPECT_EQ(facts()["band 1 state"], "enabled solo");
    EXPECT_EQ(facts()["band 2 state"], "disabled");
}

TEST_F(BandFacts, WithoutNoteSlidersTheControlsAreHiddenAndWhereTheyWouldBeOnlyTheEdgeIsFound)
{
    const int upper = rowOf(400.0f);
    EXPECT_EQ(hover(QPoint(200, upper)), "1 upper edge");
    EXPECT_EQ(facts()["filter controls"], "hidden");
    const std::vector<std::pair<QString, QRect>> first = controls(1);
    ASSERT_EQ(first.size(), 7u) << "where the controls would take the pointer";
    for (const auto& [name, r] : first) {
        SCOPED_TRACE(name.toStdString());
        // On the edge line the band's edge is found; five pixels beside it, on the control's
        // square but off the line, nothing of the band.
        const int edge = name == QStringLiteral("move") ? rowOf(200.0f) : upper;
        EXPECT_EQ(hover(QPoint(r.center().x(), edge)),
                  edge == upper ? "1 upper edge" : "1 lower edge");
        const int beside = edge == upper ? edge - 5 : edge + 5;
        ASSERT_TRUE(r.contains(QPoint(r.center().x(), beside)));
        EXPECT_EQ(hover(QPoint(r.center().x(), beside)), "none");
    }
}

} // namespace FrequencyFilterFactsTests
