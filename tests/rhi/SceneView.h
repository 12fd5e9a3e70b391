#pragma once
// The main view of a test document: the GPU window's layout places the session, and the view
// hands the area to its document window (render thread, main thread blocked), as a document view
// does after its own layout; it reports a cursor read-out rectangle of the test's choice.
#include "Engine/session/MainView.h"
#include "rhi/MultiRhiWindow.h"

#include <QWheelEvent>

#include <atomic>
#include <vector>

class SceneView : public MainView, public MultiRhiWindow::MultiOpenGLParentView
{
public:
    bool relayout(bool force, bool flag, bool flag2, int value, const QRect& rect) override
    {
        (void)force, (void)flag, (void)flag2, (void)value;
        ++relayouts;
        if (document != nullptr) {
            document->setArea(rect);
            document->raiseRebuildRectTables();
        }
        return true;
    }
    MultiRhiWindow* getMultiRhiWindow() override { return document; }
    QRect cursorInfoRect() override { return cursorInfo; }
    RhiChildWindow* childWindowAt(const QPoint&) const override { return paneUnderPointer; }
    bool handleEvent(QEvent* event) override
    {
        if (event->type() == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            wheels.push_back({wheel->angleDelta(), wheel->source()});
        }
        // The window system moves the pointer to a press's position first: kept apart.
        if (event->type() == QEvent::MouseMove)
            ++moves;
        else
            events.push_back(event->type());
        return true;
    }

    struct Wheel
    {
        QPoint angle;
        Qt::MouseEventSource source;
    };

    MultiRhiWindow* document = nullptr;
    QRect cursorInfo;
    RhiChildWindow* paneUnderPointer = nullptr;
    std::vector<Wheel> wheels;
    std::vector<QEvent::Type> events; ///< every event but moves, in order
    int moves = 0;
    std::atomic<int> relayouts{0};
};

