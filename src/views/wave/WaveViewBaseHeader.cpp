// The track buttons in the top row of a waveform or time-ruler lane: layout, hit test, tooltips
// and actions.
#include "views/wave/WaveViewBase.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListenerList.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/SliderMetrics.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "core/MainApp.h"
#include "rhi/MultiRhiWindow.h"
#include "views/ContextTrackIndex.h"

#include <QApplication>
#include <QCoreApplication>
#include <QToolTip>

#include <bit>

namespace {
FileSessionImplementation& documentOf(FileSession* session)
{
    return *session->getImplementation();
}
} // namespace

int WaveViewBase::trackIndex() const
{
    return documentOf(session).getTrackOfChannel(channel);
}

int WaveViewBase::outputChannel() const
{
    return output->channel;
}

bool WaveViewBase::isChannelActive() const
{
    return channel == -1 || (documentOf(session).getActiveChannels() & (1 << channel)) != 0;
}

bool WaveViewBase::isChannelSolo() const
{
    return channel >= 0 && documentOf(session).getActiveChannels() == (1 << channel);
}

bool WaveViewBase::hasHiddenTracks() const
{
    const FileSessionImplementation& d = documentOf(session);
    return d.getNumVisibleTracks() < d.getTrackCount();
}

bool WaveViewBase::isFirstChannelOfTrack() const
{
    return channel >= 0 && documentOf(session).getChannelInTrack(channel) == 0;
}

bool WaveViewBase::showsLaneHeader() const
{
    return documentOf(session).getTrackCount() == 2 || session->hasVideo();
}

int WaveViewBase::channelIcon() const
{
    const TrackData track = documentOf(session).getTrackData(trackIndex());
    if (!track.store || track.store->getChannelCount() != 2 || output->channel < 0)
        return 0;
    const int k = track.store->getChannelType();
    const int c = output->channel;
    if (k == 5)
        return c == 0 ? 4 : 3;
    if (k == 4)
        return c == 0 ? 3 : 4;
    return c == 0 ? 1 : (c == 1 ? 2 : 5);
}

WaveViewBase::HeaderLayout WaveViewBase::headerLayout() const
{
    HeaderLayout layout;
    const FileSessionImplementation& d = documentOf(session);
    const int s = SliderMetrics::get().handleGapOdd;
    const int m = s / 4, g = s / 8, h = s / 2;
    auto square = [&](int x) { return QRect(QPoint(x, m), QPoint(x + s - 1, m + s - 1)); };
    int x = m;
    if (channel >= 0 && d.getNumVisibleChannels() >= 2) {
        layout[1] = {true, square(m)};
        layout[2] = {true, QRect(QPoint(m + s + g, m), QPoint(m + g + 2 * s - 1, m + s - 1))};
        x = m + g + 2 * s + h;
    }
    if (d.getNumVisibleTracks() > 1) {
        if (channel >= 0 && isFirstChannelOfTrack())
            layout[3] = {true, square(x)};
        x += h + s;
    }
    const TrackData track = d.getTrackData(trackIndex());
    const int kind = track.store ? track.store->getChannelType() : 0;
    const bool twoChannelLane =
        track.store && track.store->getChannelCount() >= 2 && kind >= 1 && kind <= 5 && output->channel >= 0;
    if (d.getTrackCount() == 1 && !twoChannelLane)
        return layout;
    const QRect& pane = geometry();
    int r = (pane.right() - pane.left()) - m + 1;
    int gap = 0;
    if (channel == 0) {
        gap = h;
        layout[5] = {true, square(r - s)};
        r -= s + g;
        if (hasHiddenTracks()) {
            layout[4] = {true, square(r - s)};
            r -= s + g;
        }
    }
    if (r - x - gap > 0)
        layout[0] = {true, QRect(QPoint(x, m), QPoint(r - gap - 1, m + s - 1))};
    return layout;
}

int WaveViewBase::hitTestHeader(const QPoint& point) const
{
    const HeaderLayout layout = headerLayout();
    for (int button = 1; button <= 5; ++button)
        if (layout[static_cast<size_t>(button)].present && layout[static_cast<size_t>(button)].rect.contains(point))
            return button;
    return 0;
}

bool WaveViewBase::takeButtonHandled()
{
    const bool handled = buttonHandled;
    buttonHandled = false;
    return handled;
}

QString WaveViewBase::buttonTooltip(int button) const
{
    const bool oneChannel = channelIcon() != 0;
    switch (button) {
    case 1:
        return oneChannel ? QCoreApplication::translate("WaveViewBase", "Listen to and analyse this channel")
                          : QCoreApplication::translate("WaveViewBase", "Listen to and analyse this track");
    case 2:
        return oneChannel ? QCoreApplication::translate("WaveViewBase", "Listen to this channel alone")
                          : QCoreApplication::translate("WaveViewBase", "Listen to this track alone");
    case 3:
        return QCoreApplication::translate("WaveViewBase", "Hide this track (it stays audible)");
    case 4:
        return QCoreApplication::translate("WaveViewBase", "Show all hidden tracks");
    case 5:
        return QCoreApplication::translate("WaveViewBase", "More options");
    default:
        return QString();
    }
}

bool WaveViewBase::updateButtonHover(const QPoint& point)
{
    const int button = hitTestHeader(point);
    if (button == hoveredButton)
        return false;
    hoveredButton = button;
    shownTooltip = buttonTooltip(button);
    const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (button == 0) {
        if (widgets)
            QToolTip::hideText();
        return true;
    }
    const QRect r = headerLayout()[static_cast<size_t>(button)].rect;
    if (widgets)
        QToolTip::showText(mapToGlobal(r.bottomLeft(), true), shownTooltip);
    return true;
}

bool WaveViewBase::clearButtonHover()
{
    const bool shown = hoveredButton != 0;
    hoveredButton = 0;
    shownTooltip.clear();
    if (shown && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QToolTip::hideText();
    return shown;
}

void WaveViewBase::pressButton(int button)
{
    buttonHandled = true;
    FileSessionImplementation& d = documentOf(session);
    AppEngine* engine = session->getAppEngine();
    switch (button) {
    case 1:
    case 2:
        if (channel >= 0 && d.getNumVisibleChannels() > 1) {
            d.toggleChannel(channel, button == 2);
            if (window())
                requestUpdate();
        }
        break;
    case 3:
    case 4: {
        const bool hide = button == 3;
        if (hide && !(channel >= 0 && isFirstChannelOfTrack() && d.getNumVisibleTracks() >= 2))
            break;
        d.setVisibleTracks(hide ? d.getVisibleTrackMask() & ~(1 << trackIndex()) : (1 << d.getTrackCount()) - 1);
        if (CustomUIListenerList* list = CustomUIListenerList::getGlobal())
            CustomUIListener::notifyAll(*list);
        engine->requestUpdate(3, false);
        break;
    }
    case 5: {
        const HeaderLayout layout = headerLayout();
        if (!layout[5].present)
            break;
        contextTrackIndex = -1;
        if (MainApp* app = engine->getMainApp())
            app->showViewContextMenu(contextMenuKind(), mapToGlobal(layout[5].rect.bottomLeft(), true), this, false);
        break;
    }
    default:
        break;
    }
}

void WaveViewBase::fillLaneControls(WavePaneState& state) const
{
    const HeaderLayout layout = headerLayout();
    for (std::size_t k = 0; k < layout.size(); ++k) {
        state.controlPresent[k] = layout[k].present;
        state.controlRects[k] = layout[k].rect;
    }
    state.hoveredControl = hoveredButton;
    state.channelSolo = isChannelSolo();
    state.channelLabel = channelIcon();
    const FileSessionImplementation& d = documentOf(session);
    if (d.getTrackCount() >= 2)
        state.fileName = d.getTrackName(trackIndex());
    state.offsetText = session->getTrackOffsetText(1 << std::max(0, trackIndex()));
    state.hasOffset = !state.offsetText.isEmpty();
    state.paneOrigin = geometry().topLeft();
    state.paneRect = geometry();
    state.slot = window() != nullptr ? window()->paneIndex() : 0;
}
