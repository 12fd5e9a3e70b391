#pragma once
// The process-wide highlight state of the note-slider lines: the note-slider drawing sets it
// before it draws the slider lines; Line::getColor only reads it.
//
// noteSliderHighlightFlags: the first flag asks that active lines, the second that focused lines
// be drawn in the highlight colour (both false while highlighting is switched off).
// noteSliderHighlightStamp: 1 at start and reset to 1 by the slider data; incremented each time
// the lines under the cursor or under a played focus frequency are marked anew, the marked lines
// taking its value as their highlight stamp.
//
// Threads: plain values of the main thread (drawing and note-slider code), no lock.

struct NoteSliderHighlightFlags
{
    bool activeLines = false;
    bool focusedLines = false;
};

extern NoteSliderHighlightFlags noteSliderHighlightFlags;
extern int noteSliderHighlightStamp;
