// AppEngineImplementation: creating, closing and switching the open sessions.
//
// The session list is in order of activation (the current session last); the creation-order list
// and the id map hold the same sessions. The engine owns them all.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/FileSessionQueryOperation.h"

#include <algorithm>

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
        session->getImplementation()->activate(&toneDispatcher);
    session->notifyMainView(0);
    notifyCurrentFileSessionChanged(session);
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
