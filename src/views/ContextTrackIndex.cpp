#include "views/ContextTrackIndex.h"

int contextTrackIndex = -1;
