// The GPU window's video handlers (seeking, skipping, maximizing, the transport bars' hover), its
// label drawing into the text overlay, and the routing of its input: the QML overlay first,
// hover targets and their leave, a wheel choosing the document, drag and drop, and the one wheel
// step a view reads.
#include "NullScene.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SkarnelOptions.h"
#include "engine/SessionTestSupport.h"
#include "rhi/LaneHeaderModel.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/PipOverlayModel.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiOverlayAtlases.h"
#include "rhi/VideoControlsModel.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <qpa/qwindowsysteminterface.h>

namespace {

class DropWindow : public FileSessionManager::MainAppWindow
{
public:
    void onInputVolumeChanged() override {}
    void onOutputVolumeChanged() override {}
    bool openDroppedFile(const QString& path, int index, int count) override
    {
        opened.push_back({path, index, count});
        return index != refuse;
    }
    struct Open
    {
        QString path;
        int index, count;
        bool operator==(const Open&) const = default;
    };
    std::vector<Open> opened;
    int refuse = -1;
};

} // namespace

TEST(OverlayHandlers, SkipsStopAtTheEndsOfTheRecording)
{
    NullScene scene;
    NullScene::Document& doc = scene.addDocument();
    QTemporaryDir folder;
    const std::string file = (folder.path() + QStringLiteral("/thirty.wav")).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(file, 1, 30 * 8000, SessionTestSupport::testSample, 8000));
    ASSERT_TRUE(doc.session->openFile(file, nullptr, std::string()));
    ASSERT_EQ(doc.session->getTracksEnd(), 240000);
    TimeSelectionModel& time = doc.session->getTimeSelection();

    struct Case
    {
        int fromSeconds, direction;
        int toFrame;
    } const cases[] = {
        {15, -3, 5 * 8000},   // any backward direction is 10 seconds back
        {5, -1, 0},           // not before the start
        {25, 1, 240000},      // not beyond the end
        {12, 0, 12 * 8000},   // no direction, no move
    };
    for (const Case& c : cases) {
        scene.engine.handle->setCursorFrame(c.fromSeconds * 8000, false, true, false);
        ASSERT_EQ(time.getCursor(), c.fromSeconds * 8000);
        scene.window->skipSeconds(c.direction);
        EXPECT_EQ(time.getCursor(), c.toFrame) << c.fromSeconds << " " << c.direction;
    }
    scene.window->seekToTime(true, -4.0);
    EXPECT_EQ(time.getCursor(), 0);
    scene.window->seekToTime(false, 7.5);
    EXPECT_EQ(time.getCursor(), 60000);
}

TEST(OverlayHandlers, MaximizeReturnsToTheLayoutItReplaced)
{
    NullScene scene;
    Options::SkarnelOptions& options = scene.engine.handle->getOptions();
    for (int placement : {0, 2, 4}) {
        options.windowLayout.videoPlacement = placement;
        EXPECT_FALSE(scene.window->isVideoMaximized());
        scene.window->toggleVideoMaximized();
        EXPECT_EQ(options.windowLayout.videoPlacement, RhiMdiParentWindow::maximizedVideoPlacement);
        EXPECT_TRUE(scene.window->isVideoMaximized());
        scene.window->toggleVideoMaximized();
        EXPECT_EQ(options.windowLayout.videoPlacement, placement);
    }
}

TEST(OverlayHandlers, ATransportBarIsHoveredOnlyOverItsAvailableVideo)
{
    NullScene scene;
    VideoControlsModel* bar = scene.window->videoControlsData(0);
    VideoControlsModel* other = scene.window->videoControlsData(1);
    QSignalSpy moved(bar, &VideoControlsModel::pointerMoved);
    QSignalSpy otherMoved(other, &VideoControlsModel::pointerMoved);
    other->setLayout(QRectF(0, 0, 400, 300), false, false, false, false);
    struct Case
    {
        QPointF at;
        bool inside, available, hovered;
    } const cases[] = {
        {{50, 40}, true, true, true},    {{50, 40}, false, true, false}, // the pointer left the window
        {{50, 40}, true, false, false},  {{5, 40}, true, true, false},   // beside the video
        {{209.5, 109.5}, true, true, true},
    };
    int expectedMoves = 0;
    for (const Case& c : cases) {
        bar->setLayout(QRectF(10, 10, 200, 100), c.available, false, false, false);
        scene.window->updateVideoControlsHover(c.at, c.inside);
        EXPECT_EQ(bar->hovered(), c.hovered) << c.at.x() << "," << c.at.y();
        expectedMoves += c.hovered ? 1 : 0;
        EXPECT_EQ(moved.count(), expectedMoves);
    }
    EXPECT_FALSE(other->hovered()) << "a bar that is not available";
    EXPECT_EQ(otherMoved.count(), 0);
}

TEST(OverlayLabels, HarmonicLabelsAreComposedAroundTheirAnchor)
{
    // A stand-in atlas: digits 10 x 8, marker kinds 1 (4 x 6) and 2 (6 x 4), ruler labels 20 x 10;
    // gaps 3 and 2.
    RhiOverlayAtlases::setLabelRectLookup([](int kind, int index) {
        switch (kind) {
        case 0:
            return QRect(index * 10, 0, 10, 8);
        case 1:
            return QRect(0, 20, 4, 6);
        case 2:
            return QRect(10, 20, 6, 4);
        case 3:
            return QRect(index * 20, 40, 20, 10);
        default:
            return QRect(0, 0, -1, -1);
        }
    });
    RhiOverlayAtlases::setLabelSpacingsLookup([] { return std::pair<int, int>(3, 2); });
    NullScene scene(QSize(200, 100));
    scene.addDocument();
    scene.frame();
    TexturedRectSinkRhi& sink = scene.window->textOverlaySink();
    const QRect all(0, 0, 200, 100);
    // The pixel rectangle of an instance (the window is 200 x 100 device pixels).
    const auto pixels = [](const TexturedRectSinkRhi::Instance& i) {
        return QRect(QPoint(int(std::lround((i.ndcLeft + 1) * 100)), int(std::lround((1 - i.ndcTop) * 50))),
                     QPoint(int(std::lround((i.ndcRight + 1) * 100)) - 1, int(std::lround((1 - i.ndcBottom) * 50)) - 1));
    };
    struct Case
    {
        bool vertical, whole;
        std::vector<QRect> expected;
    } const cases[] = {
        {false, true, {QRect(50, 30, 20, 10)}}, // a ruler label stands on its anchor
        {true, false, {QRect(53, 40, 4, 6), QRect(59, 36, 10, 8)}},
        {false, false, {QRect(50, 33, 6, 4), QRect(45, 21, 10, 8)}},
    };
    for (const Case& c : cases) {
        sink.clear();
        scene.window->drawHarmonicLabel(QPoint(50, 40), 2, c.vertical, all, c.whole);
        std::vector<QRect> drawn;
        for (const TexturedRectSinkRhi::Instance& instance : sink.instances())
            drawn.push_back(pixels(instance));
        EXPECT_EQ(drawn, c.expected) << c.vertical << c.whole;
    }
    sink.clear();
    scene.window->drawAtlasLabel(QPoint(190, 95), 0, 1, all);
    ASSERT_EQ(sink.instances().size(), 1u);
    EXPECT_EQ(pixels(sink.instances()[0]), QRect(190, 95, 10, 5)) << "clipped to the window";
    scene.window->drawAtlasLabel(QPoint(0, 0), 7, 0, all);
    EXPECT_EQ(sink.instances().size(), 1u) << "an unknown label draws nothing";
    RhiOverlayAtlases::setLabelRectLookup({});
    RhiOverlayAtlases::setLabelSpacingsLookup({});
}

TEST(InputRouting, AWheelChoosesTheDocumentAndMovesChangeOnlyTheHoverTarget)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& lower = scene.addDocument();
    NullScene::Document& upper = scene.addDocument();
    scene.engine.handle->getPaneLayout().showSplit(upper.session->getSessionId(), lower.session->getSessionId(), true);
    scene.frame();
    ASSERT_EQ(upper.window->area(), QRect(QPoint(0, 0), QPoint(199, 46)));
    scene.engine.handle->activateFileSessionById(upper.session->getSessionId());

    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        scene.window.get(), QPointF(20, 20), scene.window->mapToGlobal(QPointF(20, 20)), Qt::NoButton, Qt::NoButton,
        QEvent::MouseMove);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        scene.window.get(), QPointF(20, 80), scene.window->mapToGlobal(QPointF(20, 80)), Qt::NoButton, Qt::NoButton,
        QEvent::MouseMove);
    EXPECT_EQ(std::count(upper.view.events.begin(), upper.view.events.end(), QEvent::Leave), 1)
        << "the old hover target hears one leave";
    EXPECT_EQ(lower.view.moves, 1);
    EXPECT_EQ(scene.engine.handle->getCurrentFileSession(), upper.session) << "a move chooses no document";

    QWindowSystemInterface::handleWheelEvent(
        scene.window.get(), QPointF(20, 80), scene.window->mapToGlobal(QPointF(20, 80)), QPoint(), QPoint(0, 120));
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_EQ(scene.engine.handle->getCurrentFileSession(), lower.session) << "a wheel makes its document current";
    ASSERT_EQ(lower.view.wheels.size(), 1u);
    EXPECT_EQ(std::count(lower.view.events.begin(), lower.view.events.end(), QEvent::Leave), 0);
}

TEST(InputRouting, AClickTheOverlayTakesNeverReachesAPane)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    scene.frame();
    QQmlComponent component(scene.window->engine());
    component.setData("import QtQuick\nMouseArea { x: 0; y: 0; width: 50; height: 50 }", QUrl());
    auto* control = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(control, nullptr) << component.errorString().toStdString();
    control->setParentItem(scene.window->rootObject());
    const auto mouse = [&](QEvent::Type type, QPointF at) {
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            scene.window.get(), at, scene.window->mapToGlobal(at),
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type);
    };
    mouse(QEvent::MouseButtonPress, QPointF(20, 20));
    EXPECT_TRUE(control->property("pressed").toBool()) << "the overlay's control took the press";
    mouse(QEvent::MouseButtonRelease, QPointF(20, 20));
    EXPECT_FALSE(control->property("pressed").toBool());
    EXPECT_TRUE(doc.view.events.empty()) << "neither the press nor its release";
    mouse(QEvent::MouseButtonPress, QPointF(120, 60));
    EXPECT_FALSE(control->property("pressed").toBool());
    mouse(QEvent::MouseButtonRelease, QPointF(120, 60));
    EXPECT_EQ(doc.view.events, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    delete control;
}

TEST(InputRouting, DroppedFilesOpenInOrderUntilOneIsRefused)
{
    NullScene scene(QSize(200, 100));
    DropWindow main;
    FileSessionManager::setMainAppWindow(&main);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.wav")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.wav")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/c.wav"))});
    QMimeData text;
    text.setText(QStringLiteral("no files"));

    QDragEnterEvent withUrls(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(scene.window->event(&withUrls));
    EXPECT_TRUE(withUrls.isAccepted());
    QDragEnterEvent withoutUrls(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    withoutUrls.ignore();
    EXPECT_TRUE(scene.window->event(&withoutUrls)) << "handled";
    EXPECT_FALSE(withoutUrls.isAccepted()) << "but not accepted";

    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(scene.window->event(&drop));
    using Open = DropWindow::Open;
    EXPECT_EQ(main.opened, (std::vector<Open>{{QStringLiteral("/tmp/a.wav"), 1, 3},
                                              {QStringLiteral("/tmp/b.wav"), 2, 3},
                                              {QStringLiteral("/tmp/c.wav"), 3, 3}}));
    main.opened.clear();
    main.refuse = 2;
    EXPECT_TRUE(scene.window->event(&drop));
    EXPECT_EQ(main.opened.size(), 2u) << "the refused second file ends the drop";
    FileSessionManager::setMainAppWindow(nullptr);
}

TEST(InputRouting, AWheelStepIsThePinchsDominantComponentOrY)
{
    struct Case
    {
        QPoint angle;
        Qt::MouseEventSource source;
        int delta;
    } const cases[] = {
        {{-120, 40}, Qt::MouseEventSynthesizedByApplication, -120},
        {{-120, 40}, Qt::MouseEventNotSynthesized, 40},
        {{30, -90}, Qt::MouseEventSynthesizedByApplication, -90},
        {{60, 60}, Qt::MouseEventSynthesizedByApplication, 60},
        {{120, 0}, Qt::MouseEventSynthesizedBySystem, 0},
    };
    for (const Case& c : cases) {
        const QWheelEvent wheel(QPointF(), QPointF(), QPoint(), c.angle, Qt::NoButton, Qt::NoModifier,
                                Qt::NoScrollPhase, false, c.source);
        EXPECT_EQ(wheelEventDelta(&wheel), c.delta) << c.angle.x() << "," << c.angle.y();
    }
    EXPECT_EQ(wheelEventDelta(nullptr), 0);
}

namespace {

// A pane that hands the window what a waveform pane and a video pane would: lane headers, an
// empty-video hint and read-out lines.
class HandingPane : public RhiChildWindow
{
public:
    HandingPane(MultiRhiWindow* owner, const QRect& geometry) : RhiChildWindow(owner, 1) { setGeometry(geometry); }
    bool rendersWithDrawables() const override { return true; }
    void registerDrawables(RhiRenderContext&) override
    {
        RhiMdiParentWindow* gpu = window()->parentWindow();
        for (const RhiMdiParentWindow::LaneHeader& header : headers)
            gpu->addLaneHeader(header);
        if (!hint.isEmpty())
            addOverlayText(2, QPoint(0, 0), hint, 0);
        for (const QString& line : readouts)
            addOverlayText(0, QPoint(0, 0), line, 0);
    }
    std::vector<RhiMdiParentWindow::LaneHeader> headers;
    QString hint;
    QStringList readouts;
};

} // namespace

TEST(OverlaySync, HeadersHintsAndReadoutsReachTheirSlotsModels)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    auto* pane = new HandingPane(doc.window.get(), QRect(QPoint(0, 0), QPoint(199, 99)));
    RhiMdiParentWindow::LaneHeader header;
    header.labelRect = QRect(QPoint(10, 20), QPoint(109, 37));
    header.badgeRect = QRect(QPoint(10, 20), QPoint(49, 37));
    header.hasLabel = header.hasBadge = header.isActive = true;
    header.channelLabel = 1;
    header.fileName = QStringLiteral("take.wav");
    header.hasOffset = true;
    header.offsetText = QStringLiteral("1.5 s");
    RhiMdiParentWindow::LaneHeader elsewhere = header;
    elsewhere.slot = 2; // no such slot: ignored
    pane->headers = {header, elsewhere};
    pane->hint = QStringLiteral("No video");
    pane->readouts = {QStringLiteral("A"), QStringLiteral("B")};

    scene.frame();
    const QVariantList lanes = scene.window->laneHeaderData(0)->lanes();
    ASSERT_EQ(lanes.size(), 1);
    const QVariantMap map = lanes[0].toMap();
    EXPECT_EQ(map.size(), 10);
    EXPECT_EQ(map[QStringLiteral("labelRect")].toRectF(), QRectF(10, 20, 100, 18)) << "inclusive edges";
    EXPECT_EQ(map[QStringLiteral("badgeRect")].toRectF(), QRectF(10, 20, 40, 18));
    EXPECT_EQ(map[QStringLiteral("channelLabel")].toInt(), 1);
    EXPECT_EQ(map[QStringLiteral("fileName")].toString(), QStringLiteral("take.wav"));
    EXPECT_EQ(map[QStringLiteral("offsetText")].toString(), QStringLiteral("1.5 s"));
    EXPECT_TRUE(map[QStringLiteral("hasOffset")].toBool());
    EXPECT_TRUE(scene.window->laneHeaderData(1)->lanes().isEmpty());
    OverlayDataModel& hint = *scene.window->videoPlaceholderData(0);
    EXPECT_TRUE(hint.visible());
    EXPECT_EQ(hint.text(), QStringLiteral("No video"));
    EXPECT_EQ(hint.clipRect(), QRectF(0, 0, 200, 100));
    EXPECT_FALSE(scene.window->videoPlaceholderData(1)->visible());
    EXPECT_EQ(scene.window->overlayData(0)->text(), QStringLiteral("A\nB"));
    EXPECT_EQ(scene.window->overlayData(1)->text(), QString());

    // An unchanged frame emits nothing; a frame without read-outs keeps the texts.
    QSignalSpy lanesChanged(scene.window->laneHeaderData(0), &LaneHeaderModel::changed);
    QSignalSpy hintText(&hint, &OverlayDataModel::textChanged);
    QSignalSpy hintRect(&hint, &OverlayDataModel::clipRectChanged);
    QSignalSpy readout(scene.window->overlayData(0), &OverlayDataModel::textChanged);
    scene.frame();
    EXPECT_EQ(lanesChanged.count() + hintText.count() + hintRect.count() + readout.count(), 0);
    pane->readouts.clear();
    pane->hint.clear();
    pane->headers.clear();
    scene.frame();
    EXPECT_EQ(scene.window->overlayData(0)->text(), QStringLiteral("A\nB"));
    EXPECT_FALSE(hint.visible()) << "no record, no hint";
    EXPECT_TRUE(scene.window->laneHeaderData(0)->lanes().isEmpty());

    scene.window->setCursorInfoRect(0, QRect(0, 0, -1, -1));
    EXPECT_FALSE(scene.window->overlayData(0)->visible()) << "an empty rectangle hides the read-out";
    scene.window->setCursorInfoRect(0, QRect(QPoint(0, 0), QPoint(99, 49)));
    EXPECT_TRUE(scene.window->overlayData(0)->visible());
    EXPECT_EQ(scene.window->overlayData(0)->clipRect(), QRectF(0, 0, 100, 50));
}

TEST(PipFrame, HandlesResizeWithRealMouseEventsAndTheBodyReachesThePane)
{
    NullScene scene(QSize(1200, 800));
    NullScene::Document& doc = scene.addDocument();
    scene.frame();
    PipOverlayModel& pip = *scene.window->pipOverlayData(0);
    pip.setContainerRect(QRectF(0, 0, 1200, 800));
    pip.setVisible(true);
    ASSERT_EQ(pip.clipRect(), QRectF(784, 16, 400, 225)) << "a third of the width, 16 : 9";
    QSignalSpy sizes(&pip, &PipOverlayModel::resizeRequested);
    QSignalSpy began(&pip, &PipOverlayModel::resizeBegan);
    QSignalSpy ended(&pip, &PipOverlayModel::resizeEnded);
    const auto mouse = [&](QEvent::Type type, QPointF at) {
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            scene.window.get(), at, scene.window->mapToGlobal(at),
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type);
    };
    const auto drag = [&](QPointF from, QPointF to) {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    };
    const auto lastSize = [&] {
        return QSizeF(sizes.last().at(0).toDouble(), sizes.last().at(1).toDouble());
    };

    // Left edge (x 780..790 of the window): dragging left by 100 grows the width, height kept.
    drag(QPointF(785, 100), QPointF(685, 100));
    EXPECT_EQ(lastSize(), QSizeF(500, 225));
    EXPECT_EQ(began.last().at(0).toInt(), 0);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(pip.clipRect(), QRectF(684, 16, 500, 225)) << "the right edge stays pinned";
    // Far to the right: the size follows the pointer, the frame stops at 80.
    drag(QPointF(689, 100), QPointF(1149, 100));
    EXPECT_EQ(lastSize().width(), 40);
    EXPECT_EQ(pip.clipRect().width(), 80);
    // The next drag starts from the shown width: no dead zone.
    const double left = pip.clipRect().x();
    drag(QPointF(left + 1, 100), QPointF(left - 19, 100));
    EXPECT_EQ(lastSize().width(), 100);

    // Bottom edge: down by 50 grows the height.
    pip.setSize(400, 225);
    drag(QPointF(1000, 16 + 225 + 1), QPointF(1000, 16 + 225 + 51));
    EXPECT_EQ(lastSize(), QSizeF(400, 275));
    // The corner pulled straight down grows both axes at the frame's aspect (400 : 275).
    const QRectF frame = pip.clipRect();
    drag(QPointF(frame.left() + 2, frame.bottom() + 2), QPointF(frame.left() + 2, frame.bottom() + 57));
    EXPECT_EQ(began.last().at(0).toInt(), 1);
    EXPECT_NEAR(lastSize().width(), 330.0 * 400 / 275, 1e-6);
    EXPECT_NEAR(lastSize().width() / lastSize().height(), 400.0 / 275, 1e-9);
    // A corner drag to the container's height limit: the height stops there, the width goes on.
    pip.setSize(400, 225);
    drag(QPointF(786, 16 + 225 + 2), QPointF(186, 16 + 225 + 602));
    EXPECT_EQ(pip.clipRect().height(), 800 - 32);
    EXPECT_GT(pip.clipRect().width() / pip.clipRect().height(), 400.0 / 225 - 0.5);

    // A press on the body, off the handles, goes to the document under it.
    const int sizesBefore = int(sizes.count());
    doc.view.events.clear();
    pip.setSize(400, 225);
    mouse(QEvent::MouseButtonPress, QPointF(1000, 100));
    mouse(QEvent::MouseButtonRelease, QPointF(1000, 100));
    EXPECT_EQ(doc.view.events, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    EXPECT_EQ(int(sizes.count()), sizesBefore + 1) << "only the setSize above";
    // An invisible frame takes no input: its left edge's press reaches the pane.
    pip.setVisible(false);
    doc.view.events.clear();
    mouse(QEvent::MouseButtonPress, QPointF(785, 100));
    EXPECT_EQ(doc.view.events, std::vector<QEvent::Type>{QEvent::MouseButtonPress});
    mouse(QEvent::MouseButtonRelease, QPointF(785, 100));
}
