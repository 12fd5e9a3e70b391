// The overlay scene's layers over the real models of the GPU window (items found by object name):
// lane headers, the export area, the divider band, the empty-video hints and the gesture badge.
#include "Engine/settings/ColorTable.h"
#include "engine/AppEngineStateTestSupport.h"
#include "rhi/GestureHelpModel.h"
#include "rhi/LaneHeaderModel.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/PipOverlayModel.h"
#include "rhi/RhiMdiParentWindow.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QVariantMap>

#include <functional>

namespace OverlayLayersTest_detail {

void collectNamedItems(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& out)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            out.push_back(child);
        collectNamedItems(child, name, out);
    }
}

struct OverlayLayers : ::testing::Test
{
    OverlayLayers()
    {
        window.resize(800, 600);
        window.rootObject()->setSize(QSizeF(800, 600));
    }

    QQuickItem* item(const QString& name)
    {
        std::vector<QQuickItem*> found;
        collectNamedItems(window.rootObject(), name, found);
        return found.empty() ? nullptr : found.front();
    }
    /// The items named `name` inside the lane headers of slot 0, in list order.
    std::vector<QQuickItem*> inHeaders(const QString& name)
    {
        std::vector<QQuickItem*> found;
        collectNamedItems(item(QStringLiteral("laneHeaderOverlay0")), name, found);
        return found;
    }
    static QVariantMap lane(int channelLabel, const QString& fileName, QRectF labelRect = QRectF(10, 20, 300, 18))
    {
        return QVariantMap{{QStringLiteral("labelRect"), labelRect},
                           {QStringLiteral("badgeRect"), QRectF(labelRect.x(), labelRect.y(), 20, labelRect.height())},
                           {QStringLiteral("hasLabel"), true},
                           {QStringLiteral("hasBadge"), false},
                           {QStringLiteral("channelLabel"), channelLabel},
                           {QStringLiteral("channelNumber"), 3},
                           {QStringLiteral("fileName"), fileName},
                           {QStringLiteral("isActive"), true},
                           {QStringLiteral("hasOffset"), false},
                           {QStringLiteral("offsetText"), QString()}};
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    RhiMdiParentWindow window{&engine.handle->getPaneLayout()};
};

TEST_F(OverlayLayers, LaneLabelsNameChannelAndFileAndDimInactiveTracks)
{
    LaneHeaderModel& model = *window.laneHeaderData(0);
    struct Case
    {
        int channelLabel;
        QString fileName, text;
    } const cases[] = {
        {0, QStringLiteral("take.wav"), QStringLiteral("take.wav")},
        {1, QStringLiteral("take.wav"), QStringLiteral("Left Channel - take.wav")},
        {2, QString(), QStringLiteral("Right Channel")},
        {3, QStringLiteral("a.wav"), QStringLiteral("Audio - a.wav")},
        {4, QString(), QStringLiteral("EGG")},
        {5, QString(), QStringLiteral("Channel 3")},
        {0, QString(), QString()},
        {9, QString(), QString()},
    };
    QVariantList lanes;
    for (const Case& c : cases)
        lanes.append(lane(c.channelLabel, c.fileName));
    model.setLanes(lanes);
    const std::vector<QQuickItem*> labels = inHeaders(QStringLiteral("laneLabel"));
    ASSERT_EQ(labels.size(), std::size(cases));
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->property("text").toString(), cases[i].text) << i;
    EXPECT_EQ(labels[0]->property("color").value<QColor>(), model.labelColor());

    QVariantMap inactive = lane(1, QStringLiteral("b.wav"));
    inactive[QStringLiteral("isActive")] = false;
    inactive[QStringLiteral("hasOffset")] = true;
    inactive[QStringLiteral("offsetText")] = QStringLiteral("0:01.5");
    inactive[QStringLiteral("hasBadge")] = true;
    model.setLanes({inactive});
    EXPECT_EQ(inHeaders(QStringLiteral("laneLabel")).at(0)->property("color").value<QColor>(), model.mutedColor());
    EXPECT_EQ(inHeaders(QStringLiteral("offsetText")).at(0)->property("text").toString(), QStringLiteral("starts at 0:01.5"));
    EXPECT_EQ(inHeaders(QStringLiteral("offsetText")).at(0)->property("color").value<QColor>(), model.mutedColor());
    EXPECT_EQ(inHeaders(QStringLiteral("badgeText")).at(0)->property("color").value<QColor>(), model.accentColor())
        << "the edit target keeps its accent";
    model.setLanes({});
    EXPECT_TRUE(inHeaders(QStringLiteral("laneHeader")).empty()) << "no lanes, no headers";
}

TEST_F(OverlayLayers, LongNamesElideBeforeTheChipAndTheEditChipGrowsForItsText)
{
    LaneHeaderModel& model = *window.laneHeaderData(0);
    const QString longName = QStringLiteral("a-very-long-file-name-that-never-fits-into-its-lane-column.wav");
    QVariantMap plain = lane(0, longName, QRectF(10, 20, 120, 18));
    QVariantMap chip = lane(0, longName, QRectF(10, 60, 200, 18));
    chip[QStringLiteral("hasOffset")] = true;
    chip[QStringLiteral("offsetText")] = QStringLiteral("2.0 s");
    QVariantMap wideBadge = lane(0, QStringLiteral("x.wav"), QRectF(10, 100, 300, 18));
    wideBadge[QStringLiteral("hasBadge")] = true;
    wideBadge[QStringLiteral("badgeRect")] = QRectF(10, 100, 250, 18);
    QVariantMap narrowBadge = wideBadge;
    narrowBadge[QStringLiteral("badgeRect")] = QRectF(10, 100, 4, 18);
    model.setLanes({plain, chip, wideBadge, narrowBadge});

    const std::vector<QQuickItem*> labels = inHeaders(QStringLiteral("laneLabel"));
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->width(), 120);
    EXPECT_TRUE(labels[0]->property("truncated").toBool());
    QQuickItem* offsetChip = inHeaders(QStringLiteral("offsetChip")).at(1);
    EXPECT_EQ(offsetChip->x() + offsetChip->width(), 210) << "the chip ends at the column's end";
    EXPECT_DOUBLE_EQ(labels[1]->width(), 200 - offsetChip->width() - 6);
    EXPECT_TRUE(labels[1]->property("truncated").toBool());

    const std::vector<QQuickItem*> badges = inHeaders(QStringLiteral("editBadge"));
    const std::vector<QQuickItem*> badgeTexts = inHeaders(QStringLiteral("badgeText"));
    EXPECT_EQ(badges[2]->width(), 250) << "the model's width is a minimum";
    EXPECT_DOUBLE_EQ(badges[3]->width(), badgeTexts[3]->implicitWidth() + 18) << "text width plus the chip's height";
    EXPECT_DOUBLE_EQ(badges[3]->property("radius").toDouble(), 18 / 4.0);
}

TEST_F(OverlayLayers, TheFloatingVideoHidesTheHeadersItOverlaps)
{
    LaneHeaderModel& model = *window.laneHeaderData(0);
    PipOverlayModel& pip = *window.pipOverlayData(0);
    pip.setContainerRect(QRectF(0, 0, 800, 600));
    pip.setFrameSize(200, 100);
    pip.setVisible(true);
    const QRectF video = pip.clipRect(); // (584, 16, 200 x 100)
    ASSERT_EQ(video, QRectF(584, 16, 200, 100));
    QVariantMap under = lane(0, QStringLiteral("x.wav"), QRectF(500, 40, 280, 18));
    under[QStringLiteral("hasOffset")] = true; // the span runs to the column's end
    QVariantMap touching = lane(0, QStringLiteral("x.wav"), QRectF(304, 40, 280, 18));
    touching[QStringLiteral("hasOffset")] = true; // ends exactly at the video's left edge
    QVariantMap shortText = lane(0, QStringLiteral("x"), QRectF(500, 40, 280, 18)); // text ends before 584
    QVariantMap below = lane(0, QStringLiteral("x.wav"), QRectF(500, 116, 280, 18));
    below[QStringLiteral("hasOffset")] = true;
    model.setLanes({under, touching, shortText, below});
    const std::vector<QQuickItem*> headers = inHeaders(QStringLiteral("laneHeader"));
    ASSERT_EQ(headers.size(), 4u);
    EXPECT_FALSE(headers[0]->isVisible());
    EXPECT_TRUE(headers[1]->isVisible());
    EXPECT_TRUE(headers[2]->isVisible());
    EXPECT_TRUE(headers[3]->isVisible());
    pip.setVisible(false);
    EXPECT_TRUE(headers[0]->isVisible()) << "no video, no occlusion";
}

TEST_F(OverlayLayers, ExportAreaBandAndPlaceholders)
{
    QQuickItem* area = item(QStringLiteral("exportOverlay"));
    QQuickItem* band = item(QStringLiteral("resizeBorderOverlay"));
    QQuickItem* hint = item(QStringLiteral("videoPlaceholderOverlay0"));
    ASSERT_TRUE(area && band && hint);
    EXPECT_FALSE(area->isVisible());
    window.showExportOverlay(QRectF(20.7, 10.2, 100, 50));
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(QRectF(area->x(), area->y(), area->width(), area->height()), window.exportOverlayData()->clipRect());
    EXPECT_EQ(area->property("color").value<QColor>(), ColorTable::getColor(105));
    window.resetExportOverlay();
    EXPECT_FALSE(area->isVisible());
    EXPECT_EQ(area->width(), 0);

    window.showResizeBorder(QRect(QPoint(0, 200), QPoint(799, 205)));
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(QRectF(band->x(), band->y(), band->width(), band->height()), QRectF(0, 200, 800, 6));
    EXPECT_EQ(band->property("color").value<QColor>(), window.resizeBorderData()->color());
    window.hideResizeBorder();
    EXPECT_FALSE(band->isVisible());

    OverlayDataModel& data = *window.videoPlaceholderData(0);
    data.setClipRect(QRectF(40, 50, 200, 30));
    data.setText(QStringLiteral("No video yet: record with the camera on, or open a file that has a picture"));
    data.setVisible(true);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->clip()) << "a hint taller than the pane is cut at its edges";
    QQuickItem* text = hint->childItems().at(0);
    EXPECT_EQ(text->width(), 160);
    EXPECT_GT(text->property("lineCount").toInt(), 1) << "wrapped at words";
    EXPECT_GT(text->height(), hint->height());
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(QStringLiteral("#d0d0d0")));
    EXPECT_FALSE(item(QStringLiteral("videoPlaceholderOverlay1"))->isVisible());
}

TEST_F(OverlayLayers, TheGestureBadgeFollowsTheModelAndItsCap)
{
    GestureHelpModel& model = *window.gestureHelpData();
    QQuickItem* layer = item(QStringLiteral("gestureHelp"));
    QQuickItem* badge = item(QStringLiteral("gestureBadge"));
    ASSERT_TRUE(layer && badge);
    EXPECT_FALSE(layer->property("shown").toBool());

    struct Case
    {
        int axis, arrowSet;
        bool diagonalDown;
        bool visible[3];
        bool filled[3];
        double diagonalRotation;
    } const cases[] = {
        {3, 0, false, {true, true, false}, {true, true, false}, -45},
        {2, 2, true, {true, true, true}, {false, false, true}, 45},
        {0, 2, false, {true, true, true}, {true, false, false}, -45},
        {0, 1, false, {true, true, false}, {true, false, false}, -45},
        {1, 0, false, {false, true, false}, {false, true, false}, -45},
    };
    for (const Case& c : cases) {
        model.show(false, QRectF(100, 100, 200, 100), c.axis, c.arrowSet, 1, 2, c.diagonalDown);
        EXPECT_TRUE(layer->property("shown").toBool());
        for (int a = 0; a < 3; ++a) {
            QQuickItem* arrow = item(QStringLiteral("gestureArrow%1").arg(a));
            ASSERT_NE(arrow, nullptr);
            // The layer is still fading in: the arrow's own rule, not its effective visibility.
            const bool drawn = arrow->property("active").toBool() || arrow->property("ghosted").toBool();
            EXPECT_EQ(drawn, c.visible[a]) << c.axis << "/" << c.arrowSet << " arrow " << a;
            if (c.visible[a]) {
                EXPECT_EQ(arrow->property("filled").toBool(), c.filled[a]) << c.axis << " arrow " << a;
            }
        }
        EXPECT_EQ(item(QStringLiteral("gestureArrow2"))->rotation(), c.diagonalRotation);
    }
    EXPECT_EQ(item(QStringLiteral("gestureTitle"))->property("text").toString(), model.title());

    // Centred on the target, clamped 8 px inside the window; short strings give a 64-wide column.
    model.show(true, QRectF(100, 100, 200, 100), 0, 0, 9, 0, false);
    EXPECT_EQ(item(QStringLiteral("gestureBadgeColumn"))->width(),
              std::max({64.0, item(QStringLiteral("gestureTitle"))->implicitWidth(),
                        item(QStringLiteral("gestureText"))->implicitWidth()}));
    EXPECT_EQ(badge->width(), item(QStringLiteral("gestureBadgeColumn"))->width() + 32);
    EXPECT_DOUBLE_EQ(badge->x() + badge->width() / 2, 200);
    model.show(true, QRectF(790, 590, 10, 10), 0, 0, 9, 0, false);
    EXPECT_DOUBLE_EQ(badge->x(), 800 - badge->width() - 8);
    EXPECT_DOUBLE_EQ(badge->y(), 600 - badge->height() - 8);
    EXPECT_EQ(item(QStringLiteral("gestureTarget"))->x(), 790) << "the outline stays at the target";

    // The 8 s cap takes the badge down; the next change with the model visible raises it again.
    QObject* cap = window.rootObject()->findChild<QObject*>(QStringLiteral("gestureHelpMaxVisible"));
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(cap->property("running").toBool());
    EXPECT_EQ(cap->property("interval").toInt(), 8000);
    QMetaObject::invokeMethod(cap, "triggered");
    EXPECT_FALSE(layer->property("shown").toBool());
    model.show(true, QRectF(100, 100, 200, 100), 1, 0, 0, 10, false);
    EXPECT_TRUE(layer->property("shown").toBool());
    model.hide();
    EXPECT_FALSE(layer->property("shown").toBool()) << "down at once when the gesture ends";
}

} // namespace OverlayLayersTest_detail
