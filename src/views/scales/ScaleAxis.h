#pragma once
// ScaleAxis: what a scale pane publishes about its axis for the pane it annotates: the pixels of
// its major ticks as its last drawing placed them. A scale's active axis is filled at each of its
// repaints; a linked pane (an analyzer view drawing background lines at these positions, a
// waveform or time ruler beside an amplitude scale) reads it through a weak link, so a scale that
// goes away leaves the pane with no axis instead of a dangling one.
//
// Pixels: along the axis from its start, in the direction of rising values (from the bottom on a
// vertical axis, from the left on a horizontal one), as the scale painter's major tick positions.
//
// Threads: GUI thread (scales repaint during the frame synchronisation, with the main thread
// blocked; readers copy the positions there too).

#include <vector>

struct ScaleAxis
{
    std::vector<int> majorTicks;
};
