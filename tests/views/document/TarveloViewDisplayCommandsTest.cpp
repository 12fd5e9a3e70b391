// The document view's pane and drawing commands: each pane command flips its pane's visibility
// bit, twice gives the state back, asks for the options commit with its reason, and its menu entry
// shows the bit as a check mark, enabled only while the analyzer pane it belongs to is shown; the
// drawing commands keep the waveform choices and the snapping modes in their fixed cycles.
#include "views/document/TarveloViewDisplayCommands.h"

#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"

#include <gtest/gtest.h>

#include <QAction>

#include <string>

namespace TarveloViewDisplayCommandsTests {

using Bit = Options::WindowVisibility::Bit;

struct PaneCase
{
    int id;
    Bit bit;
    const char* commit;
    /// Analyzer display mode in which the entry is disabled (-1: never).
    int disabledInMode;
};

const PaneCase paneCases[] = {
    {44, Options::WindowVisibility::timeline, "time ruler visibility changed", -1},
    {45, Options::WindowVisibility::waveformPane, "wave view visibility changed", -1},
    {60, Options::WindowVisibility::frequencyScale, "frequency scale visibility changed", -1},
    {61, Options::WindowVisibility::spectrumIntensityScale, "intensity scale visibility changed", 2},
    {62, Options::WindowVisibility::spectrogramTimeScale, "frequency view scale visibility changed", 1},
    {63, Options::WindowVisibility::timelineTimeScale, "timeline time scale visibility changed", -1},
};

TEST(TarveloViewDisplayCommands, PaneCommandsFlipTheirBitCommitAndShowItChecked)
{
    for (const PaneCase& c : paneCases) {
        SCOPED_TRACE(c.commit);
        Options::SkarnelOptions options;
        options.analyzerDisplayMode = 3;
        const std::uint32_t before = options.windowLayout.windowVisibility.bits();
        const bool wasShown = options.windowLayout.windowVisibility.isSet(c.bit);

        const TarveloViewDisplayCommands::Outcome first = TarveloViewDisplayCommands::run(c.id, options);
        ASSERT_TRUE(first.handled);
        EXPECT_STREQ(first.commit, c.commit);
        EXPECT_EQ(options.windowLayout.windowVisibility.isSet(c.bit), !wasShown);
        EXPECT_EQ(options.windowLayout.windowVisibility.bits() ^ before, 1u << c.bit) << "no other pane changes";

        QAction action;
        ASSERT_TRUE(TarveloViewDisplayCommands::update(c.id, options, action));
        EXPECT_TRUE(action.isCheckable());
        EXPECT_EQ(action.isChecked(), !wasShown);
        EXPECT_TRUE(action.isEnabled());

        TarveloViewDisplayCommands::run(c.id, options);
        EXPECT_EQ(options.windowLayout.windowVisibility.bits(), before) << "twice gives the state back";
        TarveloViewDisplayCommands::update(c.id, options, action);
        EXPECT_EQ(action.isChecked(), wasShown);

        for (unsigned mode : {1u, 2u, 3u}) {
            options.analyzerDisplayMode = mode;
            TarveloViewDisplayCommands::update(c.id, options, action);
            EXPECT_EQ(action.isEnabled(), static_cast<int>(mode) != c.disabledInMode) << "mode " << mode;
        }
    }
}

TEST(TarveloViewDisplayCommands, WaveformDrawingsAreExclusiveAndSnappingCycles)
{
    Options::SkarnelOptions options;
    const int waveforms[] = {290, 291, 292, 293};
    for (int chosen : waveforms) {
        ASSERT_TRUE(TarveloViewDisplayCommands::run(chosen, options).customUI);
        int checked = 0;
        for (int id : waveforms) {
            QAction action;
            TarveloViewDisplayCommands::update(id, options, action);
            if (action.isChecked()) {
                ++checked;
                EXPECT_EQ(id, chosen);
            }
        }
        EXPECT_EQ(checked, 1) << "exactly one waveform drawing is checked";
    }

    // Music notes: 1 <-> 3; spectral peaks: 2 <-> 0; tempered: 0 <-> 2 and 1 <-> 3.
    struct Snap
    {
        int id;
        int from;
        int to;
    };
    const Snap snaps[] = {{154, 1, 3}, {154, 3, 1}, {154, 0, 1}, {155, 2, 0}, {155, 1, 2},
                          {174, 0, 2}, {174, 3, 1}, {174, 2, 0}};
    for (const Snap& s : snaps) {
        options.snapMode = s.from;
        const TarveloViewDisplayCommands::Outcome outcome = TarveloViewDisplayCommands::run(s.id, options);
        EXPECT_TRUE(outcome.notifyOptions);
        EXPECT_EQ(options.snapMode, s.to) << "command " << s.id << " from " << s.from;
    }
}

TEST(TarveloViewDisplayCommands, DisplayModeAndCurvesAskForTheirUpdates)
{
    Options::SkarnelOptions options;
    options.analyzerDisplayMode = 3;
    EXPECT_EQ(TarveloViewDisplayCommands::run(210, options).level, 0) << "the mode in use changes nothing";
    EXPECT_EQ(TarveloViewDisplayCommands::run(208, options).level, 3);
    EXPECT_EQ(options.analyzerDisplayMode, 2u);
    TarveloViewDisplayCommands::run(207, options);
    EXPECT_EQ(options.analyzerDisplayMode, 2u) << "a mode without any analyzer pane keeps the spectrogram";

    const bool spectrogram = options.analyzerDisplayType->displaySpectrogram;
    EXPECT_EQ(TarveloViewDisplayCommands::run(248, options).level, 4);
    EXPECT_NE(options.analyzerDisplayType->displaySpectrogram, spectrogram);
    QAction action;
    TarveloViewDisplayCommands::update(248, options, action);
    EXPECT_EQ(action.isChecked(), options.analyzerDisplayType->displaySpectrogram);

    TarveloViewDisplayCommands::update(234, options, action);
    EXPECT_FALSE(action.isEnabled()) << "the average spectrum is never offered";
    EXPECT_FALSE(action.isChecked());

    EXPECT_FALSE(TarveloViewDisplayCommands::run(17, options).handled) << "undo is not a display command";
    EXPECT_FALSE(TarveloViewDisplayCommands::update(17, options, action));
}

} // namespace TarveloViewDisplayCommandsTests
