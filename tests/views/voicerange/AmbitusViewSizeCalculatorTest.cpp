// The voice-range chart's font and glyph metrics: font sizes from the staff spacing on a vertical
// axis and from the step distance on a horizontal one, the squeeze of a narrow staff, and the
// font size 0 that leaves the metrics alone.
#include "views/voicerange/AmbitusViewSizeCalculator.h"

#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/framework/CDPI.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>

namespace AmbitusMetricsTests {

struct MusicFont : ::testing::Test
{
    static void SetUpTestSuite()
    {
        ASSERT_GE(QFontDatabase::addApplicationFont(QStringLiteral(":/res/FUGHETTA.TTF")), 0)
            << "the music font is compiled into the views library";
    }

    // A vertical logarithmic axis of 49 pixels per octave: the staff lines of E4 and G4 (8/28
    // octave apart) lie 14 pixels apart.
    static LinLogConverter verticalAxis()
    {
        LinLogConverter axis(1.0);
        axis.setScaleMode(LinLogConverter::logarithmicMode, false);
        axis.setRange(false, 55.0, 55.0 * 64.0);
        axis.setNumPixels(49 * 6);
        axis.setCountFromEnd(true);
        return axis;
    }
};

TEST_F(MusicFont, TheFontCarriesTheChartsGlyphsUnderItsFamilyName)
{
    QFont font(QString::fromLatin1(AmbitusViewSizeCalculator::fontFamily));
    font.setPixelSize(40);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Fughetta"));
    const QFontMetrics metrics(font);
    for (const QString* glyph :
         {&AmbitusViewSizeCalculator::noteGlyph(), &AmbitusViewSizeCalculator::sharpGlyph(),
          &AmbitusViewSizeCalculator::flatGlyph(), &AmbitusViewSizeCalculator::trebleClefGlyph(),
          &AmbitusViewSizeCalculator::bassClefGlyph(), &AmbitusViewSizeCalculator::octaveUpGlyph(),
          &AmbitusViewSizeCalculator::octaveDownGlyph()}) {
        EXPECT_TRUE(metrics.inFont(glyph->at(0))) << std::hex << int(glyph->at(0).unicode());
        EXPECT_GT(metrics.tightBoundingRect(*glyph).height(), 0) << std::hex << int(glyph->at(0).unicode());
    }
    EXPECT_GT(metrics.horizontalAdvance(AmbitusViewSizeCalculator::dotSpaceGlyphs()), 0);
}

TEST_F(MusicFont, FontSizesFollowTheStaffSpacingOrTheStepDistance)
{
    LinLogConverter vertical = verticalAxis();
    const double e4 = vertical.countedPixel(vertical.frequencyToPixel(AmbitusViewSizeCalculator::staffFrequency(52)));
    const double g4 = vertical.countedPixel(vertical.frequencyToPixel(AmbitusViewSizeCalculator::staffFrequency(55)));
    ASSERT_NEAR(std::abs(e4 - g4), 14.0, 1e-6);

    AmbitusViewSizeCalculator onVertical(&vertical);
    int width = 0;
    ASSERT_TRUE(onVertical.layout(&width, 3, 800));
    EXPECT_EQ(onVertical.staffFont.pixelSize(), 53) << "B = 14 x 8.43 + 0.5 = 118.5; 118 / 2.22";
    EXPECT_EQ(onVertical.smallStaffFont.pixelSize(), 35);
    EXPECT_TRUE(onVertical.valid);
    EXPECT_DOUBLE_EQ(onVertical.glyphScale, 1.0);
    EXPECT_EQ(width, int(QFontMetricsF(onVertical.staffFont).boundingRect(AmbitusViewSizeCalculator::clefSharpNoteGlyphs()).width() + 3.0));

    AmbitusViewSizeCalculator onHorizontal(nullptr);
    int extent = 0;
    ASSERT_TRUE(onHorizontal.layout(&extent, 14, 5));
    EXPECT_EQ(onHorizontal.staffFont.pixelSize(), 106) << "B = 14 x 2 x 8.43 + 0.5 = 236.5";
    EXPECT_EQ(extent, 700);
    EXPECT_DOUBLE_EQ(onHorizontal.glyphScale, 1.0) << "a horizontal chart is never squeezed";
    EXPECT_EQ(onHorizontal.noteHeadWidth(), 0);

    // preferredExtent: 50 step distances across a horizontal axis, the staff width along a
    // vertical one (options in logical pixels times the device pixel ratio).
    Options::WindowLayout& layout = Options::SkarnelOptions::getInstance().windowLayout;
    const Options::WindowLayout saved = layout;
    layout.staveDistance = 7;
    layout.maxStaffWidth = 120;
    const double ratio = CDPI::devicePixelRatio();
    EXPECT_EQ(onHorizontal.preferredExtent(), 50 * int(7 * ratio));
    EXPECT_EQ(onVertical.preferredExtent(), int(120 * ratio));
    layout = saved;

    EXPECT_EQ(AmbitusViewSizeCalculator::extentToStepDistance(349), 7);
    EXPECT_EQ(AmbitusViewSizeCalculator::stepDistanceToExtent(7), 350);
}

TEST_F(MusicFont, ANarrowVerticalStaffSqueezesEveryWidth)
{
    LinLogConverter vertical = verticalAxis();
    AmbitusViewSizeCalculator wide(&vertical);
    AmbitusViewSizeCalculator narrow(&vertical);
    ASSERT_TRUE(wide.layout(nullptr, 3, 800));
    int width = 0;
    ASSERT_TRUE(narrow.layout(&width, 3, 30));
    ASSERT_LT(narrow.glyphScale, 1.0);
    EXPECT_EQ(width, 30);
    const double s = narrow.glyphScale;
    EXPECT_EQ(narrow.noteAdvance, wide.noteAdvance) << "advances stay unscaled";
    EXPECT_EQ(narrow.noteWidth, int(std::lround(wide.noteAdvance * s)));
    EXPECT_EQ(narrow.sharpNoteWidth, int(std::lround(wide.sharpNoteAdvance * s)));
    EXPECT_EQ(narrow.flatNoteWidth, int(std::lround(wide.flatNoteAdvance * s)));
    EXPECT_EQ(narrow.clefWidth, int(std::lround(wide.clefAdvance * s)));
    EXPECT_EQ(narrow.halfNoteWidth, narrow.noteWidth / 2);
    EXPECT_EQ(narrow.noteHeadWidth(), int(wide.noteAdvance * s));
    EXPECT_EQ(narrow.accidentalNoteWidth(true), int(wide.sharpNoteAdvance * s));
    EXPECT_EQ(narrow.accidentalNoteWidth(false), int(wide.flatNoteAdvance * s));
}

TEST_F(MusicFont, FontSizeZeroKeepsTheMetrics)
{
    AmbitusViewSizeCalculator chart(nullptr);
    ASSERT_TRUE(chart.layout(nullptr, 3, 100));
    const int note = chart.noteWidth;
    ASSERT_GT(note, 0);
    int result = -5;
    EXPECT_FALSE(chart.layout(&result, 0, 100));
    EXPECT_FALSE(chart.valid);
    EXPECT_EQ(chart.noteWidth, note);
    EXPECT_EQ(result, -5);

    // Two staff lines on the same pixel (an axis of one pixel) give size 0 as well.
    LinLogConverter flat(1.0);
    flat.setNumPixels(1);
    flat.setCountFromEnd(true);
    AmbitusViewSizeCalculator onFlat(&flat);
    EXPECT_FALSE(onFlat.layout(nullptr, 3, 100));
    EXPECT_EQ(onFlat.preferredExtent(), int(Options::SkarnelOptions::getInstance().windowLayout.maxStaffWidth *
                                             CDPI::devicePixelRatio()));
}

} // namespace AmbitusMetricsTests

namespace AmbitusMetricsTests {

// A note is drawn with its baseline on its staff step, a clef with its baseline on its line (G4,
// F3): the note head is centred on the baseline, the treble clef's curl reaches a staff space
// below it and the bass clef lies mostly above it.
TEST_F(MusicFont, GlyphsStandOnTheirBaselineAsTheStaffPlacesThem)
{
    QFont font(QString::fromLatin1(AmbitusViewSizeCalculator::fontFamily));
    font.setPixelSize(100); // one staff space is a quarter of the pixel size
    const QFontMetricsF metrics(font);
    const QRectF head = metrics.tightBoundingRect(AmbitusViewSizeCalculator::noteGlyph());
    EXPECT_NEAR(head.center().y(), 0.0, 1.0) << "note head centred on the baseline";
    const QRectF treble = metrics.tightBoundingRect(AmbitusViewSizeCalculator::trebleClefGlyph());
    EXPECT_GT(treble.bottom(), 50.0) << "the treble clef reaches two staff spaces below its G line";
    const QRectF bass = metrics.tightBoundingRect(AmbitusViewSizeCalculator::bassClefGlyph());
    EXPECT_GT(bass.bottom(), 40.0) << "the bass clef reaches below its F line";
}

} // namespace AmbitusMetricsTests
