#pragma once
// HandleAtlas: the one image every small interactive glyph of the panes is cut from (slider grips,
// filter handles and pills, badges, the lane controls of the wave panes). One row per glyph, one
// column per interaction state; the GPU window uploads it into its handle overlay sink and the
// painters add quads cut from it (RhiMdiParentWindow::addHandleImageRect).
//
// Layout, logical pixels, s = the cell size (an odd handle size): the image is (6·s + 1) × 21·s.
// x = 0 is a one-pixel dash column (dark and light texels alternating, for dashed lines); cells
// of single glyphs start at x = 1 + column·s, y = row·s; the column is the state (0 normal,
// 1 hovered, 2 disabled, 3 selected, 4 selected and hovered). Horizontal pills (types 14, 15) are
// 2s × s cells in columns 3-4, vertical pills (16, 17) s × 2s cells in column 5; for those three
// states exist and the row depends on the state.
//
// Threads: nothing is locked. The atlas is created and read by the code that prepares the GPU
// window's overlay textures: the render thread during the synchronisation (main thread blocked).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

class HandleAtlas
{
public:
    /// Glyph types (rows of the atlas).
    enum Glyph : int {
        TriangleUp = 0,
        TriangleDown = 1,
        Circle = 2,
        TriangleLeft = 3,
        TriangleRight = 4,
        Ring = 5,
        CheckBadge = 6,
        CrossBadge = 7,
        PlainBadge = 8,
        PlusBadge = 9,
        MinusBadge = 10,
        Dot = 11,
        Disc = 12,
        DiscWithDot = 13,
        HorizontalPill = 14,
        HorizontalGripPill = 15,
        VerticalPill = 16,
        VerticalGripPill = 17,
        // The wave panes' lane controls.
        LaneCheckBadge = 18,   ///< channel shown
        LanePlainBadge = 19,   ///< channel not shown
        LaneSoloDisc = 20,     ///< the only heard and analysed channel
        LaneDisc = 21,         ///< one of several (or none)
        LaneEyeStruck = 22,
        LaneEye = 23,
        LaneMore = 24,
    };
    /// Interaction states (columns).
    enum State : int { Normal = 0, Hovered = 1, Disabled = 2, Selected = 3, SelectedHovered = 4 };
    static constexpr int glyphCount = 25;

    /// The process-wide atlas (an empty image until the first create).
    static HandleAtlas& getInstance();

    /// Repaints the atlas for a cell size (logical pixels) and device pixel ratio; transparent
    /// background when asked, else magenta. The last call decides for every user.
    void create(int size, bool transparentBackground, double devicePixelRatio);
    /// Paints every cell with the painter (logical coordinates); create uses pen width 1.0.
    void paint(QPainter& painter, int size, double penWidth) const;

    /// Top-left corner of a glyph's cell, logical pixels.
    QPoint cellOrigin(int type, int state) const;
    /// Extent of a glyph's cell, logical pixels (s × s, 2s × s or s × 2s).
    QSize cellExtent(int type) const;
    /// The cell of a glyph in image pixels (origin and extent times the device pixel ratio).
    QRect getSourceRect(int type, int state) const;

    /// 2 when disabled; else 3 + hovered when selected; else hovered (0 or 1).
    static int stateFor(bool hovered, bool disabled, bool selected);
    /// The state of a slider grip: pressed (the grip being dragged) shows as selected, highlighted
    /// as hovered; a non-zero style shows the grip disabled.
    static int handleTypeFor(bool pressed, bool highlighted, int style);

    QImage image;
    int size = 0;

private:
    HandleAtlas() = default;
};
