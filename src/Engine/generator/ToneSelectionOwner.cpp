#include "Engine/generator/ToneSelectionOwner.h"

ToneSelectionOwner::~ToneSelectionOwner() = default;

bool ToneSelectionOwner::isEmpty() const
{
    for (const auto& list : tones)
        if (!list.empty())
            return false;
    return true;
}
