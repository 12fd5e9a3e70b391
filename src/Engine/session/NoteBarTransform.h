#pragma once
// NoteBarTransform: the geometry a view gives the note sliders to draw their notes as bars (the
// time ruler's overview of a timeline).
//
// x of a time t (seconds) = (t − timeOrigin) · timeScale + timeOffset (pixels);
// y of a frequency = the frequency axis converter's pixel, counted as that converter counts
// (from its end when it is a vertical axis). Without a converter every y is 0.
//
// Threads: a plain value; the converter is not owned and must outlive the drawing pass.

class LinLogConverter;

struct NoteBarTransform
{
    double timeOrigin = 0.0; ///< seconds
    double timeScale = 1.0;  ///< pixels per second
    double timeOffset = 0.0; ///< pixels
    const LinLogConverter* frequencyAxis = nullptr;

    double timeToX(double seconds) const { return (seconds - timeOrigin) * timeScale + timeOffset; }
    double frequencyToY(double hz) const;
};
