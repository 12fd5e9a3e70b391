#pragma once
// The video control bar of sub-window 0 in the GPU window's real overlay scene, driven by real
// mouse events through the window (its hover test feeds the bar's model) and found by object name.
// One document lies under the bar, so a press the scene leaves alone reaches its view.
// Synchronising a frame resets a bar whose sub-window has no video pane, so the tests place the
// bar's model by hand after the one frame the constructor runs.
#include "NullScene.h"

#include "rhi/VideoControlsModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <vector>

class BarScene
{
public:
    explicit BarScene(QSize size = QSize(800, 500)) : scene(size), doc(scene.addDocument())
    {
        scene.frame();
        model = scene.window->videoControlsData(0);
        bar = find(scene.window->rootObject(), QStringLiteral("videoControlBar0"));
        // Expiries come from the test (expireHideTimer, stopping the tooltip's delay), never from
        // the clock, so a slow machine cannot take the bar down between two steps.
        timer(QStringLiteral("hideTimer"))->setProperty("interval", 24 * 3600 * 1000);
        timer(QStringLiteral("tooltipTimer"))->setProperty("interval", 24 * 3600 * 1000);
        // The application drops a move to where it last saw the pointer (an earlier test may
        // have left it anywhere): start from a known corner.
        hover(QPointF(2, 2));
        hover(QPointF(3, 3));
    }

    /// The first item named `name` under `parent`, depth first.
    static QQuickItem* find(QQuickItem* parent, const QString& name)
    {
        if (parent == nullptr)
            return nullptr;
        for (QQuickItem* child : parent->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = find(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return find(bar, name); }
    QObject* timer(const QString& name) const { return bar->findChild<QObject*>(name); }
    bool running(const QString& timerName) const { return timer(timerName)->property("running").toBool(); }

    /// The item's point (fx, fy) of its size, in window coordinates.
    static QPointF at(const QQuickItem* item, double fx = 0.5, double fy = 0.5)
    {
        return item->mapToScene(QPointF(item->width() * fx, item->height() * fy));
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons state)
    {
        last = at;
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            scene.window.get(), at, scene.window->mapToGlobal(at), state,
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type);
    }
    /// A move to `p`; one to where the pointer already is first steps aside, as a move nowhere
    /// is dropped.
    void hover(QPointF p)
    {
        if (p == last)
            mouse(QEvent::MouseMove, p + QPointF(1, 0), Qt::NoButton);
        mouse(QEvent::MouseMove, p, Qt::NoButton);
    }
    void press(QPointF p) { mouse(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void drag(QPointF p) { mouse(QEvent::MouseMove, p, Qt::LeftButton); }
    void release(QPointF p) { mouse(QEvent::MouseButtonRelease, p, Qt::NoButton); }
    void click(QPointF p)
    {
        press(p);
        release(p);
    }

    /// Runs the event loop until `done` holds; false after `timeoutMs`.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    /// Places the bar over `rect` in the given tier, available.
    void place(QRectF rect, bool compact = false, bool wide = true, bool maximized = false)
    {
        model->setLayout(rect, true, compact, wide, maximized);
        layOut();
    }

    /// Runs the positioners' pending layout now: the window is not exposed, so no frame polishes
    /// them (inner rows before the column that holds them).
    void layOut() { polish(bar); }
    static void polish(QQuickItem* item)
    {
        for (QQuickItem* child : item->childItems())
            polish(child);
        item->ensurePolished();
    }

    /// Moves the pointer to `p` over the video and waits until the bar has faded in; a second
    /// move then hovers what lies under the pointer in the shown bar.
    bool showAt(QPointF p)
    {
        hover(p);
        const bool shown = waitFor([this] { return bar->isVisible() && bar->opacity() == 1.0; });
        layOut();
        hover(p);
        return shown;
    }

    /// The hide timer's expiry, now: the timer is stopped and its handler runs.
    void expireHideTimer()
    {
        QObject* hide = timer(QStringLiteral("hideTimer"));
        hide->setProperty("running", false);
        QMetaObject::invokeMethod(hide, "triggered");
    }

    bool shown() const { return bar->property("shown").toBool(); }
    bool fadedOut() { return waitFor([this] { return !bar->isVisible(); }); }

    NullScene scene;
    NullScene::Document& doc;
    VideoControlsModel* model = nullptr;
    QQuickItem* bar = nullptr;
    QPointF last; ///< where the last mouse event went
};
