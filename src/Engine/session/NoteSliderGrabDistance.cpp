#include "Engine/session/NoteSliderGrabDistance.h"

// 3.5 pixels at the display scale factor 1.0 that holds before the screen is known.
double noteSliderGrabDistance = 3.5;
