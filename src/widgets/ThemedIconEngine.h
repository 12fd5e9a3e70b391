#pragma once
// ThemedIconEngine: the engine of the icons IconTile::getIcon hands out; draws tile `index` of its
// strip in the variant of the scheme in effect. The strip is not owned (strips outlive every icon).
//
// Threads: GUI thread only.
#include "widgets/ThemedIconEngineBase.h"

class IconTile;

class ThemedIconEngine : public ThemedIconEngineBase
{
public:
    ThemedIconEngine(IconTile* tile, int index) : tile(tile), index(index) {}

    QString key() const override { return QStringLiteral("ThemedIconEngine"); }
    QIconEngine* clone() const override { return new ThemedIconEngine(*this); }

protected:
    QIcon build(bool darkVariant) const override;

private:
    ThemedIconEngine(const ThemedIconEngine&) = default;

    IconTile* tile;
    int index;
};
