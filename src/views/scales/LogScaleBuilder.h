#pragma once
// Draws a logarithmic frequency scale decade by decade (10 to 100 Hz, 100 to 1000 Hz, ...): a
// tick at every multiple of a step inside each decade, labelled as far as labels fit. Pixels come
// from the painter's frequencyConverter. Within a decade the walk descends, so the highest (the
// roundest) label of a decade is placed first; a label that would reach the caption, overlap the
// label above it in its decade, or overlap a label already drawn in a lower decade is left out
// and its tick drawn short. A range that does not lie above 0 Hz, or whose end is not above its
// start, draws the base line and caption only.
//
// Threads: the drawing thread.

#include "views/scales/ScaleDrawContext.h"

class QPainter;
class ScalePainter;

void buildLogScale(ScalePainter& owner, QPainter& painter, const ScaleGeometry& geometry, double start, double end);
