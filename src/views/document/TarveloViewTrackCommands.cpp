// TarveloView: the commands on the document's audio tracks (hide, align, show again, stereo
// channels apart), the voice-range chart's switches, hiding the waveform's amplitude scale and
// resetting the window layout.
#include "views/document/TarveloView.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/ProfileProxiesEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/ContextTrackIndex.h"
#include "views/voicerange/AmbitusView.h"

#include <QAction>

namespace TarveloViewTrackCommandsDetail {
/// The command ids of res/Commands.tsv handled here.
enum CommandId : int
{
    ID_VIEW_RESETWINDOWLAYOUT = 229,
    ID_REPEATALLOCTAVES = 254,
    ID_DISPLAYSTAFFLINESANDCLEF = 255,
    ID_VIEW_HIDE_AMPLITUDE_SCALE = 295,
    ID_SHOW_STEREO_CHANNELS_SEPARATELY = 296,
    ID_HIDE_THIS_TRACK = 297,
    ID_ALIGN_THIS_TRACK = 298,
    ID_SHOW_ALL_HIDDEN_TRACKS = 299,
};

/// The frequency range and visible span a layout reset returns to.
constexpr double resetLowHz = 65.0;
constexpr double resetHighHz = 4186.0;
constexpr double resetSeconds = 10.0;

void checkAction(QAction& action, bool checked)
{
    action.setCheckable(true);
    action.setChecked(checked);
}
} // namespace TarveloViewTrackCommandsDetail

bool TarveloView::hasStereoTrack() const
{
    const FileManager* primary = m_session->getFileManager();
    const FileManager* reference = m_session->getReferenceFileManager();
    return (primary != nullptr && const_cast<FileManager*>(primary)->getChannelCount() == 2) ||
           (reference != nullptr && const_cast<FileManager*>(reference)->getChannelCount() == 2);
}

void TarveloView::resetWindowLayout()
{
    using namespace TarveloViewTrackCommandsDetail;
    Options::SkarnelOptions& options = m_engine->getOptions();
    options.windowLayout.setDefaults();
    options.maxAmplitude = 1.0;
    m_engine->getFrequencyScaleSettings().setRange(true, resetLowHz, resetHighHz);
    // Ten seconds of the document around its play cursor, in the time ruler as well.
    const int rate = m_session->getSamplingRate();
    if (rate > 0) {
        TimeSelectionModel& time = m_session->getTimeSelection();
        const int half = static_cast<int>(resetSeconds * rate / 2.0);
        time.setVisibleRange(FrameRange(time.getCursor() - half, time.getCursor() + half));
    }
    m_engine->requestUpdate(4, false);
    // The update laid the panes out at their default sizes. The analysis views get their span
    // only now: a later change of their width would keep the frames per column and so stretch or
    // shrink the span.
    ProfileProxies::TimeZoom(m_engine).applyTimeRange(resetSeconds);
}

bool TarveloView::runTrackCommand(int commandId)
{
    using namespace TarveloViewTrackCommandsDetail;
    Options::SkarnelOptions& options = m_engine->getOptions();
    bool changed = true;
    switch (commandId) {
    case ID_VIEW_RESETWINDOWLAYOUT:
        resetWindowLayout();
        emit commandStatesChanged();
        return true;
    case ID_VIEW_HIDE_AMPLITUDE_SCALE:
        options.windowLayout.windowVisibility.set(Options::WindowVisibility::timelineAmplitudeScale, false);
        m_engine->requestUpdate(3, false);
        emit commandStatesChanged();
        return true;
    case ID_REPEATALLOCTAVES:
        AmbitusView::setRepeatAllOctaves(!AmbitusView::repeatAllOctaves());
        break;
    case ID_DISPLAYSTAFFLINESANDCLEF:
        AmbitusView::displayStaffLinesAndClef = !AmbitusView::displayStaffLinesAndClef;
        break;
    case ID_SHOW_STEREO_CHANNELS_SEPARATELY:
        options.windowLayout.showStereoChannelsSeparately = !options.windowLayout.showStereoChannelsSeparately;
        break;
    case ID_HIDE_THIS_TRACK:
        changed = m_session->getNumTracks() == 2 && contextTrackIndex >= 0;
        if (changed)
            m_session->setVisibleTracks(m_session->getVisibleTracks() & ~(1 << contextTrackIndex));
        break;
    case ID_SHOW_ALL_HIDDEN_TRACKS:
        m_session->setVisibleTracks(m_session->getAvailableTracks());
        break;
    case ID_ALIGN_THIS_TRACK:
        // The offset dialog belongs to a higher layer: the main window shows it for this session.
        if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
            window->showTrackOffsetDialog(m_session, contextTrackIndex >= 0 ? 1 << contextTrackIndex : 1);
        return true;
    default:
        return false;
    }
    if (changed) {
        CustomUIListener::notifyAll(m_engine->getCustomUIListeners());
        m_engine->requestUpdate(3, false);
    }
    emit commandStatesChanged();
    return true;
}

bool TarveloView::updateTrackCommand(int commandId, QAction* action)
{
    using namespace TarveloViewTrackCommandsDetail;
    const Options::SkarnelOptions& options = m_engine->getOptions();
    const bool twoTracks = m_session->getNumTracks() == 2;
    switch (commandId) {
    case ID_REPEATALLOCTAVES:
        checkAction(*action, AmbitusView::repeatAllOctaves());
        action->setEnabled(AmbitusView::hasActiveProfile());
        return true;
    case ID_DISPLAYSTAFFLINESANDCLEF:
        checkAction(*action, AmbitusView::displayStaffLinesAndClef);
        return true;
    case ID_SHOW_STEREO_CHANNELS_SEPARATELY:
        checkAction(*action, options.windowLayout.showStereoChannelsSeparately);
        action->setEnabled(hasStereoTrack());
        return true;
    case ID_HIDE_THIS_TRACK:
        action->setEnabled(twoTracks && contextTrackIndex >= 0);
        return true;
    case ID_ALIGN_THIS_TRACK:
        action->setEnabled(twoTracks || m_session->hasVideo());
        return true;
    case ID_SHOW_ALL_HIDDEN_TRACKS:
        action->setEnabled(m_session->getVisibleTracks() != m_session->getAvailableTracks());
        return true;
    default:
        return false;
    }
}
