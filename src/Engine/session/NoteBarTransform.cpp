#include "Engine/session/NoteBarTransform.h"

#include "Engine/settings/LinLogConverter.h"

double NoteBarTransform::frequencyToY(double hz) const
{
    if (!frequencyAxis)
        return 0.0;
    return frequencyAxis->countedPixel(frequencyAxis->frequencyToPixel(hz));
}
