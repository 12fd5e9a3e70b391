#include "Engine/audio/UICursorListener2.h"

#include "Engine/session/FileSession.h"

UICursorListener2::UICursorListener2(FileSession* session) : uiCursorSession(session)
{
    if (uiCursorSession)
        uiCursorSession->addUICursorListener(this);
}

UICursorListener2::~UICursorListener2()
{
    if (uiCursorSession)
        uiCursorSession->removeUICursorListener(this);
}
