#include "Engine/generator/ToneSelectionOwner.h"

#include "Engine/generator/ToneDispatcher.h"

ToneSelectionOwner::~ToneSelectionOwner() = default;

bool ToneSelectionOwner::activate(ToneDispatcher* dispatcher)
{
    if (dispatcher)
        dispatcher->setOwner(this);
    return true;
}

bool ToneSelectionOwner::isEmpty() const
{
    for (const auto& list : tones)
        if (!list.empty())
            return false;
    return true;
}
