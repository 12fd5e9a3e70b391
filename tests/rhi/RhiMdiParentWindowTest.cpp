// The GPU window on the main thread: what its QML context holds, the names it answers to, the
// divider band's colour, the saved floating-video size, the rendering switch and its suspender,
// the export area and the process-wide reference.
#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "engine/AppEngineStateTestSupport.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiRenderingSuspender.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlContext>
#include <QQuickItem>

#include <memory>

namespace {

// Counts the update requests that reach a window (before the window's own event handler).
class UpdateRequestCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++count;
        return false;
    }
    int count = 0;
};

QColor bandColorFor(QColor highlight)
{
    QPalette palette = QGuiApplication::palette();
    const QPalette saved = palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, highlight);
    QGuiApplication::setPalette(palette);
    RhiMdiParentWindow window(nullptr);
    QGuiApplication::setPalette(saved);
    return window.resizeBorderData()->color();
}

} // namespace

TEST(RhiMdiParentWindow, PublishesEveryModelAndLoadsTheScene)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    RhiMdiParentWindow window(&engine.handle->getPaneLayout());
    EXPECT_EQ(RhiMdiParentWindow::instance(), &window);
    QQmlContext* context = window.rootContext();
    const char* const names[] = {"overlayData0",       "overlayData1",       "exportOverlayData",
                                 "resizeBorderData",   "videoPlaceholderData0", "videoPlaceholderData1",
                                 "pipOverlayData0",    "pipOverlayData1",    "videoControlsData0",
                                 "videoControlsData1", "laneHeaderData0",    "laneHeaderData1",
                                 "gestureHelpData"};
    for (const char* name : names) {
        QObject* model = context->contextProperty(QString::fromLatin1(name)).value<QObject*>();
        ASSERT_NE(model, nullptr) << name;
        EXPECT_EQ(model->parent(), &window) << name;
    }
    const QVariant error = context->contextProperty(QStringLiteral("initErrorVisible"));
    EXPECT_EQ(error.typeId(), QMetaType::Bool);
    EXPECT_FALSE(error.toBool());
    EXPECT_EQ(window.source(), QUrl(QStringLiteral("qrc:///qml/main.qml")));
    ASSERT_NE(window.rootObject(), nullptr) << "the overlay scene loads from the resources";
    EXPECT_NE(window.rootObject()->findChild<QObject*>(QStringLiteral("viewport")), nullptr);
    EXPECT_EQ(window.resizeMode(), QQuickView::SizeRootObjectToView);

    for (const char* base : {"RhiMdiParentWindow", "MdiParentWindow", "CustomUIListener",
                             "Options::OptionsChangeListener"})
        EXPECT_NE(window.qt_metacast(base), nullptr) << base;
    EXPECT_EQ(window.exportOverlayData()->color(), ColorTable::getColor(105));
    EXPECT_EQ(window.overlayData(0)->color(), ColorTable::getColor(16));
    EXPECT_EQ(window.overlayPens()[1].color(), ColorTable::getColor(2));
    EXPECT_EQ(window.pipPlaceholderColor(), ColorTable::getColor(69));
}

TEST(RhiMdiParentWindow, TheDividerBandLightensTheHighlight)
{
    // Half of each channel plus 110: white gives 237, never full white.
    EXPECT_EQ(bandColorFor(Qt::white), QColor(237, 237, 237, 127));
    EXPECT_EQ(bandColorFor(Qt::black), QColor(110, 110, 110, 127));
    EXPECT_EQ(bandColorFor(QColor(100, 200, 50)), QColor(160, 210, 135, 127));
}

TEST(RhiMdiParentWindow, ASavedFloatingVideoSizeNeedsBothSides)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    Options::WindowLayout& layout = engine.handle->getOptions().windowLayout;
    layout.videoOverlayWidth = 320;
    layout.videoOverlayHeight = 0;
    {
        RhiMdiParentWindow window(nullptr);
        EXPECT_EQ(window.pipWidth(), -1.0) << "a zero side: not chosen";
    }
    layout.videoOverlayHeight = 180;
    RhiMdiParentWindow window(nullptr);
    EXPECT_EQ(window.pipWidth(), 320.0);
    EXPECT_EQ(window.pipHeight(), 180.0);

    window.setPipSize(-5, 40);
    EXPECT_EQ(window.pipWidth(), 320.0) << "ignored";
    window.setPipSize(400, 225);
    EXPECT_EQ(layout.videoOverlayWidth, 400.0) << "written back to the options";
}

TEST(RhiMdiParentWindow, UpdatesAreDroppedWhileRenderingIsOffAndEnablingShowsTheWindow)
{
    RhiMdiParentWindow window(nullptr);
    EXPECT_FALSE(window.isRenderingEnabled());
    QEvent update(QEvent::UpdateRequest);
    update.ignore();
    EXPECT_TRUE(window.event(&update));
    EXPECT_TRUE(update.isAccepted()) << "accepted and dropped";

    window.setRenderingEnabled(true);
    EXPECT_TRUE(window.isVisible());
}

TEST(RhiRenderingSuspender, RestoresOnlyWhatWasOnAndCountsTheFileOperation)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    {
        RhiRenderingSuspender noWindow;
        EXPECT_FALSE(noWindow.wasRendering());
        EXPECT_EQ(engine.handle->getRunningFileOperations(), 1);
    }
    EXPECT_EQ(engine.handle->getRunningFileOperations(), 0);

    RhiMdiParentWindow window(nullptr);
    UpdateRequestCounter updates;
    window.installEventFilter(&updates);
    {
        RhiRenderingSuspender off;
        EXPECT_FALSE(window.isRenderingEnabled());
    }
    EXPECT_FALSE(window.isRenderingEnabled()) << "off stays off";

    window.setRenderingEnabled(true);
    QCoreApplication::processEvents();
    {
        RhiRenderingSuspender on;
        EXPECT_TRUE(on.wasRendering());
        EXPECT_FALSE(window.isRenderingEnabled());
        EXPECT_EQ(engine.handle->getRunningFileOperations(), 1);
        updates.count = 0;
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(window.isRenderingEnabled()) << "restored";
    EXPECT_EQ(engine.handle->getRunningFileOperations(), 0);
    // The update request may come through a platform timer: give a loaded machine a moment.
    QDeadlineTimer deadline(3000);
    while (updates.count < 1 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_GE(updates.count, 1) << "with a frame";
}

TEST(RhiMdiParentWindow, TheExportAreaIsKeptInLogicalPixelsAndAnEmptyOneGrabsNothing)
{
    RhiMdiParentWindow window(nullptr);
    EXPECT_TRUE(window.grabExportImage().isNull()) << "no export area";
    window.showExportOverlay(QRectF(10, 20, 100, 50));
    EXPECT_EQ(window.exportRect(), QRect(10, 20, 100, 50));
    EXPECT_EQ(window.exportOverlayData()->clipRect(), QRectF(10, 20, 100, 50));
    EXPECT_TRUE(window.exportOverlayData()->visible());
    window.hideExportOverlay();
    EXPECT_FALSE(window.exportOverlayData()->visible());
    window.resetExportOverlay();
    EXPECT_EQ(window.exportOverlayData()->clipRect(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(window.grabExportImage().isNull());

    window.showResizeBorder(QRect(QPoint(100, 0), QPoint(104, 99)));
    EXPECT_EQ(window.resizeBorderData()->clipRect(), QRectF(100, 0, 5, 100));
    EXPECT_TRUE(window.resizeBorderData()->visible());
}

TEST(RhiMdiParentWindow, TheProcessWideReferenceEndsWithTheWindow)
{
    auto window = std::make_unique<RhiMdiParentWindow>(nullptr);
    EXPECT_EQ(RhiMdiParentWindow::instance(), window.get());
    window.reset();
    EXPECT_EQ(RhiMdiParentWindow::instance(), nullptr);
    RhiRenderingSuspender afterwards; // no window: nothing to switch
    EXPECT_FALSE(afterwards.wasRendering());
}
