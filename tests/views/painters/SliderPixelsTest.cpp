// The note sliders of a spectrogram pane on a real rasteriser, together with a pitch track: two
// sliders drawn through the pane's painter show their fundamental lines over the rows of their
// frequencies and their labels in the label colour; the hovered one shows its grips from the
// handle atlas and a dashed highlight line at its edge.
#include "rhi/GpuScene.h"

#include "Engine/session/SliderData.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/LinLogConverter.h"
#include "views/framework/DeviceContextQt.h"
#include "views/frequency/GLPainterParent.h"
#include "views/painters/FreqColorEntries.h"
#include "views/painters/FreqViewGLPainter.h"
#include "views/painters/PitchLineScene.h"

#include <QPainter>

namespace {
constexpr int kWidth = 200;
constexpr int kHeight = 100;
const QPoint kOrigin(20, 10);

// The host pane as the frequency view is to its painter: slider labels painted into the overlay
// image through a QPainter drawing context, the slider lines through the same context.
class SliderHost : public GLPainterParent
{
public:
    SliderHost(FileSession* session, DeviceContextQt* dc, QSize size = QSize(kWidth, kHeight))
        : session(session), dc(dc), rect(kOrigin, size)
    {
        sliderOverlay = QImage(size, QImage::Format_RGB32);
        sliderOverlay.fill(Qt::white);
    }
    bool drawSliderOverlay() override
    {
        QPainter p(&sliderOverlay);
        dc->setPainter(&p);
        SliderData& sliders = session->getSliderData();
        sliders.prepareDrawing(*dc);
        sliders.drawLinesAndLabels(*dc, true);
        sliders.drawSliders(*dc);
        dc->setPainter(nullptr);
        return true;
    }
    void addCursorLines(LineSinkWriter*, bool, float, float) override {}
    bool drawSliders(bool) override { return true; }
    bool slidersVisible() override { return true; }
    const SliderSet& hoveredSliders() override { return hovered; }
    void setVisibleFrameRange(const FrameRange&) override {}
    const QRect* paneRect() override { return &rect; }

    FileSession* session;
    DeviceContextQt* dc;
    SliderSet hovered;
    QRect rect;
};

QColor packed(std::uint32_t c)
{
    return QColor(int(c & 0xffu), int((c >> 8) & 0xffu), int((c >> 16) & 0xffu));
}
} // namespace

TEST(SliderPixels, SlidersAtTheirFrequenciesBesideThePitchTrack)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    GpuScene scene(240, 160);
    // A linear axis of one hertz per pixel row: f Hz lies on pane row 99 - f.
    LinLogConverter axis = PitchLineScene::oneHertzPerRow(kHeight);
    DeviceContextQt dc(&axis, nullptr);
    dc.frequencyVertical = true;
    dc.width = kWidth;
    dc.height = kHeight;

    // Two sliders side by side (screen mode: the left and the right half), 30 and 70 Hz.
    SliderData& sliders = scene.session->getSliderData();
    sliders.setNumSliders(2, true);
    sliders.sliders[0].setFrequency(false, 30.0f);
    sliders.sliders[1].setFrequency(false, 70.0f);
    sliders.markAllDirty();
    SliderHost host(scene.session, &dc);
    host.hovered.insert(&sliders.sliders[1]);

    // The pitch track: 50 Hz over columns 20..179.
    std::vector<float> pitch(std::size_t(kWidth), 0.0f);
    std::fill(pitch.begin() + 20, pitch.begin() + 180, 50.0f);
    const std::uint32_t pitchColor = ColorTable::getArgb(FreqColorEntries::pitchLine) | 0xff000000u;
    LineNormalSinkWithBreaks pitchLine(false, false);

    FreqViewGLPainter painter(&host, scene.session, &dc, nullptr);
    scene.addPane(
        QRect(kOrigin, QSize(kWidth, kHeight)),
        [&](RhiRenderContext& ctx) {
            painter.onResize(kWidth, kHeight, 1.0);
            painter.initializeGraphics(ctx);
            pitchLine.onResize(kWidth, kHeight, 1.0);
            pitchLine.initializeAndUpload(ctx);
        },
        [&](RhiRenderContext& ctx) {
            PitchLineScene::drawPitch(pitchLine, pitch, axis, kWidth, kHeight, pitchColor, 3.0f);
            pitchLine.registerWith(*ctx.renderer);
            painter.synchronizeGraphics(ctx);
            painter.registerDrawables(ctx);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);
    if (qEnvironmentVariableIsSet("LUMAREL_SLIDER_PNG"))
        host.sliderOverlay.save(qEnvironmentVariable("LUMAREL_SLIDER_PNG"));

    // Fundamental lines, left of their labels: 30 Hz on window row 79, 70 Hz on row 39.
    const Line& low = sliders.sliders[0].overtoneLines.at(0);
    const Line& high = sliders.sliders[1].overtoneLines.at(0);
    expectRegion(image, QRect(21, 79, 5, 1), packed(std::uint32_t(low.getTextColor())), 3, "30 Hz slider line");
    expectRegion(image, QRect(122, 39, 5, 1), packed(std::uint32_t(high.getTextColor())), 3, "70 Hz slider line");
    expectRegion(image, QRect(21, 82, 5, 3), sceneBackground(), 3, "nothing below the 30 Hz line");
    expectRegion(image, QRect(45, 59, 30, 1), packed(pitchColor), 6, "50 Hz pitch track");

    // Each label shows its own piece of the label image, at the label's rectangle.
    for (const Line* line : {&low, &high}) {
        const QRect label = line->labelRect[0];
        ASSERT_GT(label.width(), 4);
        int differing = 0;
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x) {
                const QRgb shown = image.pixel(kOrigin.x() + label.left() + x, kOrigin.y() + label.top() + y);
                const QRgb painted = host.sliderOverlay.pixel(line->labelImagePosition + x, y);
                differing += std::abs(qGray(shown) - qGray(painted)) > 3 ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << "label of " << line->frequency << " Hz at " << label.x() << "," << label.y();
    }

    // The hovered slider's grips, centred on its handle rectangles, in the handle fill colour.
    const QColor fill = ColorTable::getColor(45);
    for (int k = 0; k < 3; ++k) {
        const QPoint centre = sliders.sliders[1].handleRect(k, 0).center() + kOrigin;
        if (!QRect(kOrigin, QSize(kWidth, kHeight)).contains(centre))
            continue;
        expectRegion(image, QRect(centre.x() - 1, centre.y() + 1, 3, 2), fill, 40, "grip fill");
    }
    // The hovered slider's left edge (pane x 100): a dashed line, dark and light rows alternating.
    int alternations = 0;
    for (int y = 12; y < 30; ++y) {
        const int a = qGray(image.pixel(120, y)), b = qGray(image.pixel(120, y + 1));
        alternations += std::abs(a - b) > 40 ? 1 : 0;
    }
    EXPECT_GE(alternations, 15) << "dashed highlight line at the hovered slider's edge";
    // The slider that is not hovered has none.
    int flat = 0;
    for (int y = 12; y < 30; ++y)
        flat += std::abs(qGray(image.pixel(20, y)) - qGray(image.pixel(20, y + 1))) <= 3 ? 1 : 0;
    EXPECT_EQ(flat, 18) << "no highlight at the first slider's left edge";
}

// More labels than one row of the overlay image holds: the drawing context wraps them into further
// rows, and every label on the pane must still show its own text, not the piece of the first row
// that lies at the same x.
TEST(SliderPixels, LabelsInLaterRowsOfTheLabelImageShowTheirOwnText)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnBackends();

    const QSize pane(200, 300);
    GpuScene scene(240, 340);
    LinLogConverter axis = PitchLineScene::oneHertzPerRow(pane.height());
    DeviceContextQt dc(&axis, nullptr);
    dc.frequencyVertical = true;
    dc.width = pane.width();
    dc.height = pane.height();

    // One slider across the pane, 40 Hz with five overtones: six labels, 40 rows apart so that none
    // is moved or shortened by its neighbour, two or three to a row of the 200-pixel label image.
    SliderData& sliders = scene.session->getSliderData();
    sliders.setNumSliders(1, true);
    sliders.sliders[0].setFrequency(false, 40.0f);
    sliders.sliders[0].setNumOvertones(5);
    sliders.markAllDirty();
    SliderHost host(scene.session, &dc, pane);

    FreqViewGLPainter painter(&host, scene.session, &dc, nullptr);
    scene.addPane(
        QRect(kOrigin, pane),
        [&](RhiRenderContext& ctx) {
            painter.onResize(pane.width(), pane.height(), 1.0);
            painter.initializeGraphics(ctx);
        },
        [&](RhiRenderContext& ctx) {
            painter.synchronizeGraphics(ctx);
            painter.registerDrawables(ctx);
        });
    ASSERT_NO_FATAL_FAILURE(scene.show());
    const QImage image = scene.grab();
    GpuScene::save(image);

    const std::vector<Line>& lines = sliders.sliders[0].overtoneLines;
    ASSERT_EQ(lines.size(), 6u);
    ASSERT_GT(lines[0].labelRect[0].width() * int(lines.size()), pane.width()) << "the labels need more than one row";
    for (const Line& line : lines) {
        // The label drawn alone, as the context draws it, is what the pane must show.
        const QRect box = line.labelRect[0];
        ASSERT_GT(box.width(), 4);
        QImage alone(box.size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            DeviceContextQt single(&axis, nullptr);
            single.frequencyVertical = true;
            single.width = box.width();
            single.height = box.height();
            single.setPainter(&p);
            single.drawText(box, nullptr, line.label, std::uint32_t(line.getColor()), false, true, line.harmonic == 0);
        }
        int differing = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) {
                const QRgb shown = image.pixel(kOrigin.x() + box.left() + x, kOrigin.y() + box.top() + y);
                differing += std::abs(qGray(shown) - qGray(alone.pixel(x, y))) > 40 ? 1 : 0;
            }
        EXPECT_LT(differing, box.width() * box.height() / 50)
            << "label " << line.label.toStdString() << " at " << box.x() << "," << box.y();
    }
}
