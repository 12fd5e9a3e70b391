#include "Engine/audio/UICursorListener.h"

#include "Engine/session/FileSession.h"

UICursorListener::UICursorListener(FileSession* session) : uiCursorSession(session)
{
    if (uiCursorSession)
        uiCursorSession->registerUICursorListener(this);
}

UICursorListener::~UICursorListener()
{
    if (uiCursorSession)
        uiCursorSession->unregisterUICursorListener(this);
}
