#pragma once
// Shared by the scale window tests: an engine with one document, pointer events handed to a
// scale's input as the document view hands them on (pane pixels), and an application object that
// writes down the context menus it was asked to show.

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/AmplitudeChangeListener.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/MainApp.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiChildWindowInput.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <memory>

namespace ScaleWindowTestSupport {

struct Document
{
    std::unique_ptr<AppEngine> engine = std::make_unique<AppEngine>(false, static_cast<MarkerDB*>(nullptr));
    std::unique_ptr<FileSession> session = std::make_unique<FileSession>(engine.get(), nullptr);
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
};

inline void send(RhiChildWindow& pane, QEvent::Type type, QPoint p, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(p), QPointF(p), QPointF(p), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  modifiers);
    QCoreApplication::sendEvent(pane.input(), &e);
}
inline void move(RhiChildWindow& pane, QPoint p, bool held = false)
{
    send(pane, QEvent::MouseMove, p, held ? Qt::LeftButton : Qt::NoButton);
}
inline void press(RhiChildWindow& pane, QPoint p) { send(pane, QEvent::MouseButtonPress, p, Qt::LeftButton); }
inline void release(RhiChildWindow& pane, QPoint p) { send(pane, QEvent::MouseButtonRelease, p, Qt::LeftButton); }
inline void wheel(RhiChildWindow& pane, QPoint p, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(p);
    QWheelEvent e(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pane.input(), &e);
}
/// A whole drag: press, moves through the points, release at the last.
inline void drag(RhiChildWindow& pane, QPoint from, std::initializer_list<QPoint> through)
{
    move(pane, from);
    press(pane, from);
    QPoint last = from;
    for (QPoint p : through) {
        move(pane, p, true);
        last = p;
    }
    release(pane, last);
}

class MenuRecorder : public MainApp
{
public:
    bool showViewContextMenu(int contextId, QPoint point, RhiChildWindow* view, bool ruler) override
    {
        ++shown;
        id = contextId;
        at = point;
        pane = view;
        withRuler = ruler;
        return true;
    }
    int shown = 0;
    int id = -1;
    QPoint at;
    RhiChildWindow* pane = nullptr;
    bool withRuler = false;
};

class AmplitudeNotices : public Options::AmplitudeChangeListener
{
public:
    explicit AmplitudeNotices(Options::SkarnelOptions& o) : options(o) { options.addAmplitudeChangeListener(this); }
    ~AmplitudeNotices() { options.removeAmplitudeChangeListener(this); }
    void onAmplitudeScaleChanged() override { ++count; }
    Options::SkarnelOptions& options;
    int count = 0;
};

} // namespace ScaleWindowTestSupport
