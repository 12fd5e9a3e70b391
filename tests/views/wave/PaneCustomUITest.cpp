// The panes of a document follow the user's customisation: each pane is in the engine's registry
// exactly once while it exists (it is a listener through its ranged-view base only), so a colour
// scheme switch, which tells the registry, reaches each pane once; a closed pane is told nothing.
#include "WavePaneRig.h"

#include "Engine/filestore/CustomUIListenerList.h"
#include "views/wave/TimeRulerView.h"
#include "views/wave/WaveView.h"
#include "widgets/ColorSchemeSetting.h"

#include <gtest/gtest.h>

#include <memory>

namespace PaneCustomUITests {

template <class Pane>
class Counting : public Pane
{
public:
    using Pane::Pane;
    void customUIChanged() override
    {
        ++calls;
        Pane::customUIChanged();
    }
    int calls = 0;
};

TEST(PaneCustomUI, AColourSchemeSwitchTellsEachPaneOnceAndAClosedPaneNothing)
{
    WavePaneRig::Document doc;
    ASSERT_TRUE(doc.ok);
    CustomUIListenerList& registry = doc.engine.handle->getCustomUIListeners();
    const int before = registry.size();
    auto wave = std::make_unique<Counting<WaveView>>(doc.session, nullptr, 6);
    EXPECT_EQ(registry.size(), before + 1) << "the waveform pane is registered once";
    auto ruler = std::make_unique<Counting<TimeRulerView>>(doc.session, nullptr, 7);
    EXPECT_EQ(registry.size(), before + 2) << "the time-ruler pane is registered once";

    refreshTheme(); // what a switch of the colour scheme ends with
    EXPECT_EQ(wave->calls, 1);
    EXPECT_EQ(ruler->calls, 1);

    wave.reset();
    EXPECT_EQ(registry.size(), before + 1);
    refreshTheme();
    EXPECT_EQ(ruler->calls, 2);
}

} // namespace PaneCustomUITests
