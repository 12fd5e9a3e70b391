// The QML overlay models: change rules and their signals, the floating video frame's placement,
// the transport bar's tooltips, the gesture badge's words and the lane headers.
#include "FakeMainAppWindow.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/CommandIds.h"
#include "Engine/settings/FontTable.h"
#include "rhi/GestureHelpModel.h"
#include "rhi/LaneHeaderModel.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/PipOverlayModel.h"
#include "rhi/VideoControlsModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

TEST(OverlayDataModel, SettersNotifyOnlyRealChanges)
{
    OverlayDataModel model(nullptr, 16);
    EXPECT_EQ(model.color(), ColorTable::getColor(16)) << "the colour-table entry of its index";
    EXPECT_EQ(model.fontSize(), int(FontTable::getInstance().getEntry(5).size)) << "Text Display, whole points";
    EXPECT_EQ(model.clipRect(), QRectF(100, 100, 200, 100));
    EXPECT_FALSE(model.visible());

    QSignalSpy clip(&model, &OverlayDataModel::clipRectChanged);
    QSignalSpy text(&model, &OverlayDataModel::textChanged);
    QSignalSpy visible(&model, &OverlayDataModel::visibleChanged);
    QSignalSpy color(&model, &OverlayDataModel::colorChanged);

    model.setClipRect(QRectF(10.25, 20, 300, 40));
    model.setClipRect(QRectF(10.25 * (1 + 1e-13), 20, 300, 40)); // differs in the 13th digit
    EXPECT_EQ(clip.count(), 1);
    model.setText(QStringLiteral("A4 440 Hz"));
    model.setText(QStringLiteral("A4 440 Hz"));
    EXPECT_EQ(text.count(), 1);
    model.setVisible(false);
    EXPECT_EQ(visible.count(), 0);
    model.refreshCustomUI();
    EXPECT_EQ(color.count(), 0) << "an unchanged scheme notifies nothing";
}

TEST(PipOverlayModel, TheFrameSitsTopRightWithinLimits)
{
    struct Case
    {
        const char* what;
        QRectF container;
        double width, height; // stored frame size (0: none)
        QRectF expected;
    };
    const Case cases[] = {
        {"a third of the width at 16:9", QRectF(0, 0, 1200, 900), 0, 0, QRectF(784, 16, 400, 225)},
        {"a chosen size", QRectF(100, 50, 1200, 900), 300, 100, QRectF(100 + 1200 - 16 - 300, 66, 300, 100)},
        {"too large for the container", QRectF(0, 0, 600, 300), 900, 900, QRectF(16, 16, 568, 268)},
        {"a narrow container", QRectF(0, 0, 150, 400), 60, 50, QRectF(150 - 16 - 80, 16, 80, 80)},
        {"narrower than the margins allow", QRectF(0, 0, 100, 100), 500, 500, QRectF(4, 16, 80, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PipOverlayModel model;
        if (c.width > 0)
            model.setFrameSize(c.width, c.height);
        model.setContainerRect(c.container);
        EXPECT_EQ(model.clipRect(), c.expected);
    }
}

TEST(PipOverlayModel, ResizeRequestsAlwaysNotifyAndStoreTheSize)
{
    PipOverlayModel model;
    QSignalSpy changed(&model, &PipOverlayModel::changed);
    QSignalSpy requested(&model, &PipOverlayModel::resizeRequested);
    QSignalSpy began(&model, &PipOverlayModel::resizeBegan);
    QSignalSpy ended(&model, &PipOverlayModel::resizeEnded);

    model.setSize(300, 100);
    model.setSize(300, 100);
    EXPECT_EQ(changed.count(), 2);
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested.at(1).at(0).toDouble(), 300.0);
    EXPECT_EQ(model.frameWidth(), 300.0);

    model.setFrameSize(300, 100);
    EXPECT_EQ(changed.count(), 2) << "setFrameSize with the same size changes nothing";
    model.setPlaceholder(true, Qt::gray);
    model.setPlaceholder(true, Qt::gray);
    EXPECT_EQ(changed.count(), 3);
    model.beginResize(1);
    model.endResize();
    ASSERT_EQ(began.count(), 1);
    EXPECT_EQ(began.at(0).at(0).toInt(), 1);
    EXPECT_EQ(ended.count(), 1);
}

TEST(VideoControlsModel, TooltipsNameTheBarsCommands)
{
    VideoControlsModel model;
    EXPECT_EQ(model.accentColor(), ColorTable::getColor(29)) << "Waveform RMS";
    EXPECT_TRUE(model.tooltipFor(QStringLiteral("play")).isEmpty()) << "no main window";

    FakeMainAppWindow window;
    window.tips[commandIdFromName("ID_TOOLS_PLAY")] = QStringLiteral("Play (Space)");
    window.tips[commandIdFromName("ID_TOOLS_STOPANALYZER")] = QStringLiteral("Stop (Space)");
    window.tips[commandIdFromName("ID_VIDEOVIEWCONTEXT_SKIPFORWARD")] = QStringLiteral("Skip Forward");
    EXPECT_EQ(model.tooltipFor(QStringLiteral("play")), QStringLiteral("Play (Space)"));
    QSignalSpy changed(&model, &VideoControlsModel::changed);
    model.setTransport(true, false, false, 1.5, 10, 0, 0, 1.0);
    model.setTransport(true, false, false, 1.5, 10, 0, 0, 1.0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.tooltipFor(QStringLiteral("play")), QStringLiteral("Stop (Space)")) << "follows playing";
    EXPECT_EQ(model.tooltipFor(QStringLiteral("skipForward")), QStringLiteral("Skip Forward"));
    EXPECT_EQ(model.tooltipFor(QStringLiteral("menu")), QStringLiteral("Video options"));
    EXPECT_EQ(model.tooltipFor(QStringLiteral("speed")), QStringLiteral("Playback speed"));
    EXPECT_TRUE(model.tooltipFor(QStringLiteral("Play")).isEmpty()) << "a misspelt key";
    EXPECT_TRUE(model.playbackSpeedText().isEmpty());

    QSignalSpy hovered(&model, &VideoControlsModel::hoveredChanged);
    QSignalSpy menuOpen(&model, &VideoControlsModel::menuOpenChanged);
    model.setHovered(true);
    model.setHovered(true);
    model.setMenuOpen(false);
    EXPECT_EQ(hovered.count(), 1);
    EXPECT_EQ(menuOpen.count(), 0);
    EXPECT_EQ(changed.count(), 1) << "hover and menu have signals of their own";
}

TEST(VideoControlsModel, InvokablesOnlyEmitTheirRequests)
{
    VideoControlsModel model;
    QSignalSpy seek(&model, &VideoControlsModel::seekRequested);
    QSignalSpy menu(&model, &VideoControlsModel::speedMenuRequested);
    model.seek(12.5, true);
    model.showSpeedMenu(40, 50);
    ASSERT_EQ(seek.count(), 1);
    EXPECT_EQ(seek.at(0).at(0).toDouble(), 12.5);
    EXPECT_TRUE(seek.at(0).at(1).toBool());
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(1).toDouble(), 50.0);
    EXPECT_EQ(model.position(), 0.0) << "nothing moves by itself";
}

TEST(GestureHelpModel, TitlesAndSentencesFollowGestureAxisAndKinds)
{
    struct Case
    {
        bool pan;
        int axis, arrowSet, h, v;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {true, 0, 0, 9, 10, "Horizontal swipe", "Scrolling in time"},
        {true, 0, 0, 0, 9, "Horizontal swipe", "Only a vertical swipe works here"},
        {true, 1, 2, 9, 0, "Vertical swipe", "Only a horizontal swipe works here"},
        {true, 3, 0, 0, 0, "Two-finger swipe", "This gesture has no effect here"},
        {false, 0, 0, 1, 2, "Pinch", "Zooming the time axis"},
        {false, 1, 1, 1, 0, "Vertical pinch", "Only a horizontal pinch works here"},
        {false, 0, 2, 0, 4, "Horizontal pinch", "Only a vertical pinch works here"},
        {false, 2, 2, 1, 2, "Diagonal pinch", "Zooming time and frequency"},
        {false, 2, 1, 4, 4, "Diagonal pinch", "Zooming the amplitude range"},
        {false, 2, 1, 0, 7, "Diagonal pinch", "Zooming the video"},
        {false, 3, 1, 8, 0, "Diagonal pinch", "Changing the number of periods shown"},
        {false, 2, 1, 4, 1, "Diagonal pinch", "Zooming the amplitude range"}, // 4 has no axis word
        {false, 1, 1, 0, 16, "Vertical pinch", "This gesture has no effect here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.title << " / " << c.text);
        EXPECT_EQ(GestureHelpModel::titleFor(c.pan, c.axis, c.arrowSet), QString::fromLatin1(c.title));
        EXPECT_EQ(GestureHelpModel::textFor(c.pan, c.axis, c.h, c.v), QString::fromLatin1(c.text));
    }
}

TEST(GestureHelpModel, ShowAlwaysRefreshesHideOnlyFromVisible)
{
    GestureHelpModel model;
    QSignalSpy changed(&model, &GestureHelpModel::changed);
    QSignalSpy visible(&model, &GestureHelpModel::visibleChanged);
    model.hide();
    EXPECT_EQ(visible.count(), 0);
    model.show(true, QRectF(0, 0, 100, 50), 0, 0, 9, 0, false);
    model.show(true, QRectF(0, 0, 100, 50), 0, 0, 9, 0, false);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(visible.count(), 1);
    EXPECT_EQ(model.targetRect(), QRectF(0, 0, 100, 50));
    model.hide();
    EXPECT_FALSE(model.visible());
    EXPECT_EQ(visible.count(), 2);
    EXPECT_EQ(changed.count(), 2) << "hiding does not emit changed";
}

TEST(LaneHeaderModel, EqualListsChangeNothingAndTheSchemeAlwaysNotifies)
{
    LaneHeaderModel model;
    EXPECT_EQ(model.labelColor(), ColorTable::getColor(72));
    QColor muted = ColorTable::getColor(72);
    muted.setAlpha(110);
    EXPECT_EQ(model.mutedColor(), muted);

    QSignalSpy changed(&model, &LaneHeaderModel::changed);
    const QVariantList lanes{QVariantMap{{QStringLiteral("hasLabel"), true},
                                         {QStringLiteral("labelRect"), QRectF(0, 0, 80, 14)}}};
    model.setLanes(lanes);
    model.setLanes(lanes);
    EXPECT_EQ(changed.count(), 1);
    model.setLanes({});
    EXPECT_EQ(changed.count(), 2);
    model.refreshCustomUI();
    EXPECT_EQ(changed.count(), 3);
}
