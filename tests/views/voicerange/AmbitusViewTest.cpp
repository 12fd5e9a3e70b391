// The voice-range chart pane: the bitmap it paints (background, bars, staff lines, names), the
// tone notes it draws every frame as sprites, the hit test's readout, and pressing and dragging
// over ranges with the mouse (one tone at a time, stopped on release).
#include "views/voicerange/AmbitusView.h"

#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "views/voicerange/AmbitusStaff.h"

#include "views/scales/ScaleWindowTestSupport.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace AmbitusViewTests {

using ScaleWindowTestSupport::Document;

Options::AmbitusData::Range makeRange(const char* name, double oS, double iS, double iE, double oE, double centre,
                                      int color)
{
    Options::AmbitusData::Range r(name, color, -1, oS, iS, iE, oE);
    r.center = centre;
    r.color = Options::AmbitusData::Range::CustomColor;
    r.customColor = color;
    return r;
}

struct Chart : ::testing::Test
{
    static void SetUpTestSuite() { QFontDatabase::addApplicationFont(QStringLiteral(":/res/FUGHETTA.TTF")); }

    Document doc;
    Options::AmbitusData savedProfile = currentAmbitusData;
    std::unique_ptr<AmbitusView> view;

    ~Chart() override { currentAmbitusData = savedProfile; }

    AmbitusView& make(bool vertical, int width, int height)
    {
        LinLogConverter& axis = doc.session->getLinLogConverter(0);
        axis.setScaleMode(LinLogConverter::logarithmicMode, false);
        axis.setRange(false, 50.0, 2000.0);
        axis.setNumPixels(vertical ? height : width);
        axis.setCountFromEnd(vertical);
        view = std::make_unique<AmbitusView>(doc.session.get(), 0, nullptr, 5);
        view->setGeometry(QRect(0, 0, width, height));
        return *view;
    }
    int pixel(double hz) { return AmbitusStaff::axisPixel(doc.session->getLinLogConverter(0), hz); }
    QImage paint()
    {
        view->requestUpdate();
        view->paintBitmap();
        return view->paintBuffer().copy();
    }
};

TEST_F(Chart, PaintsBackgroundBarsAndStaffLines)
{
    currentAmbitusData.ranges = {makeRange("Low", 80, 100, 200, 260, 150, 0x0000ff),
                                 makeRange("High", 300, 400, 800, 1000, 600, 0x00ff00)};
    currentAmbitusData.displayMode = Options::AmbitusData::DisplayByBounds;
    currentAmbitusData.displayVoiceRanges = true;
    currentAmbitusData.displayNoteLines = false;
    make(true, 100, 600);
    QImage image = paint();
    const QColor background = ColorTable::toQColor(view->background());
    // Column 0 (x 1..49) holds the red bar's solid part, column 1 the green one's (beside their
    // names); without staff lines transparency 0 still scales by 255/256.
    EXPECT_EQ(image.pixelColor(25, pixel(110)), QColor(254, 0, 0));
    EXPECT_EQ(image.pixelColor(75, pixel(420)), QColor(0, 254, 0));
    EXPECT_EQ(image.pixelColor(75, pixel(150)), background);
    EXPECT_EQ(image.pixelColor(0, pixel(150)), background) << "the column's first pixel stays free";
    EXPECT_EQ(image.pixelColor(25, pixel(1500)), background);

    // With note lines the staff lines cross the pane and the bars are blended by transparency.
    currentAmbitusData.displayNoteLines = true;
    Options::SkarnelOptions::getInstance().ambitusViewTransparency = 128;
    image = paint();
    const QColor line = ColorTable::toQColor(view->labelTextColor());
    const int e4 = pixel(AmbitusViewSizeCalculator::staffFrequency(52));
    EXPECT_EQ(image.pixelColor(99, e4), line) << "the E4 line at its axis pixel";
    const std::uint32_t blended = AmbitusView::blend(0x0000ff, view->background(), 128);
    EXPECT_EQ(image.pixelColor(25, pixel(110)), ColorTable::toQColor(blended));

    // Voice ranges off: only the background.
    currentAmbitusData.displayVoiceRanges = false;
    image = paint();
    QImage plain(image.size(), image.format());
    plain.fill(background);
    EXPECT_EQ(image, plain);
}

TEST_F(Chart, ToneNotesAreSpritesOnTheirStaffPositions)
{
    FrequencyConverter& fc = FrequencyConverter::getInstance();
    const bool sharps = fc.useSharpAccidental;
    make(true, 100, 600);
    view->update(nullptr);
    const int ascents[3] = {7, 8, 9};
    using S = AmbitusView::Sprite;
    const int x = view->clefWidth;
    // Middle C: one ledger bar, then the note head.
    EXPECT_EQ(view->liveNoteSprites(48, 4, ascents),
              (std::vector<S>{{8, x - 4, view->stepY(28) - 2}, {5, x, view->stepY(28) - 7}}));
    // C2: two ledger bars (C2, E2).
    EXPECT_EQ(view->liveNoteSprites(24, 4, ascents),
              (std::vector<S>{{8, x - 4, view->stepY(14) - 2}, {8, x - 4, view->stepY(16) - 2}, {5, x, view->stepY(14) - 7}}));
    // C-sharp 4 on C with the sharp, or on D with the flat.
    fc.useSharpAccidental = true;
    std::vector<S> s = view->liveNoteSprites(49, 4, ascents);
    EXPECT_EQ(s.back(), (S{6, x + view->noteWidth - view->sharpNoteWidth, view->stepY(28) - 8}));
    fc.useSharpAccidental = false;
    s = view->liveNoteSprites(49, 4, ascents);
    EXPECT_EQ(s.size(), 1u);
    EXPECT_EQ(s.back(), (S{7, x + view->noteWidth - view->flatNoteWidth, view->stepY(29) - 9}));
    fc.useSharpAccidental = sharps;

    // Horizontal: A0 is drawn an octave higher, under the octave-down sign.
    make(false, 1200, 150);
    view->setStepPixels(3);
    view->update(nullptr);
    s = view->liveNoteSprites(9, 4, ascents);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back().kind, 5);
    EXPECT_EQ(s.back().y, view->stepY(12) - 7);
    EXPECT_EQ(view->stepY(12), 150 + (2 - 12) * 3);
}

TEST_F(Chart, HitTestReadoutAndPlayingRanges)
{
    currentAmbitusData.ranges = {makeRange("Low", 80, 100, 200, 260, 150, 0x0000ff),
                                 makeRange("Mid", 200, 250, 400, 500, 300, 0x00ff00),
                                 makeRange("High", 300, 400, 800, 1000, 600, 0xff0000)};
    currentAmbitusData.displayMode = Options::AmbitusData::DisplayByBounds;
    make(true, 150, 600);
    ToneDispatcher& tones = doc.engine->getToneDispatcher();
    auto sounding = [&] {
        std::vector<float> hz;
        for (const Tone& t : tones.getTones(nullptr, 0))
            hz.push_back(t.frequency);
        return hz;
    };

    double tone = 0.0;
    QRect rect;
    EXPECT_EQ(view->rangeAt(QPoint(75, pixel(300)), &tone, &rect), 10);
    EXPECT_DOUBLE_EQ(tone, 300.0);
    EXPECT_EQ(view->activeName(), "Mid");
    StatusbarInfo info;
    view->fillStatusbarInfo(&info);
    EXPECT_EQ(info.timeText, QStringLiteral("Mid"));
    EXPECT_EQ(info.frequencyText, QStringLiteral("300 Hz"));
    EXPECT_EQ(info.noteText, QStringLiteral(" D4+37ct "));
    EXPECT_EQ(view->rangeAt(QPoint(75, pixel(1500)), nullptr, nullptr), 0);
    view->fillStatusbarInfo(&info);
    EXPECT_TRUE(info.frequencyText.isEmpty());
    EXPECT_TRUE(info.noteText.isEmpty());

    // A press outside every range plays nothing.
    ScaleWindowTestSupport::press(*view, QPoint(75, pixel(1500)));
    EXPECT_TRUE(sounding().empty());
    ScaleWindowTestSupport::release(*view, QPoint(75, pixel(1500)));

    // Press on Low, drag across Mid and High: one tone at a time; off all ranges it keeps sounding.
    ScaleWindowTestSupport::press(*view, QPoint(25, pixel(150)));
    EXPECT_EQ(sounding(), std::vector<float>{150.0f});
    ScaleWindowTestSupport::move(*view, QPoint(26, pixel(160)), true);
    EXPECT_EQ(sounding(), std::vector<float>{150.0f});
    ScaleWindowTestSupport::move(*view, QPoint(75, pixel(300)), true);
    EXPECT_EQ(sounding(), std::vector<float>{300.0f});
    ScaleWindowTestSupport::move(*view, QPoint(125, pixel(600)), true);
    EXPECT_EQ(sounding(), std::vector<float>{600.0f});
    ScaleWindowTestSupport::move(*view, QPoint(125, pixel(1500)), true);
    EXPECT_EQ(sounding(), std::vector<float>{600.0f});
    ScaleWindowTestSupport::release(*view, QPoint(125, pixel(1500)));
    EXPECT_TRUE(sounding().empty());
}

} // namespace AmbitusViewTests
