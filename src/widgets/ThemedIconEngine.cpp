#include "widgets/ThemedIconEngine.h"

#include "widgets/IconTile.h"

QIcon ThemedIconEngine::build(bool darkVariant) const
{
    return tile->tileIcon(index, darkVariant);
}
