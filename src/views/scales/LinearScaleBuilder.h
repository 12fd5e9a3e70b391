#pragma once
// Draws one linear or time scale: a base line, minor, middle and major ticks, a label at every
// major tick that has room, and the caption. Steps come from ScaleTickSteps; labels that do not
// fit are left out (their tick drawn middle-length), never shortened. A range of zero length
// draws nothing at all; a reversed range or an axis shorter than one label draws the base line
// and caption only. Time scales set the painter's axisKind to their formatter's unit.
//
// Threads: the drawing thread.

#include "views/scales/ScaleDrawContext.h"

class QPainter;
class ScalePainter;

void buildLinearScale(ScalePainter& owner, QPainter& painter, const ScaleGeometry& geometry, double valueStart,
                      double valueEnd);
