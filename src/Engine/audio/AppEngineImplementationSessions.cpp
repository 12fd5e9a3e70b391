// AppEngineImplementation: creating, closing and switching the open sessions.
//
// The session list is in order of activation (the current session last); the creation-order list
// and the id map hold the same sessions. The engine owns them all.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/FileSessionQueryOperation.h"
#include "Engine/session/MainView.h"

#include <algorithm>
#include <functional>

bool AppEngineImplementation::anyFileSessionMatches(FileSessionQueryOperation& query)
{
    const std::vector<FileSession*> sessions = fileSessions;
    if (currentSession && query.apply(*currentSession))
        return true;
    for (FileSession* session : sessions)
        if (session != currentSession && query.apply(*session))
            return true;
    return false;
}

FileSession* AppEngineImplementation::createFileSession(bool activate, FileSession* templ, const char* fileName)
{
    stopAll(activate ? 1 : 0, true);
    FileSessionOperations::SetPlaySelectedFrequencies noSelection(false);
    applyToFileSessions(noSelection, true);
    toneDispatcher.clearAll(false);

    auto* session = new FileSession(owner, templ);
    fileSessions.push_back(session);
    creationOrder.push_back(session);
    sessionsById[session->getSessionId()] = session;
    if (activate) {
        session->newFile();
        setCurrentFileSession(session, false);
        if (fileName)
            session->setFileName(fileName);
        session->setCursorAndSelection(1, 10, 10, 1, 10, 10);
    }
    return session;
}

void AppEngineImplementation::closeFileSession(FileSession* session)
{
    if (!session || std::find(fileSessions.begin(), fileSessions.end(), session) == fileSessions.end())
        return;
    stopAll(0, true);
    FileSessionOperations::SetPlaySelectedFrequencies noSelection(false);
    applyToFileSessions(noSelection, true);
    toneDispatcher.clearAll(false);
    notifyFileSessionClosing(session);
    if (copySourceSession == session)
        copySourceSession = nullptr;
    sessionsById.erase(session->getSessionId());
    creationOrder.erase(std::remove(creationOrder.begin(), creationOrder.end(), session), creationOrder.end());
    fileSessions.erase(std::remove(fileSessions.begin(), fileSessions.end(), session), fileSessions.end());
    const bool wasCurrent = currentSession == session;
    if (wasCurrent)
        currentSession = nullptr;
    delete session;
    paneLayout.removeClosedItems();
    if (!currentSession && !fileSessions.empty())
        setCurrentFileSession(fileSessions.back(), false);
    else if (fileSessions.empty())
        notifyCurrentFileSessionChanged(nullptr);
    if (currentSession)
        paneLayout.activateItem(currentSession->getSessionId());
    paneLayout.setDirty();
}

void AppEngineImplementation::setCurrentFileSession(FileSession* session, bool prepare)
{
    if (!session)
        return;
    if (session == currentSession) {
        session->getSliderData().isCurrentSession = true;
        // A document made current without that (the first one at the start) is prepared when a
        // later call asks for it, a take's or its tab's: until then the tone hub has no owner, and
        // the keyboard lights neither the keys played nor the voice's note.
        if (prepare && toneDispatcher.getOwner() != session->getImplementation())
            session->activateTones();
        return;
    }
    settingCurrentSession = true;
    if (currentSession) {
        currentSession->markDeactivated();
        currentSession->getSliderData().isCurrentSession = false;
    }
    currentSession = session;
    fileSessions.erase(std::remove(fileSessions.begin(), fileSessions.end(), session), fileSessions.end());
    fileSessions.push_back(session);
    session->activate();
    if (prepare)
        session->activateTones();
    session->notifyMainView(0);
    notifyCurrentFileSessionChanged(session);
    // The resonances may have been edited since the rulers were last made from them.
    applyToneGeneratorToRulers();
    refreshToneGenerator(nullptr, false);
    settingCurrentSession = false;
}

bool AppEngineImplementation::activateFileSessionById(int id)
{
    for (auto it = fileSessions.rbegin(); it != fileSessions.rend(); ++it) {
        if ((*it)->getSessionId() == id) {
            setCurrentFileSession(*it, true);
            return true;
        }
    }
    return false;
}

FileSession* AppEngineImplementation::findFileSessionById(int id)
{
    const auto found = sessionsById.find(id);
    return found == sessionsById.end() ? nullptr : found->second;
}

FileSessionHandle* AppEngineImplementation::findFileSessionHandle(int id)
{
    return findFileSessionById(id);
}

FileSession* AppEngineImplementation::getFileSessionAt(int index)
{
    if (index < 0 || index >= static_cast<int>(creationOrder.size()))
        return nullptr;
    return creationOrder[static_cast<size_t>(index)];
}

std::vector<FileSession*> AppEngineImplementation::sessionsInOrder(bool currentFirst) const
{
    if (currentFirst) {
        std::vector<FileSession*> out;
        if (currentSession)
            out.push_back(currentSession);
        for (FileSession* session : fileSessions)
            if (session != currentSession)
                out.push_back(session);
        return out;
    }
    // The panes' order counts only while the panes show every open session; otherwise a session
    // missing from them would be skipped.
    std::vector<FileSession*> paneOrder;
    for (const MdiPaneManager::Pane& pane : paneLayout.panes())
        for (int id : pane.items) {
            const auto found = sessionsById.find(id);
            if (found != sessionsById.end()
                && std::find(paneOrder.begin(), paneOrder.end(), found->second) == paneOrder.end())
                paneOrder.push_back(found->second);
        }
    if (paneOrder.size() == creationOrder.size())
        return paneOrder;
    return creationOrder;
}

void AppEngineImplementation::applyToFileSessionsWith(const std::function<void(FileSession&)>& operation,
                                                      bool currentFirst)
{
    if (!operation)
        throw std::bad_function_call();
    // A copy: the operation may close or add sessions.
    for (FileSession* session : sessionsInOrder(currentFirst))
        operation(*session);
}

bool AppEngineImplementation::closeAllFileSessions(bool includingCurrent)
{
    std::vector<FileSession*> sessions;
    for (auto it = fileSessions.rbegin(); it != fileSessions.rend(); ++it)
        if (includingCurrent || *it != currentSession)
            sessions.push_back(*it);
    // Unsaved changes may be thrown away unasked.
    if (options.closeFilesWithoutConfirmation)
        return true;
    const auto open = [this](FileSession* session) {
        return std::find(fileSessions.begin(), fileSessions.end(), session) != fileSessions.end();
    };
    // A document that keeps a window open (the current one's, when that stays) is not asked.
    FileSessionOperations::SaveModifiedOrAbortClosing prompt(
        includingCurrent || !currentSession ? nullptr : currentSession->getImplementation());
    for (FileSession* session : sessions) {
        // A session closed meanwhile (by a view's own close) is passed over. A take into it ends
        // before the question, which is about what was recorded until the close was asked for.
        if (!open(session))
            continue;
        endTakeInto(session);
        if (prompt.apply(*session))
            return false;
    }
    for (FileSession* session : sessions)
        if (open(session))
            session->getTimeRulerEventManager()->stopUpdateThreads();
    return true;
}

bool AppEngineImplementation::activateFileSessionByFileId(int64_t fileId)
{
    for (auto it = fileSessions.rbegin(); it != fileSessions.rend(); ++it) {
        if ((*it)->getFileId() == fileId) {
            setCurrentFileSession(*it, true);
            return true;
        }
    }
    return false;
}

void AppEngineImplementation::setFileSessionValue(int sessionId, int64_t key)
{
    sessionValues[key] = sessionId;
}

FileSession* AppEngineImplementation::findFileSessionValue(int64_t key)
{
    const auto found = sessionValues.find(key);
    return found == sessionValues.end() ? nullptr : findFileSessionById(found->second);
}

bool AppEngineImplementation::setChannelDisplay(int channels, bool update)
{
    if (!hasCurrentFileSession())
        return false;
    AppEngineState* previous = currentState;
    stopAll(0, false);
    const bool changed = currentSession->setNumChannels(channels);
    if (previous)
        previous->resume();
    if (!update)
        return true;
    if (!changed)
        return false;
    currentSession->onFileDataChanged();
    requestUpdate(3, false);
    return true;
}
