// TarveloView: the document commands of the command interface (SKViewBase) -- editing,
// selection, transport and undo -- with the states of their actions, and the undo/redo slots.
#include "views/document/TarveloView.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "views/document/TarveloViewDisplayCommands.h"
#include "views/framework/WaitCursor.h"

#include <QAction>
#include <QWidget>

namespace TarveloViewCommandsDetail {
/// A second play command within this time is taken for a repeated key or a double trigger.
constexpr qint64 playGuardMs = 80;
/// The command ids of res/Commands.tsv this view handles (the main window's list is a higher layer).
enum CommandId : int
{
    ID_FILE_ADD_AUDIO_TRACK = 4,
    ID_FILE_PROJECT_MEDIA = 14,
    ID_EDIT_UNDO = 17,
    ID_EDIT_REDO = 18,
    ID_EDIT_CUT = 19,
    ID_EDIT_COPY = 20,
    ID_EDIT_CROPTOSELECTION = 24,
    ID_EDIT_SELECT_ALL = 25,
    ID_SELECTVISIBLERANGE = 26,
    ID_TOOLS_CLEARSELECTION = 28,
    ID_EDIT_DRAGSELECTS = 29,
    ID_EDIT_NORMALIZEVOLUME = 30,
    ID_EDIT_REPLACEWITHSILENCE = 31,
    ID_EDIT_INSERTSILENCE = 32,
    ID_EDIT_FADEIN = 33,
    ID_EDIT_FADEOUT = 34,
    ID_TOOLS_ZOOMTOSELECTION = 42,
    ID_VIEW_ZOOMOUTFULLY = 43,
    ID_TOOLS_STARTTONEGENERATOR = 106,
    ID_TOOLS_STOPTONEGENERATOR = 107,
    ID_TOOLS_DESELECTALLTONES = 108,
    ID_TOOLS_REWIND_TO_START = 122,
    ID_TOOLS_PLAY = 123,
    ID_TOOLS_STOPANALYZER = 124,
    ID_TOOLS_STARTANALYZER = 125,
    ID_TOOLS_FORWARD_TO_END = 126,
    ID_TOOLS_LOOPSELECTION = 128,
    ID_REPLAYLASTTAKE = 129,
    ID_EDIT_REINSERTSILENCE = 186,
    ID_TOOLS_CENTER_ON_RETICULE = 187,
    ID_TOOLS_REWIND_PAGE = 196,
    ID_TOOLS_REWIND = 197,
    ID_TOOLS_FORWARD = 198,
    ID_TOOLS_FORWARD_PAGE = 199,
    ID_REMOVE_SECONDARY_AUDIO_TRACK = 300,
};
} // namespace TarveloViewCommandsDetail

#define LUMAREL_TARVELO_OPERATION(id, name) \
    void TarveloView::name()                \
    {                                       \
        runViewCommand(id);                 \
    }
#define LUMAREL_TARVELO_UPDATE(id, name)    \
    void TarveloView::name(QAction* action) \
    {                                       \
        updateViewCommand(id, action);      \
    }
LUMAREL_VIEW_INTERFACE(LUMAREL_TARVELO_OPERATION, LUMAREL_TARVELO_UPDATE)
#undef LUMAREL_TARVELO_OPERATION
#undef LUMAREL_TARVELO_UPDATE

bool TarveloView::isDocumentOpen() const
{
    if (m_engine == nullptr || !m_engine->hasImplementation() || m_session == nullptr)
        return false;
    // Compared by address only: a closed session must not be touched.
    bool open = false;
    m_engine->applyToFileSessionsWith([this, &open](FileSession& session) { open = open || &session == m_session; },
                                      false);
    return open;
}

bool TarveloView::hasSelection() const
{
    return !m_session->getTimeSelection().getSelection().isEmpty();
}

void TarveloView::runViewCommand(int commandId)
{
    if (!isDocumentOpen())
        return;
    using namespace TarveloViewCommandsDetail;
    Options::SkarnelOptions& options = m_engine->getOptions();
    switch (commandId) {
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO: {
        WaitCursor wait;
        m_engine->stopAll(1, true);
        if (commandId == ID_EDIT_UNDO)
            m_session->undo();
        else
            m_session->redo();
        emit commandStatesChanged();
        break;
    }
    case ID_EDIT_CUT: {
        WaitCursor wait;
        m_engine->cutSelection(0);
        emit commandStatesChanged();
        break;
    }
    case ID_EDIT_COPY: {
        WaitCursor wait;
        m_engine->copySelection(false, 1, 7);
        emit commandStatesChanged();
        break;
    }
    case ID_EDIT_CROPTOSELECTION: {
        WaitCursor wait;
        m_session->cropToSelection();
        break;
    }
    case ID_EDIT_REPLACEWITHSILENCE: {
        WaitCursor wait;
        m_session->replaceSelectionWithSilence();
        break;
    }
    case ID_EDIT_FADEIN:
    case ID_EDIT_FADEOUT: {
        WaitCursor wait;
        m_session->fadeInOut(commandId == ID_EDIT_FADEIN ? 1 : 0);
        break;
    }
    case ID_EDIT_INSERTSILENCE:
        // The dialog belongs to a higher layer: the main window runs it for this session.
        if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
            window->runInsertSilenceDialog(m_session, qobject_cast<QWidget*>(m_hostWidget));
        break;
    case ID_FILE_PROJECT_MEDIA:
        // The browser is a dialog of a higher layer: the main window runs it for this session.
        if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
            window->runProjectMediaBrowser(m_session, qobject_cast<QWidget*>(m_hostWidget));
        break;
    case ID_EDIT_REINSERTSILENCE:
        m_session->insertSilence(options.insertSilenceLength);
        break;
    // The selection keys act on this view's own document.
    case ID_EDIT_SELECT_ALL:
        m_session->selectRange(FrameRange(0, m_session->getFileManager()->getFrameCount()));
        break;
    case ID_SELECTVISIBLERANGE:
        m_session->selectRange(m_session->visibleFramesInFile());
        break;
    case ID_TOOLS_CLEARSELECTION:
        m_session->selectRange(FrameRange());
        break;
    case ID_EDIT_DRAGSELECTS:
        // The panes read this one setting to decide whether a plain drag selects.
        options.lockSelection2 = !options.lockSelection2;
        options.notifyOptionsChanged(nullptr);
        break;
    case ID_TOOLS_ZOOMTOSELECTION:
        m_engine->zoomToSelection();
        break;
    case ID_VIEW_ZOOMOUTFULLY:
        m_engine->zoomToWholeFile();
        break;
    case ID_TOOLS_CENTER_ON_RETICULE:
        m_engine->zoomToFrame(m_session->getTimeSelection().getCursor());
        break;
    case ID_TOOLS_STARTTONEGENERATOR:
        m_engine->startToneGenerator();
        break;
    case ID_TOOLS_STOPTONEGENERATOR:
        m_engine->stopTonePlayback();
        break;
    case ID_TOOLS_DESELECTALLTONES:
        m_engine->deselectAllTones();
        break;
    case ID_TOOLS_REWIND_TO_START:
        m_engine->goToStart(false);
        break;
    case ID_TOOLS_FORWARD_TO_END:
        m_engine->goToEnd(false);
        break;
    case ID_TOOLS_PLAY:
        // A key that repeats or a double trigger must not start and stop playback at once.
        if (!m_playGuard.isValid() || m_playGuard.elapsed() > TarveloViewCommandsDetail::playGuardMs)
            m_engine->togglePlayback(1);
        m_playGuard.restart();
        break;
    case ID_TOOLS_STOPANALYZER:
        m_engine->onStopCommand();
        m_engine->stopAll(1, true);
        emit commandStatesChanged();
        break;
    case ID_TOOLS_STARTANALYZER: {
        // Closing the document deletes this view: only locals are used after it.
        AppEngine* engine = m_engine;
        FileSession* current = engine->getCurrentFileSession();
        if (current != nullptr && current->getFileManager()->hasMainFile()) {
            FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
            if (window == nullptr || !window->closeDocumentOfView(this))
                return;
        }
        engine->onRecordCommand();
        return;
    }
    case ID_TOOLS_LOOPSELECTION:
        m_engine->setLoopSelection(!options.loopSelection);
        options.notifyOptionsChanged(nullptr);
        break;
    case ID_REPLAYLASTTAKE:
        m_session->playLastTake();
        break;
    case ID_TOOLS_REWIND_PAGE:
        m_engine->scrollBackPage();
        break;
    case ID_TOOLS_REWIND:
        m_engine->scrollBackStep();
        break;
    case ID_TOOLS_FORWARD:
        m_engine->scrollForwardStep();
        break;
    case ID_TOOLS_FORWARD_PAGE:
        m_engine->scrollForwardPage();
        break;
    default:
        // Markers, data points and the second track are not handled by this view.
        if (!runSliderCommand(commandId) && !runNoteCommand(commandId) && !runTrackCommand(commandId))
            runDisplayCommand(commandId);
        break;
    }
}

void TarveloView::runDisplayCommand(int commandId)
{
    Options::SkarnelOptions& options = m_engine->getOptions();
    const TarveloViewDisplayCommands::Outcome outcome = TarveloViewDisplayCommands::run(commandId, options);
    if (!outcome.handled)
        return;
    if (outcome.customUI)
        CustomUIListener::notifyAll(m_engine->getCustomUIListeners());
    if (outcome.notifyOptions)
        options.notifyOptionsChanged(nullptr);
    if (outcome.notifyOutputZoom)
        options.notifyOutputZoomChanged();
    if (outcome.commit != nullptr) {
        logMessage(outcome.commit);
        m_engine->requestUpdate(3, false);
    } else if (outcome.level > 0) {
        m_engine->requestUpdate(outcome.level, false);
    }
    emit commandStatesChanged();
}

void TarveloView::updateViewCommand(int commandId, QAction* action)
{
    using namespace TarveloViewCommandsDetail;
    if (!isDocumentOpen()) {
        action->setEnabled(false);
        return;
    }
    Options::SkarnelOptions& options = m_engine->getOptions();
    CommandHistory& history = m_session->getCommandHistory();
    switch (commandId) {
    case ID_FILE_ADD_AUDIO_TRACK:
    case ID_REMOVE_SECONDARY_AUDIO_TRACK:
        action->setEnabled(false);
        break;
    case ID_FILE_PROJECT_MEDIA:
        action->setEnabled(true);
        break;
    case ID_EDIT_UNDO:
        action->setEnabled(history.getPosition() > 0);
        break;
    case ID_EDIT_REDO:
        action->setEnabled(history.size() - history.getPosition() > 0);
        break;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_CROPTOSELECTION:
    case ID_EDIT_REPLACEWITHSILENCE:
        action->setEnabled(hasSelection());
        break;
    case ID_EDIT_NORMALIZEVOLUME:
        action->setEnabled(hasSelection() || m_session->getFileManager()->getFrameCount() > 0);
        break;
    case ID_EDIT_DRAGSELECTS:
        action->setCheckable(true);
        action->setChecked(!options.lockSelection2);
        break;
    case ID_TOOLS_LOOPSELECTION:
        action->setCheckable(true);
        action->setChecked(options.loopSelection);
        break;
    default:
        if (!updateSliderCommand(commandId, action) && !updateNoteCommand(commandId, action) &&
            !updateTrackCommand(commandId, action))
            TarveloViewDisplayCommands::update(commandId, options, *action);
        break;
    }
}

void TarveloView::undoOneStep()
{
    if (!isDocumentOpen())
        return;
    WaitCursor wait;
    m_session->undo();
    emit commandStatesChanged();
}

void TarveloView::redoOneStep()
{
    if (!isDocumentOpen())
        return;
    WaitCursor wait;
    m_session->redo();
    emit commandStatesChanged();
}

void TarveloView::updateUndoList(QAction* action)
{
    updateViewCommand(TarveloViewCommandsDetail::ID_EDIT_UNDO, action);
}

void TarveloView::updateRedoList(QAction* action)
{
    updateViewCommand(TarveloViewCommandsDetail::ID_EDIT_REDO, action);
}

void TarveloView::changedToView()
{
    if (isDocumentOpen())
        m_engine->setCurrentFileSession(m_session);
}

void TarveloView::DoUndoRedo(int numActions, int id)
{
    if (!isDocumentOpen())
        return;
    WaitCursor wait;
    m_engine->stopAll(0, true);
    if (id == TarveloViewCommandsDetail::ID_EDIT_UNDO) {
        logf(LogLevel::Message, "Calling Undo List with selNum=%i", numActions);
        for (int i = 0; i < numActions; ++i)
            m_session->undo();
    } else if (id == TarveloViewCommandsDetail::ID_EDIT_REDO) {
        logf(LogLevel::Message, "Calling Redo List with selNum=%i", numActions);
        for (int i = 0; i < numActions; ++i)
            m_session->redo();
    }
    emit commandStatesChanged();
    logMessage("finished UndoList Operation");
}

void TarveloView::DoRedo(int numActions)
{
    DoUndoRedo(numActions, TarveloViewCommandsDetail::ID_EDIT_REDO);
}

void TarveloView::DoUndo(int numActions)
{
    DoUndoRedo(numActions, TarveloViewCommandsDetail::ID_EDIT_UNDO);
}
