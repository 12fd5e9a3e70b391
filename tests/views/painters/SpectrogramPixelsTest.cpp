// The spectrogram painter on a real rasteriser: a known column store whose ring wraps in the
// middle of the visible range shows each cell in the colour the colour map gives its level, at
// the screen column of its column and the row of its bin, with the selected background inside
// the time selection.
#include "rhi/GpuScene.h"

#include "Engine/analysis/ColumnSlot.h"
#include "Engine/analysis/SpectrogramColumnSettings.h"
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/painters/FreqColorEntries.h"
#include "views/painters/SpectrogramColorMap.h"
#include "views/painters/SpectrogramPainter.h"
#include "views/painters/PitchLineScene.h"

#include <cmath>

namespace {
constexpr int kSpectrogramWidth = 200;  // pane and ring: one column per pixel
constexpr int kSpectrogramHeight = 100; // pane and bins: one bin per pixel row
constexpr int kFirstColumn = 1000;

// Columns [1000, 1200) in a ring whose first visible column lives in row 150, so the upload
// crosses the ring's end at column 1050 (inside the first block below).
void fillState(ColumnSlot& slot)
{
    SpectrogramColumnSettings settings;
    settings.width = kSpectrogramWidth;
    settings.pixelRows = kSpectrogramHeight;
    settings.bins = kSpectrogramHeight;
    settings.sampleRate = 44100.0;
    settings.fixedValuesPerColumn = kSpectrogramHeight;
    slot.reset(settings);
    slot.columnRange = FrameRange(kFirstColumn, kFirstColumn + kSpectrogramWidth);
    slot.validRange = slot.columnRange;
    slot.ringSize = kSpectrogramWidth;
    slot.ringOffset = 150;
    slot.hop = 256;
    slot.selectionColumns = FrameRange(150, 181);
    slot.addColumns(slot.columnRange, true);
    for (int c = slot.columnRange.start; c < slot.columnRange.end; ++c) {
        float* v = slot.columnData(c);
        const int k = c - kFirstColumn;
        for (int b = 0; b < kSpectrogramHeight; ++b) {
            float level = 0.0f;
            if (k >= 40 && k < 60 && b >= 30 && b < 50)
                level = 1.0f;
            else if (k >= 100 && k < 120 && b >= 70 && b < 80)
                level = 0.6f;
            v[b] = level;
        }
    }
    slot.updated = true;
}

QColor entryColor(const QImage& map, int index, int row)
{
    const QColor c = map.pixelColor(index, row);
    return QColor(c.red(), c.green(), c.blue());
}
} // namespace

TEST(SpectrogramPixels, KnownCellsShowTheirColoursAtTheirColumnsAndBins)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 160);
    const QRect pane(QPoint(20, 10), QSize(kSpectrogramWidth, kSpectrogramHeight));
    ColumnSlot slot;
    fillState(slot);
    SpectrogramPainter painter(scene.session, true, nullptr);
    std::atomic<int> uploads{0};
    scene.addPane(
        pane,
        [&](RhiRenderContext& ctx) {
            painter.onResize(kSpectrogramWidth, kSpectrogramHeight, 1.0);
            painter.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            painter.clear();
            ASSERT_TRUE(painter.prepare(slot, ctx));
            uploads = painter.lastUploadPieces();
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);

    EXPECT_EQ(uploads.load(), 2) << "the columns cross the ring's end once";
    EXPECT_EQ(painter.levelTextureSize(), QSize(kSpectrogramHeight, kSpectrogramWidth));
    EXPECT_EQ(painter.colorMapSize(), QSize(SpectrogramColorMap::entries, 2));

    const QImage map =
        SpectrogramColorMap::build(*scene.engine.handle->getOptions().colorGradient,
                                   ColorTable::getRgb(FreqColorEntries::background),
                                   ColorTable::getRgb(FreqColorEntries::selectedBackground));
    const QColor background = entryColor(map, 0, 0);
    const QColor selected = entryColor(map, 0, 1);
    ASSERT_NE(background, selected);
    // Column k of the visible range is window column 20 + k; bin b is window row 10 + 99 - b.
    expectRegion(image, QRect(62, 62, 16, 16), entryColor(map, 4095, 0), 3,
                 "level 1.0 in columns 40..59 (across the ring's end), bins 30..49");
    expectRegion(image, QRect(122, 32, 16, 6), entryColor(map, 2457, 0), 3, "level 0.6 in columns 100..119, bins 70..79");
    expectRegion(image, QRect(23, 13, 30, 40), background, 3, "level 0 before the blocks");
    expectRegion(image, QRect(172, 12, 27, 96), selected, 3, "level 0 inside the selection (columns 150..180)");
    expectRegion(image, QRect(204, 12, 14, 96), background, 3, "level 0 after the selection");
    // The blocks end where their cells end.
    expectRegion(image, QRect(58, 62, 1, 16), background, 3, "column 39");
    expectRegion(image, QRect(62, 81, 16, 1), background, 3, "bin 28");
}

TEST(SpectrogramPixels, HorizontalFrequencyAxisPutsColumnZeroAtTheTop)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 240);
    // Frequency along x (100 pixels), time down (200 columns).
    const QRect pane(QPoint(20, 10), QSize(kSpectrogramHeight, kSpectrogramWidth));
    ColumnSlot slot;
    fillState(slot);
    slot.selectionColumns = FrameRange();
    SpectrogramPainter painter(scene.session, false, nullptr);
    scene.addPane(
        pane,
        [&](RhiRenderContext& ctx) {
            painter.onResize(kSpectrogramHeight, kSpectrogramWidth, 1.0);
            painter.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            painter.clear();
            ASSERT_TRUE(painter.prepare(slot, ctx));
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);

    const QImage map =
        SpectrogramColorMap::build(*scene.engine.handle->getOptions().colorGradient,
                                   ColorTable::getRgb(FreqColorEntries::background),
                                   ColorTable::getRgb(FreqColorEntries::selectedBackground));
    // Column k is window row 10 + k; bin b is window column 20 + b.
    expectRegion(image, QRect(52, 52, 16, 16), entryColor(map, 4095, 0), 3, "level 1.0: columns 40..59, bins 30..49");
    expectRegion(image, QRect(92, 112, 6, 16), entryColor(map, 2457, 0), 3, "level 0.6: columns 100..119, bins 70..79");
    expectRegion(image, QRect(22, 12, 96, 25), entryColor(map, 0, 0), 3, "level 0 in the first columns");
}

namespace {
// A slot of `ring` columns from column 0 (ring offset 0) with a block of level 1.0 over the
// columns [100, 120) and the bins [30, 50).
void fillRing(ColumnSlot& slot, int ring)
{
    SpectrogramColumnSettings settings;
    settings.width = ring;
    settings.pixelRows = kSpectrogramHeight;
    settings.bins = kSpectrogramHeight;
    settings.sampleRate = 44100.0;
    settings.fixedValuesPerColumn = kSpectrogramHeight;
    slot.reset(settings);
    slot.columnRange = FrameRange(0, ring);
    slot.validRange = slot.columnRange;
    slot.ringSize = ring;
    slot.ringOffset = 0;
    slot.hop = 256;
    slot.addColumns(slot.columnRange, true);
    for (int c = 0; c < ring; ++c)
        for (int b = 0; b < kSpectrogramHeight; ++b)
            slot.columnData(c)[b] = c >= 100 && c < 120 && b >= 30 && b < 50 ? 1.0f : 0.0f;
    slot.updated = true;
}
} // namespace

// A pane that changed width: its ring follows a frame or more later. Column k of the view stays
// at pixel k in both panes: above, the level texture was made for a ring of 180 columns and the
// ring then grows to the pane's 200; below, the ring still holds 180 columns while the time axis
// spreads 200 over the pane.
TEST(SpectrogramPixels, ColumnsStayAtTheirPixelsWhileTheRingFollowsTheWidth)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 240);
    const QRect grown(QPoint(20, 10), QSize(kSpectrogramWidth, kSpectrogramHeight));
    const QRect lagging(QPoint(20, 130), QSize(kSpectrogramWidth, kSpectrogramHeight));
    ColumnSlot before;
    ColumnSlot after;
    ColumnSlot old;
    fillRing(before, 180);
    fillRing(after, 200);
    fillRing(old, 180);
    std::atomic<ColumnSlot*> current{&before};
    SpectrogramPainter grownPainter(scene.session, true, nullptr);
    SpectrogramPainter laggingPainter(scene.session, true, nullptr);
    scene.addPane(
        grown,
        [&](RhiRenderContext& ctx) {
            grownPainter.onResize(kSpectrogramWidth, kSpectrogramHeight, 1.0);
            grownPainter.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            grownPainter.clear();
            ColumnSlot* slot = current.load();
            grownPainter.setColumnsAcross(slot->ringSize);
            ASSERT_TRUE(grownPainter.prepare(*slot, ctx));
        });
    scene.addPane(
        lagging,
        [&](RhiRenderContext& ctx) {
            laggingPainter.onResize(kSpectrogramWidth, kSpectrogramHeight, 1.0);
            laggingPainter.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            laggingPainter.clear();
            laggingPainter.setColumnsAcross(kSpectrogramWidth);
            ASSERT_TRUE(laggingPainter.prepare(old, ctx));
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    current = &after;
    scene.grab();
    const QImage image = scene.grab();
    GpuScene::save(image);

    const QImage map =
        SpectrogramColorMap::build(*scene.engine.handle->getOptions().colorGradient,
                                   ColorTable::getRgb(FreqColorEntries::background),
                                   ColorTable::getRgb(FreqColorEntries::selectedBackground));
    const QColor block = entryColor(map, 4095, 0);
    const QColor background = entryColor(map, 0, 0);
    for (const QRect& pane : {grown, lagging}) {
        const std::string where = pane == grown ? "ring grown to the pane" : "ring behind the pane";
        // Bin b is pane row 99 - b.
        const int top = pane.top() + 99 - 48;
        expectRegion(image, QRect(pane.left() + 102, top, 16, 16), block, 3, (where + ": columns 102..117").c_str());
        expectRegion(image, QRect(pane.left() + 122, top, 10, 16), background, 3, (where + ": columns 122..131").c_str());
        expectRegion(image, QRect(pane.left() + 88, top, 10, 16), background, 3, (where + ": columns 88..97").c_str());
    }
}

namespace {
// Level of a weak cell: exactly colour-map entry 1024, in the lower half of the map where the
// entries fade in over the background (alpha 128 of 255).
constexpr int kWeakEntry = 1024;
constexpr float kWeakLevel = float(kWeakEntry) / float(SpectrogramColorMap::entries - 1);

// Columns [0, 200) from ring row 0, selected from column 100 on: a weak band over the bins
// [20, 40) and a strong one (level 1.0) over the bins [60, 80), in every column.
void fillBands(ColumnSlot& slot)
{
    fillRing(slot, kSpectrogramWidth);
    for (int c = 0; c < kSpectrogramWidth; ++c) {
        float* v = slot.columnData(c);
        for (int b = 0; b < kSpectrogramHeight; ++b)
            v[b] = b >= 20 && b < 40 ? kWeakLevel : (b >= 60 && b < 80 ? 1.0f : 0.0f);
    }
    slot.selectionColumns = FrameRange(100, kSpectrogramWidth);
}

// Map entry `index` of `row` laid over that row's background (its entry 0) by the entry's alpha.
QColor overBackground(const QImage& map, int index, int row)
{
    const QColor c = map.pixelColor(index, row);
    const QColor bg = map.pixelColor(0, row);
    const double a = c.alphaF();
    auto mix = [a](int from, int to) { return int(std::lround(from + (to - from) * a)); };
    return QColor(mix(bg.red(), c.red()), mix(bg.green(), c.green()), mix(bg.blue(), c.blue()));
}

// What a table row expects in a region of the grab: colour-map entry `index` of map row `row`
// (0 the plain background's, 1 the selected one's), that entry laid over its row's background by
// the entry's alpha, or the pitch line's colour.
enum class PitchLineShown { Entry, OverBackground, PitchLine };

struct PitchLineRegion
{
    const char* what;
    QRect rect;
    PitchLineShown shown;
    int index;
    int row;
    int tolerance; // per channel: rounding of the blend, more where the line is anti-aliased
};

// The pitch track holds `hz` over the columns [from, to).
struct PitchLineSpan
{
    int from;
    int to;
    float hz;
};

// A spectrogram pane with the pitch line drawn over it, at one hertz per pixel row (a pitch of f Hz
// lies over bin f): what the slot holds, the pitch track, and what the grab shows where.
struct PitchLineRow
{
    const char* name;
    void (*fill)(ColumnSlot&);
    std::vector<PitchLineSpan> pitch;
    std::vector<PitchLineRegion> regions;
};

// Bin b is window row 109 - b; column k window column 20 + k.
const PitchLineRow pitchLineRows[] = {
    // The track lies over the rows of its frequency and shows nothing where it is unvoiced:
    // 30 Hz over columns 20..79, a gap, then 70 Hz over columns 100..189.
    {"PitchTrackLiesOverTheRowsOfItsFrequency",
     [](ColumnSlot& slot) {
         fillState(slot);
         slot.selectionColumns = FrameRange();
     },
     {{20, 80, 30.0f}, {100, 190, 70.0f}},
     {
         {"30 Hz over bin 30, columns 25..74 (across the red block)",
          QRect(45, 79, 50, 1), PitchLineShown::PitchLine, 0, 0, 6},
         {"70 Hz over bin 70, columns 105..184 (across the orange block)",
          QRect(125, 39, 80, 1), PitchLineShown::PitchLine, 0, 0, 6},
         {"the red block beside the line (bins 36..43)", QRect(62, 66, 16, 8), PitchLineShown::Entry, 4095, 0, 3},
         {"the orange block above the line (bins 76..78)", QRect(122, 31, 16, 3), PitchLineShown::Entry, 2457, 0, 3},
         {"no line in the unvoiced gap (columns 85..94)", QRect(105, 76, 10, 7), PitchLineShown::Entry, 0, 0, 3},
         {"below the 30 Hz line (bins 22..25)", QRect(45, 84, 50, 4), PitchLineShown::Entry, 0, 0, 3},
     }},
    // Under a time selection the spectrogram keeps its content: a strong band shows the colour
    // map's own colour there as beside it, a weak band fades into the selected background as it
    // fades into the plain background beside it (the lower half of the map ramps its alpha), and
    // the pitch line stays on top inside the selection. 50 Hz lies over bin 50, between the bands,
    // across the selection's edge; the line covers bins 48..52.
    {"ContentStaysVisibleUnderTheSelection",
     fillBands,
     {{10, 190, 50.0f}},
     {
         {"strong band beside the selection", QRect(40, 34, 60, 12), PitchLineShown::Entry, 4095, 0, 3},
         {"strong band under the selection", QRect(140, 34, 60, 12), PitchLineShown::Entry, 4095, 1, 3},
         {"weak band beside the selection", QRect(40, 74, 60, 12), PitchLineShown::OverBackground, kWeakEntry, 0, 3},
         {"weak band under the selection", QRect(140, 74, 60, 12), PitchLineShown::OverBackground, kWeakEntry, 1, 3},
         {"nothing beside the selection", QRect(40, 63, 60, 3), PitchLineShown::Entry, 0, 0, 3},
         {"nothing under the selection", QRect(140, 63, 60, 3), PitchLineShown::Entry, 0, 1, 3},
         {"pitch line beside the selection", QRect(40, 59, 60, 1), PitchLineShown::PitchLine, 0, 0, 6},
         {"pitch line under the selection", QRect(140, 59, 60, 1), PitchLineShown::PitchLine, 0, 0, 6},
     }},
};

void PrintTo(const PitchLineRow& row, std::ostream* out)
{
    *out << row.name;
}

class SpectrogramWithPitchLine : public ::testing::TestWithParam<PitchLineRow>
{
};

TEST_P(SpectrogramWithPitchLine, ShowsEachRegionInItsColour)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    const PitchLineRow& row = GetParam();
    GpuScene scene(240, 160);
    const QRect pane(QPoint(20, 10), QSize(kSpectrogramWidth, kSpectrogramHeight));
    ColumnSlot slot;
    row.fill(slot);
    SpectrogramPainter painter(scene.session, true, nullptr);
    LineNormalSinkWithBreaks pitchLine(false, false);
    const LinLogConverter axis = PitchLineScene::oneHertzPerRow(kSpectrogramHeight);
    std::vector<float> pitch(std::size_t(kSpectrogramWidth), 0.0f);
    for (const PitchLineSpan& span : row.pitch)
        for (int i = span.from; i < span.to; ++i)
            pitch[std::size_t(i)] = span.hz;
    const std::uint32_t color = ColorTable::getArgb(FreqColorEntries::pitchLine) | 0xff000000u;
    scene.addPane(
        pane,
        [&](RhiRenderContext& ctx) {
            painter.onResize(kSpectrogramWidth, kSpectrogramHeight, 1.0);
            painter.initializeAndUpload(ctx);
            pitchLine.onResize(kSpectrogramWidth, kSpectrogramHeight, 1.0);
            pitchLine.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            painter.clear();
            ASSERT_TRUE(painter.prepare(slot, ctx));
            PitchLineScene::drawPitch(pitchLine, pitch, axis, kSpectrogramWidth, kSpectrogramHeight, color, 5.0f);
            pitchLine.registerWith(*ctx.renderer);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);

    const QImage map =
        SpectrogramColorMap::build(*scene.engine.handle->getOptions().colorGradient,
                                   ColorTable::getRgb(FreqColorEntries::background),
                                   ColorTable::getRgb(FreqColorEntries::selectedBackground));
    // What the rows' colours rest on.
    ASSERT_EQ(map.pixelColor(kWeakEntry, 0).alpha(), 128) << "the weak entry lies in the alpha ramp";
    EXPECT_EQ(entryColor(map, 4095, 0), entryColor(map, 4095, 1)) << "strong levels look alike in both rows";
    const QColor line(int(color & 0xffu), int((color >> 8) & 0xffu), int((color >> 16) & 0xffu));
    for (const PitchLineRegion& r : row.regions) {
        const QColor expected = r.shown == PitchLineShown::PitchLine        ? line
                                : r.shown == PitchLineShown::OverBackground ? overBackground(map, r.index, r.row)
                                                                   : entryColor(map, r.index, r.row);
        expectRegion(image, r.rect, expected, r.tolerance, r.what);
    }
}

INSTANTIATE_TEST_SUITE_P(SpectrogramPixels, SpectrogramWithPitchLine, ::testing::ValuesIn(pitchLineRows),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
