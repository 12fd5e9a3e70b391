// The note-bar drawing context (solid rectangles in the last line colour, everything else
// ignored) and the native layer dump (found Metal layer deep in the tree, the texts for a window
// without a view and for a tree without a Metal layer).
#include "rhi/LineSinkRhi.h"
#include "rhi/RhiNativeLayerDiagnostics.h"
#include "rhi/SliderDrawContextRhi.h"

#include <gtest/gtest.h>

TEST(SliderDrawContext, NoteBarsAreRectanglesInTheLastLineColour)
{
    LineSinkRhi lines(0);
    lines.onResize(200, 100, 1.0);
    SliderDrawContextRhi context(&lines);

    // Before any line colour: transparent black, whatever the fill colour says.
    context.setFillColor(10, 20, 30, 255);
    context.drawRect(0, 0, 10, 10);
    ASSERT_EQ(lines.rects().size(), 1u);
    EXPECT_EQ(lines.rects()[0].color, 0u);

    // Only the low 8 bits of each component count.
    context.setLineColor(0x1ff, 0x80, 0x40, 0x120);
    context.setFillColor(1, 2, 3, 4);
    context.drawRect(10, 20, 50, 60);
    ASSERT_EQ(lines.rects().size(), 2u);
    const LineRect& bar = lines.rects()[1];
    EXPECT_EQ(bar.color, 0x204080ffu);
    EXPECT_FLOAT_EQ(bar.x0, float(10 * 0.01 - 1));
    EXPECT_FLOAT_EQ(bar.x1, float(50 * 0.01 - 1));
    EXPECT_FLOAT_EQ(bar.y0, float(1 - 20 * 0.02));
    EXPECT_FLOAT_EQ(bar.y1, float(1 - 60 * 0.02));

    // Frames, lines, the packed colour and the width add nothing and change no colour.
    context.drawFrame(0, 0, 100, 50, 3);
    context.drawVerticalLine(5, 0, 50);
    context.drawHorizontalLine(5, 0, 50);
    context.setColor(0xffffffffu);
    context.setLineWidth(4);
    EXPECT_EQ(lines.rects().size(), 2u);
    EXPECT_EQ(context.currentColor(), 0x204080ffu);
}

TEST(RhiNativeLayerDiagnostics, DumpsTheFirstMetalLayerOfTheTree)
{
    RhiNativeLayer deep;
    deep.isMetalLayer = true;
    deep.opaque = true;
    deep.pixelFormat = 80;
    deep.contentsScale = 2.0;
    deep.wantsExtendedDynamicRange = false;
    deep.framebufferOnly = true;
    deep.hasColorSpace = true;
    deep.colorSpaceName = QStringLiteral("kCGColorSpaceSRGB");
    RhiNativeLayer later;
    later.isMetalLayer = true;
    later.pixelFormat = 81;
    RhiNativeLayer middle;
    middle.sublayers = {deep};
    RhiNativeLayer root;
    root.sublayers = {RhiNativeLayer{}, middle, later};

    // Depth first: the Metal layer under the second sublayer comes before the third sublayer.
    const RhiNativeLayer* found = RhiNativeLayerDiagnostics::findMetalLayer(&root);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->pixelFormat, 80);
    EXPECT_EQ(RhiNativeLayerDiagnostics::findMetalLayer(&later), &later);

    EXPECT_EQ(RhiNativeLayerDiagnostics::metalLayerPropertiesText(true, &root),
              QStringLiteral("\n=== METAL LAYER PROPERTIES ===\n"
                             "opaque:            YES\n"
                             "pixelFormat:       80\n"
                             "framebufferOnly:   YES\n"
                             "wantsEDR:          NO\n"
                             "contentsScale:     2\n"
                             "colorspace:        kCGColorSpaceSRGB\n"
                             "==============================\n"));

    struct Case
    {
        const char* what;
        bool hasView;
        const RhiNativeLayer* layer;
        QString line; // the line after the heading
    };
    RhiNativeLayer plain;
    plain.sublayers = {RhiNativeLayer{}};
    RhiNativeLayer unnamed = later;
    unnamed.hasColorSpace = true;
    const Case cases[] = {
        {"no native view", false, &root, QStringLiteral("No NSView\n")},
        {"a view without a layer", true, nullptr, QStringLiteral("No CAMetalLayer found in layer tree\n")},
        {"a tree without a Metal layer", true, &plain, QStringLiteral("No CAMetalLayer found in layer tree\n")},
        {"no colour space", true, &later, QStringLiteral("colorspace:        nil\n")},
        {"a colour space without a name", true, &unnamed, QStringLiteral("colorspace:        \n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = RhiNativeLayerDiagnostics::metalLayerPropertiesText(c.hasView, c.layer);
        EXPECT_TRUE(text.startsWith(QStringLiteral("\n=== METAL LAYER PROPERTIES ===\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.line)) << text.toStdString();
    }
    // Without a view the dump ends after its one line.
    EXPECT_EQ(RhiNativeLayerDiagnostics::metalLayerPropertiesText(false, nullptr).count(QLatin1Char('\n')), 3);
}
