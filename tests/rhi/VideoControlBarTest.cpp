// The video control bar in the real overlay scene: its auto-hide and what holds it up, the menu
// gate, scrubbing and its seeks, the seek track, the scrim inside the floating frame, the buttons
// and their states, the shared tooltip, the size tiers and the time readout.
#include "BarScene.h"
#include "FakeMainAppWindow.h"

#include "Engine/settings/CommandIds.h"
#include "rhi/PipOverlayModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

const QRectF kVideo(100, 80, 480, 270);
const QPointF kOnVideo(200, 120); // on the picture, well above the bar's controls

QColor fill(QQuickItem* button)
{
    return BarScene::find(button, QStringLiteral("buttonFill"))->property("color").value<QColor>();
}

} // namespace

TEST(VideoControlBar, ComesUpOnPointerMovesAndWithdrawsUnlessThePointerRestsOnIt)
{
    BarScene s;
    s.place(kVideo);
    s.model->setTransport(false, false, false, 10, 100, 0, 0, 1.0);
    ASSERT_NE(s.bar, nullptr);
    EXPECT_FALSE(s.bar->isVisible()) << "hidden until the pointer moves over the video";
    EXPECT_EQ(s.bar->position(), kVideo.topLeft());
    EXPECT_EQ(s.bar->size(), kVideo.size());
    EXPECT_EQ(s.bar->z(), 500);

    QQuickItem* left = s.item(QStringLiteral("leftGroup"));
    QQuickItem* right = s.item(QStringLiteral("rightGroup"));
    const QPointF gap((BarScene::at(left, 1.0).x() + BarScene::at(right, 0.0).x()) / 2, BarScene::at(left).y());
    struct Case
    {
        const char* where;
        QPointF at;
        bool held;
    } const cases[] = {
        {"on the picture only", kOnVideo, false},
        {"on the bar between its button groups", gap, true},
        {"on a button", BarScene::at(s.item(QStringLiteral("playButton"))), true},
        {"on the seek row", BarScene::at(s.item(QStringLiteral("seekRow"))), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(s.showAt(c.at));
        EXPECT_TRUE(s.running(QStringLiteral("hideTimer"))) << "each move restarts the countdown";
        s.expireHideTimer();
        EXPECT_EQ(s.shown(), c.held);
        if (!c.held) {
            EXPECT_TRUE(s.fadedOut());
        }
        // Leaving the video takes the bar down at once, held or not.
        s.showAt(c.at);
        s.hover(QPointF(20, 20));
        EXPECT_FALSE(s.model->hovered());
        EXPECT_FALSE(s.shown());
        EXPECT_FALSE(s.running(QStringLiteral("hideTimer")));
        EXPECT_TRUE(s.fadedOut());
    }

    // Unavailable hides the bar whatever it meant to show; available again brings it back.
    ASSERT_TRUE(s.showAt(kOnVideo));
    s.model->setLayout(kVideo, false, false, true, false);
    EXPECT_FALSE(s.bar->isVisible());
    EXPECT_TRUE(s.shown());
    s.place(kVideo);
    EXPECT_TRUE(s.bar->isVisible());
}

TEST(VideoControlBar, AnOpenMenuHoldsTheBarAndItsClosingDecidesWhatFollows)
{
    BarScene s;
    s.place(kVideo);
    ASSERT_TRUE(s.showAt(kOnVideo));

    // While a menu is open it holds the mouse: the model may report the pointer gone.
    s.model->setMenuOpen(true);
    EXPECT_FALSE(s.running(QStringLiteral("hideTimer")));
    s.expireHideTimer();
    s.model->setHovered(false);
    EXPECT_TRUE(s.shown()) << "held for as long as the menu is open";
    // Closed with the pointer elsewhere: down at once.
    s.model->setMenuOpen(false);
    EXPECT_FALSE(s.shown());
    EXPECT_TRUE(s.fadedOut());

    // Closed with the pointer still on the video: the usual countdown, restarted.
    ASSERT_TRUE(s.showAt(kOnVideo));
    s.model->setMenuOpen(true);
    s.model->setMenuOpen(false);
    EXPECT_TRUE(s.shown());
    EXPECT_TRUE(s.running(QStringLiteral("hideTimer")));
}

TEST(VideoControlBar, AScrubPreviewSeeksAndItsReleaseCommitsButACancelDoesNot)
{
    BarScene s;
    s.place(kVideo);
    s.model->setTransport(false, false, false, 0, 100, 0, 0, 1.0);
    QQuickItem* track = s.item(QStringLiteral("seekTrack"));
    QQuickItem* area = s.item(QStringLiteral("seekArea"));
    ASSERT_TRUE(s.showAt(BarScene::at(s.item(QStringLiteral("seekRow")))));
    EXPECT_EQ(track->width(), kVideo.width() - 16 - 12);
    const auto x = [&](double fraction) { return BarScene::at(track, fraction).x(); };
    const double rowY = BarScene::at(track).y();
    QSignalSpy seeks(s.model, &VideoControlsModel::seekRequested);
    const auto seek = [&](int i) { return std::make_pair(seeks.at(i).at(0).toDouble(), seeks.at(i).at(1).toBool()); };

    // Releases land where the last move went: the window system moves the pointer there first.
    s.press(QPointF(x(0.25), rowY));
    EXPECT_TRUE(s.bar->property("scrubbing").toBool());
    s.drag(QPointF(x(0.5), rowY));
    // The pointer leaves the video, left of the row, and the countdown runs out: a scrub holds
    // the bar.
    s.drag(QPointF(20, 20));
    EXPECT_FALSE(s.model->hovered());
    s.expireHideTimer();
    EXPECT_TRUE(s.shown());
    s.release(QPointF(20, 20));
    ASSERT_EQ(seeks.count(), 4);
    EXPECT_EQ(seek(0), std::make_pair(25.0, true));
    EXPECT_EQ(seek(1), std::make_pair(50.0, true));
    EXPECT_EQ(seek(2), std::make_pair(0.0, true)) << "left of the row: the start";
    EXPECT_EQ(seek(3), std::make_pair(0.0, false)) << "the release commits";
    EXPECT_FALSE(s.bar->property("scrubbing").toBool());
    EXPECT_TRUE(s.running(QStringLiteral("hideTimer"))) << "the release restarts the countdown";
    EXPECT_TRUE(s.shown());

    // Beyond the row's end: the full duration.
    seeks.clear();
    ASSERT_TRUE(s.showAt(QPointF(x(0.5), rowY)));
    s.press(QPointF(x(0.5), rowY));
    s.drag(QPointF(x(1.0) + 60, rowY));
    s.release(QPointF(x(1.0) + 60, rowY));
    ASSERT_EQ(seeks.count(), 3);
    EXPECT_EQ(seek(1), std::make_pair(100.0, true));
    EXPECT_EQ(seek(2), std::make_pair(100.0, false));

    // A press whose grab is taken away leaves its preview seek and sends no final one.
    seeks.clear();
    ASSERT_TRUE(s.showAt(QPointF(x(0.75), rowY)));
    s.press(QPointF(x(0.75), rowY));
    s.expireHideTimer();
    area->ungrabMouse();
    EXPECT_FALSE(s.bar->property("scrubbing").toBool());
    EXPECT_TRUE(s.running(QStringLiteral("hideTimer")));
    s.release(QPointF(x(0.5), rowY));
    ASSERT_EQ(seeks.count(), 1);
    EXPECT_EQ(seek(0), std::make_pair(75.0, true));
}

TEST(VideoControlBar, TheTrackShowsPositionAndSelectionClampedToItsEnds)
{
    BarScene s;
    s.place(kVideo);
    QQuickItem* track = s.item(QStringLiteral("seekTrack"));
    QQuickItem* elapsed = s.item(QStringLiteral("elapsedBand"));
    QQuickItem* band = s.item(QStringLiteral("selectionBand"));
    QQuickItem* playhead = s.item(QStringLiteral("playhead"));
    ASSERT_TRUE(s.showAt(kOnVideo)); // an item in a hidden bar reads as hidden
    const double w = kVideo.width() - 28;
    struct Case
    {
        const char* name;
        double position, duration, selectionStart, selectionEnd;
        double elapsed; // fraction of the track
        bool band;
        double bandX, bandWidth; // fractions of the track
    } const cases[] = {
        {"inside", 25, 100, 10, 30, 0.25, true, 0.1, 0.2},
        {"beyond the end", 150, 100, 0, 0, 1.0, false, 0, 0},
        {"before the start", -5, 100, 0, 0, 0.0, false, 0, 0},
        {"an empty selection", 50, 100, 30, 30, 0.5, false, 0, 0},
        {"a selection past the end: start and length clamped apart", 50, 100, 80, 250, 0.5, true, 0.8, 1.0},
        {"a selection before the start", 50, 100, -20, 10, 0.5, true, 0.0, 0.3},
        {"no duration", 5, 0, 1, 2, 0.0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.model->setTransport(false, false, false, c.position, c.duration, c.selectionStart, c.selectionEnd, 1.0);
        EXPECT_NEAR(elapsed->width(), w * c.elapsed, 1e-6);
        EXPECT_NEAR(playhead->x(), w * c.elapsed - 7.5, 1e-6) << "centred on the elapsed band's end";
        EXPECT_EQ(band->isVisible(), c.band);
        if (c.band) {
            EXPECT_NEAR(band->x(), w * c.bandX, 1e-6);
            EXPECT_NEAR(band->width(), w * c.bandWidth, 1e-6);
        }
    }
    EXPECT_EQ(track->height(), 5);
}

TEST(VideoControlBar, WithoutADurationTheSeekRowTakesNoPressAndShowsNoPlayhead)
{
    BarScene s;
    s.place(kVideo);
    s.model->setTransport(false, false, false, 0, 0, 0, 0, 1.0);
    QQuickItem* row = s.item(QStringLiteral("seekRow"));
    QSignalSpy seeks(s.model, &VideoControlsModel::seekRequested);
    ASSERT_TRUE(s.showAt(BarScene::at(row)));
    s.doc.view.events.clear();
    s.click(BarScene::at(row));
    EXPECT_EQ(seeks.count(), 0);
    EXPECT_EQ(s.doc.view.events, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}))
        << "the press falls through to the view beneath";
    EXPECT_EQ(s.item(QStringLiteral("seekTrack"))->height(), 5);
    EXPECT_EQ(s.item(QStringLiteral("playhead"))->opacity(), 0);

    // With a duration the hovered row thickens and shows its playhead.
    s.model->setTransport(false, false, false, 0, 10, 0, 0, 1.0);
    s.hover(BarScene::at(row, 0.4));
    EXPECT_TRUE(BarScene::waitFor([&] {
        return s.item(QStringLiteral("seekTrack"))->height() == 8 && s.item(QStringLiteral("playhead"))->opacity() == 1;
    }));
}

TEST(VideoControlBar, TheScrimDarkensThePictureInsideTheFrameOnly)
{
    BarScene s;
    PipOverlayModel* pip = s.scene.window->pipOverlayData(0);
    QQuickItem* scrim = s.item(QStringLiteral("scrim"));
    struct Case
    {
        const char* name;
        bool framed;
        double videoHeight;
        QRectF scrim; // in bar coordinates
        double radius;
    } const cases[] = {
        {"framed", true, 270, QRectF(2, 270 - 2 - 90, 480 - 4, 90), 2},
        {"docked", false, 270, QRectF(0, 270 - 90, 480, 90), 0},
        {"framed and low", true, 80, QRectF(2, 0, 480 - 4, 78), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pip->setVisible(c.framed);
        s.place(QRectF(kVideo.topLeft(), QSizeF(480, c.videoHeight)));
        EXPECT_EQ(QRectF(scrim->position(), scrim->size()), c.scrim);
        EXPECT_EQ(scrim->property("radius").toDouble(), c.radius) << "the frame's inner radius";
    }
}

TEST(VideoControlBar, ButtonsSendTheirCommandsAndNoClickReachesTheVideo)
{
    BarScene s;
    s.scene.engine.engine->currentState = s.scene.engine.useFakeStates()[0]; // the play command's
    s.place(kVideo);
    s.model->setTransport(false, false, true, 0, 100, 0, 0, 1.0);
    ASSERT_TRUE(s.showAt(kOnVideo));
    QSignalSpy play(s.model, &VideoControlsModel::togglePlayRequested);
    QSignalSpy preview(s.model, &VideoControlsModel::togglePreviewRequested);
    QSignalSpy steps(s.model, &VideoControlsModel::stepRequested);
    QSignalSpy skips(s.model, &VideoControlsModel::skipRequested);
    QSignalSpy maximize(s.model, &VideoControlsModel::toggleMaximizedRequested);
    QSignalSpy menu(s.model, &VideoControlsModel::menuRequested);
    QSignalSpy speedMenu(s.model, &VideoControlsModel::speedMenuRequested);
    s.doc.view.events.clear();
    const auto click = [&](const char* name) { s.click(BarScene::at(s.item(QString::fromLatin1(name)))); };

    click("playButton");
    click("previewButton");
    click("skipBackButton");
    click("stepBackButton");
    click("stepForwardButton");
    click("skipForwardButton");
    click("maximizeButton");
    click("menuButton");
    EXPECT_EQ(play.count(), 1);
    EXPECT_EQ(std::count(s.scene.engine.journal.begin(), s.scene.engine.journal.end(), "waiting.onPlayCommand 0"), 1)
        << "the window runs the engine's play command";
    EXPECT_EQ(preview.count(), 1);
    ASSERT_EQ(steps.count(), 2);
    EXPECT_EQ(steps.at(0).at(0).toInt(), -1);
    EXPECT_EQ(steps.at(1).at(0).toInt(), 1);
    ASSERT_EQ(skips.count(), 2);
    EXPECT_EQ(skips.at(0).at(0).toInt(), -1);
    EXPECT_EQ(skips.at(1).at(0).toInt(), 1);
    EXPECT_EQ(maximize.count(), 1);
    ASSERT_EQ(menu.count(), 1);
    const QPointF menuAt = BarScene::at(s.item(QStringLiteral("menuButton")), 0.0, 1.0);
    EXPECT_EQ(QPointF(menu.at(0).at(0).toDouble(), menu.at(0).at(1).toDouble()), menuAt)
        << "the video menu opens under the button, in window coordinates";
    EXPECT_TRUE(s.doc.view.events.empty()) << "every press was the bar's";

    // A press released off the button is no click.
    s.press(BarScene::at(s.item(QStringLiteral("playButton"))));
    s.release(kOnVideo);
    EXPECT_EQ(play.count(), 1);

    // The speed button (the model gives no speed text yet): its menu opens at its top-left
    // corner, so a menu that must flip lands above the bar.
    QQuickItem* speed = s.item(QStringLiteral("speedButton"));
    speed->setProperty("label", QStringLiteral("1×"));
    speed->setVisible(true);
    s.layOut();
    s.hover(BarScene::at(speed));
    click("speedButton");
    ASSERT_EQ(speedMenu.count(), 1);
    EXPECT_EQ(QPointF(speedMenu.at(0).at(0).toDouble(), speedMenu.at(0).at(1).toDouble()), BarScene::at(speed, 0, 0));
}

TEST(VideoControlBar, ButtonsShowHoverPressCheckedAndDisabledStates)
{
    BarScene s;
    s.place(kVideo);
    s.model->setTransport(false, true, true, 0, 100, 0, 0, 1.0); // previewing, preview available
    ASSERT_TRUE(s.showAt(kOnVideo));
    QQuickItem* preview = s.item(QStringLiteral("previewButton"));
    const QPointF on = BarScene::at(preview);

    EXPECT_EQ(fill(preview), QColor("#33ffffff")) << "checked";
    s.hover(on);
    EXPECT_EQ(fill(preview), QColor("#28ffffff")) << "hovered, checked or not";
    s.press(on);
    EXPECT_EQ(fill(preview), QColor("#40ffffff")) << "pressed, checked or not";
    s.release(kOnVideo);
    s.hover(kOnVideo);
    EXPECT_EQ(fill(preview), QColor("#33ffffff"));
    EXPECT_EQ(preview->opacity(), 1.0);

    // Unavailable preview: dimmed, no hover, no click; a lit toggle keeps its fill.
    QSignalSpy toggled(s.model, &VideoControlsModel::togglePreviewRequested);
    s.model->setTransport(false, true, false, 0, 100, 0, 0, 1.0);
    s.hover(on);
    EXPECT_EQ(preview->opacity(), 0.35);
    EXPECT_FALSE(preview->property("hovered").toBool());
    EXPECT_EQ(fill(preview), QColor("#33ffffff"));
    s.doc.view.events.clear();
    s.click(on);
    EXPECT_EQ(toggled.count(), 0);

    // The play button is stop while playing; maximize is restore while maximized.
    QQuickItem* play = s.item(QStringLiteral("playButton"));
    QQuickItem* maximize = s.item(QStringLiteral("maximizeButton"));
    EXPECT_EQ(BarScene::find(play, QStringLiteral("buttonTile"))->property("cell").toInt(), 1);
    EXPECT_EQ(BarScene::find(maximize, QStringLiteral("buttonGlyph"))->property("kind").toString(), "maximize");
    s.model->setTransport(true, false, false, 0, 100, 0, 0, 1.0);
    s.place(kVideo, false, true, true);
    EXPECT_EQ(BarScene::find(play, QStringLiteral("buttonTile"))->property("cell").toInt(), 2);
    EXPECT_EQ(BarScene::find(maximize, QStringLiteral("buttonGlyph"))->property("kind").toString(), "restore");

    // What a button shows: a label before a cell before a glyph; a label button fits its text.
    struct Case
    {
        int cell;
        QString kind, label;
        bool glyph, tile, text;
    } const shows[] = {
        {2, "menu", "", false, true, false},
        {-1, "menu", "", true, false, false},
        {2, "menu", "1×", false, false, true},
    };
    QQuickItem* speed = s.item(QStringLiteral("speedButton"));
    speed->setVisible(true); // the model gives no speed text yet
    for (const Case& c : shows) {
        speed->setProperty("cell", c.cell);
        speed->setProperty("kind", c.kind);
        speed->setProperty("label", c.label);
        EXPECT_EQ(BarScene::find(speed, QStringLiteral("buttonGlyph"))->property("visible").toBool(), c.glyph);
        EXPECT_EQ(BarScene::find(speed, QStringLiteral("buttonTile"))->property("visible").toBool(), c.tile);
        EXPECT_EQ(BarScene::find(speed, QStringLiteral("buttonLabel"))->property("visible").toBool(), c.text);
    }
    QQuickItem* label = BarScene::find(speed, QStringLiteral("buttonLabel"));
    EXPECT_EQ(speed->implicitWidth(), 30) << "a short label keeps the square";
    speed->setProperty("label", QStringLiteral("0.735× of the recorded speed"));
    EXPECT_EQ(speed->implicitWidth(), label->implicitWidth() + 12);
    EXPECT_GT(speed->implicitWidth(), 30);
}

TEST(VideoControlBar, OneTooltipNamesTheHoveredButtonsCommandAndStaysInsideTheBar)
{
    FakeMainAppWindow window;
    window.tips[commandIdFromName("ID_TOOLS_PLAY")] = QStringLiteral("Play the recording from the cursor (Space)");
    window.tips[commandIdFromName("ID_TOOLS_STOPANALYZER")] = QStringLiteral("Stop (Space)");
    window.tips[commandIdFromName("ID_VIDEOVIEWCONTEXT_TOGGLEMAXIMIZED")] = QStringLiteral("Maximize");
    BarScene s;
    s.place(QRectF(100, 80, 150, 100), true, false); // compact and narrow: end buttons near both edges
    ASSERT_TRUE(s.showAt(kOnVideo + QPointF(0, 10)));
    QQuickItem* tooltip = s.item(QStringLiteral("tooltip"));
    QQuickItem* play = s.item(QStringLiteral("playButton"));
    QQuickItem* menu = s.item(QStringLiteral("menuButton"));
    const auto text = [&] { return s.bar->property("tooltipText").toString(); };
    const auto settle = [&] {
        s.timer(QStringLiteral("tooltipTimer"))->setProperty("running", false);
        return tooltip->isVisible();
    };

    s.hover(BarScene::at(play));
    EXPECT_EQ(text(), QStringLiteral("Play the recording from the cursor (Space)"));
    EXPECT_FALSE(tooltip->isVisible()) << "not before the delay";
    EXPECT_TRUE(settle());
    EXPECT_GT(tooltip->width(), s.bar->width()) << "the case needs a tooltip wider than the bar";
    EXPECT_EQ(tooltip->x(), 4) << "the left edge wins when the bar is narrower than the tooltip";
    EXPECT_EQ(tooltip->y(), play->mapToItem(s.bar, QPointF(0, 0)).y() - tooltip->height() - 6);

    // The text is fetched on entry: playing now does not change the showing tooltip.
    s.model->setTransport(true, false, true, 0, 100, 0, 0, 1.0);
    EXPECT_EQ(text(), QStringLiteral("Play the recording from the cursor (Space)"));
    s.hover(BarScene::at(menu));
    EXPECT_TRUE(settle());
    EXPECT_EQ(text(), QStringLiteral("Video options"));
    EXPECT_EQ(tooltip->x(), s.bar->width() - tooltip->width() - 4) << "kept 4 px inside the right edge";
    s.hover(BarScene::at(play));
    EXPECT_EQ(text(), QStringLiteral("Stop (Space)"));

    // A key without a text shows nothing; leaving a button takes its tooltip away.
    s.hover(BarScene::at(s.item(QStringLiteral("previewButton"))));
    EXPECT_TRUE(text().isEmpty());
    EXPECT_FALSE(settle());
    s.hover(kOnVideo);
    EXPECT_TRUE(text().isEmpty());

    // A wide bar centres the tooltip over its button.
    s.place(kVideo);
    s.hover(BarScene::at(s.item(QStringLiteral("stepForwardButton"))));
    EXPECT_TRUE(text().isEmpty()) << "no text for the step in this window";
    QQuickItem* maximize = s.item(QStringLiteral("maximizeButton"));
    s.hover(BarScene::at(maximize));
    EXPECT_TRUE(settle());
    EXPECT_EQ(text(), QStringLiteral("Maximize"));
    EXPECT_NEAR(tooltip->x() + tooltip->width() / 2, maximize->mapToItem(s.bar, QPointF(15, 0)).x(), 1e-6);
}

TEST(VideoControlBar, SmallerTiersDropTheLeastNeededControls)
{
    BarScene s;
    s.model->setOffsetText(QStringLiteral("1.5 s"));
    s.place(kVideo);
    ASSERT_TRUE(s.showAt(kOnVideo)); // an item in a hidden bar reads as hidden
    const QStringList all = {"playButton",        "previewButton", "skipBackButton", "stepBackButton",
                             "stepForwardButton", "skipForwardButton", "timeReadout", "startReadout",
                             "speedButton",       "maximizeButton", "menuButton"};
    struct Case
    {
        const char* tier;
        bool compact, wide;
        QStringList shown;
    } const cases[] = {
        {"compact", true, false, {"playButton", "previewButton", "maximizeButton", "menuButton"}},
        {"normal", false, false,
         {"playButton", "previewButton", "stepBackButton", "stepForwardButton", "timeReadout", "startReadout",
          "maximizeButton", "menuButton"}},
        {"wide", false, true,
         {"playButton", "previewButton", "skipBackButton", "stepBackButton", "stepForwardButton", "skipForwardButton",
          "timeReadout", "startReadout", "maximizeButton", "menuButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        s.place(kVideo, c.compact, c.wide);
        for (const QString& name : all)
            EXPECT_EQ(s.item(name)->property("visible").toBool(), c.shown.contains(name)) << name.toStdString();
    }
    s.model->setOffsetText(QString());
    EXPECT_FALSE(s.item(QStringLiteral("startReadout"))->property("visible").toBool());

    // Without a duration the skips are dimmed and take no click; the steps stay usable.
    s.model->setTransport(false, false, false, 0, 0, 0, 0, 1.0);
    ASSERT_TRUE(s.showAt(kOnVideo));
    QSignalSpy skips(s.model, &VideoControlsModel::skipRequested);
    QSignalSpy steps(s.model, &VideoControlsModel::stepRequested);
    for (const char* name : {"skipBackButton", "skipForwardButton", "stepBackButton", "stepForwardButton"})
        s.click(BarScene::at(s.item(QString::fromLatin1(name))));
    EXPECT_EQ(skips.count(), 0);
    EXPECT_EQ(steps.count(), 2);
    EXPECT_FALSE(s.item(QStringLiteral("skipBackButton"))->isEnabled());
    EXPECT_TRUE(s.item(QStringLiteral("stepBackButton"))->isEnabled());
}

TEST(VideoControlBar, TheTimeReadoutShowsPositionAndDurationAndTheStart)
{
    BarScene s;
    s.place(kVideo);
    const struct
    {
        double seconds;
        const char* text;
    } times[] = {{5.9, "0:05"},      {65, "1:05"},       {3599, "59:59"}, {3600, "1:00:00"},
                 {3725, "1:02:05"}, {-3, "0:00"}, {0, "0:00"}, {40 * 3600 + 1, "40:00:01"}};
    for (const auto& t : times) {
        QVariant text;
        QMetaObject::invokeMethod(s.bar, "formatTime", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, t.seconds));
        EXPECT_EQ(text.toString(), QString::fromUtf8(t.text)) << t.seconds;
    }
    s.model->setTransport(false, false, false, 5, 7200, 0, 0, 1.0);
    EXPECT_EQ(s.item(QStringLiteral("timeReadout"))->property("text").toString(), QStringLiteral("0:05 / 2:00:00"));
    s.model->setTransport(false, false, false, 3599, 3600, 0, 0, 1.0);
    EXPECT_EQ(s.item(QStringLiteral("timeReadout"))->property("text").toString(), QStringLiteral("59:59 / 1:00:00"));
    s.model->setOffsetText(QStringLiteral("+2.5 s"));
    EXPECT_EQ(s.item(QStringLiteral("startReadout"))->property("text").toString(), QStringLiteral("starts at +2.5 s"));
}
