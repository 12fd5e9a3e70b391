#include "Engine/filestore/ClipboardRecord.h"

void ClipboardRecord::clear()
{
    mask = 0;
    sourceSessionId = -1;
    rulers.clear(true);
}

void ClipboardRecord::fill(int sessionId, unsigned itemMask, const RulerData& sessionRulers)
{
    mask = itemMask;
    sourceSessionId = sessionId;
    rulers = sessionRulers;
}
