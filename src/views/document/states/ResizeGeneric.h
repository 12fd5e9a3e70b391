#pragma once
// SkarnelViewStates::ResizeGeneric: a splitter of the document view is being dragged. Each move
// turns the pointer's distance from the region's measuring edge into an extent (the splitter's
// StateInfo), lays the document out on trial with the setting that extent gives, and keeps the
// trial only while the main analyzer pane stays at least 36 × 36 pixels; a guide line follows the
// pointer. When the drag ends, an accepted change goes into the options and every document is
// updated; a drag that changed nothing leaves the options alone.
//
// Units: device pixels of the GPU window; the region has exclusive right and bottom edges.
//
// Threads: main (GUI) thread only.
#include "Engine/settings/WindowLayout.h"
#include "views/document/states/SkarnelViewState.h"
#include "views/framework/WindowLayoutManager.h"

#include <QRect>

namespace SkarnelViewStates {

class ResizeGeneric : public SkarnelViewState
{
public:
    /// Smallest width and height of the main analyzer pane a drag may leave.
    static constexpr int minimumAnalyzerExtent = 36;

    ResizeGeneric(GuiControllerQt* controller, TarveloView* view);

    void setSplitter(int splitterId, int regionKey, bool fromEnd, const StateInfo* info) override;
    bool enter() override;
    bool exit(int nextIndex) override;
    bool onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point) override;
    bool onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point) override;

    /// True when the splitter line runs horizontally (dragged up and down).
    bool isHorizontalLine() const { return m_horizontalLine; }
    const QRect& region() const { return m_region; }
    /// The settings of the last accepted trial (the options' at the start of the drag before).
    const Options::WindowLayout& settings() const { return m_settings; }

private:
    void setDragFlag(bool on);

    bool m_horizontalLine = true;
    bool m_measureFromStart = true;
    QRect m_region;
    bool m_changed = false;
    const StateInfo* m_info = nullptr;
    WindowLayoutManager m_layout;
    Options::WindowLayout m_settings;
};

} // namespace SkarnelViewStates
