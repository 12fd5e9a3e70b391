#include "views/framework/WaitCursor.h"

#include "views/framework/CursorManager.h"

WaitCursor::WaitCursor()
{
    CursorManager::beginWait();
}

WaitCursor::~WaitCursor()
{
    CursorManager::endWait();
}

void WaitCursor::reset()
{
    CursorManager::reset();
}

int WaitCursor::nestingCount()
{
    return CursorManager::waitNesting();
}
