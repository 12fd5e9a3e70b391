#include "Engine/session/NoteSliderHighlight.h"

NoteSliderHighlightFlags noteSliderHighlightFlags;
int noteSliderHighlightStamp = 1;
