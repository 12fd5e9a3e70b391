#pragma once
// noteSliderGrabDistance: the distance in pixels within which a click grabs a note slider or a
// ruler. It is 3.5 pixels times the display scale factor; the note-slider code keeps it up to date
// when the scale factor changes, everything else only reads it.
//
// Threads: a plain value of the main thread (views and slider code), no lock.

extern double noteSliderGrabDistance;
