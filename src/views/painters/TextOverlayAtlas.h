#pragma once
// TextOverlayAtlas: the process-wide image of small labels and marks that the GPU panes draw as
// textured quads instead of text: the harmonic numbers H1..H16, two marker bars, the twelve ruler
// labels, the channel names and the note glyphs and short staff lines of the voice-range charts.
// The GPU window paints it through RhiOverlayAtlases (installAsOverlayAtlas) and cuts labels out
// of it by kind and index (labelRect).
//
// Kinds and their entries: 0 harmonics (16), 1 horizontal bar (1), 2 vertical bar (1), 3 ruler
// labels for ruler keys 1..12 (12), 5..7 voice-range glyphs 1..3 and 8 the short staff line (2
// each, one per voice-range source), 9 channel names (4). Any other kind, and any index beyond a
// kind's entries, answers the null rectangle (0, 0, -1, -1). A pane with more rulers than ruler
// labels asks for more (requireRulerLabels); the next build renders them.
//
// Pixels: device pixels of the atlas image (device pixel ratio 1), inclusive rectangles.
// Threads: build runs on the render thread during the GPU window's synchronisation (main thread
// blocked) or on the main thread; the queries read what the last build left. Not locked.

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class AmbitusViewSizeCalculator;

class TextOverlayAtlas
{
public:
    static constexpr int harmonicCount = 16;
    static constexpr int rulerLabelCount = 12;
    static constexpr int channelCount = 4;
    static constexpr int sourceCount = 2;

    static TextOverlayAtlas& instance();
    /// Lets the GPU window paint this atlas and look its label rectangles up.
    static void installAsOverlayAtlas();

    /// Measures everything and paints the image.
    void build(bool transparentBackground, bool debugFrames, double barThickness);
    const QImage& image() const { return atlasImage; }
    int width() const { return atlasWidth; }
    int height() const { return atlasHeight; }

    QRect labelRect(int kind, int index) const;
    int labelWidth(int kind, int index) const;
    int labelHeight(int kind, int index) const;
    /// The gaps of a composed harmonic label: marker to anchor, digits to marker (pixels).
    std::pair<int, int> labelSpacings() const { return {metrics.spaceAdvance, metrics.spaceFraction}; }
    /// Kinds 0..2 the harmonic row, 3 the ruler row, 5..8 the voice-range row, 9 the channel row.
    int rowHeight(int kind) const;
    /// The glyph ascent of kinds 5..7 for a source; 0 otherwise.
    int labelAscent(int kind, int source) const;

    /// Ruler labels the next build renders: at least twelve, grown to `count`; true when that
    /// is more than the atlas holds (the caller then has the atlas painted again).
    bool requireRulerLabels(int count);
    int rulerLabelTotal() const { return rulerLabels; }

    /// Stores both sources (not owned; null for none); true when the atlas must be rebuilt.
    bool setVoiceRangeSources(AmbitusViewSizeCalculator* first, AmbitusViewSizeCalculator* second);
    /// Drops a source that is about to be destroyed (its chart goes), so no build reads it.
    void forgetVoiceRangeSource(const AmbitusViewSizeCalculator* source);
    /// Measures the harmonic labels (bar thickness 1) without touching this atlas: the label
    /// space a keyboard must leave (null pointers skipped).
    static void harmonicLabelExtent(int* width, int* height);

private:
    struct Metrics
    {
        int harmonicRow = 0;
        int rulerRow = 0;
        int voiceRow = 0;
        int channelRow = 0;
        int widestHarmonic = 0;
        int spaceAdvance = 0;
        int spaceFraction = 0;
    };

    void resetRects();
    void measure(double barThickness);
    void paint(bool transparentBackground, bool debugFrames);
    std::vector<QRect>* entries(int kind);
    const std::vector<QRect>* entries(int kind) const;
    static std::uint64_t stampOf(const AmbitusViewSizeCalculator* source);

    QImage atlasImage;
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::array<std::vector<QRect>, 10> rects;
    int rulerLabels = rulerLabelCount;
    std::array<std::array<int, sourceCount>, 3> ascents{};
    Metrics metrics;
    std::array<AmbitusViewSizeCalculator*, sourceCount> sources{};
    std::array<std::uint64_t, sourceCount> stamps{};
};
