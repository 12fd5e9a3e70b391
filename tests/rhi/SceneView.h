#pragma once
// The main view of a test document: the GPU window's layout places the session, and the view
// hands the area to its document window (render thread, main thread blocked), as a document view
// does after its own layout; it reports a cursor read-out rectangle of the test's choice.
#include "Engine/session/MainView.h"
#include "rhi/MultiRhiWindow.h"

#include <atomic>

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

    MultiRhiWindow* document = nullptr;
    QRect cursorInfo;
    std::atomic<int> relayouts{0};
};

