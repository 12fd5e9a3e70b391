#include "Engine/session/MdiPaneManager.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerBase.h"

#include <algorithm>

MdiPaneManager::MdiPaneManager(FileSessionManagerBase* sessions_) : sessions(sessions_) {}

void MdiPaneManager::addItem(FileSession* session)
{
    if (session && std::find(items.begin(), items.end(), session) == items.end())
        items.push_back(session);
}

void MdiPaneManager::dropItem(FileSession* session)
{
    items.erase(std::remove(items.begin(), items.end(), session), items.end());
}

void MdiPaneManager::activateItem(int sessionId)
{
    const bool shown = std::any_of(items.begin(), items.end(),
                                   [sessionId](FileSession* s) { return s->getSessionId() == sessionId; });
    if (shown || (sessions && sessions->findFileSessionById(sessionId)))
        activeItemId = sessionId;
}
