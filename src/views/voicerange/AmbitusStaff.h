#pragma once
// AmbitusStaff: the staff geometry shared by the voice-range chart's painting, its per-frame tone
// notes and its hit test, kept free of any pane so that it can be checked on its own.
//
// Notes are the frequency converter's note indices (semitones above C0, A4 = 57). Staff positions
// are in 1/28 octave (FrequencyConverter::getKeyPosition); diatonic steps count the naturals from
// C0 = 0 (middle C is 28). The grand staff's lines are the even steps 18..26 (bass) and 30..38
// (treble).
//
// Threads: any; reads the process-wide frequency converter.

#include <vector>

class LinLogConverter;

namespace Options {
class AmbitusData;
}

namespace AmbitusStaff {

constexpr int middleCStep = 28;

/// The staff position of a note (1/28 octave; consecutive naturals 4 apart).
int staffPosition(int note);
/// The diatonic step of a note, -1 for a note of a black key.
int diatonicStep(int note);
/// The frequency (Hz) of a staff position: C0 × 2^(q / 28).
double positionFrequency(double q);
/// The frequency of the staff line of a diatonic step (its natural's position + 2).
double stepFrequency(int step);

/// How a tone note is drawn: on which step, with which glyph sprite (5 note head, 6 sharp and
/// note, 7 flat and note) and at which staff position along a horizontal axis.
struct NotePlacement
{
    int step = 0;
    int kind = 5;
    int position = 0; ///< p(note) of the note itself, also for a note drawn on its neighbour
};
/// A natural stays; a black key's note goes onto n - 1 with sharps preferred, n + 1 with flats.
NotePlacement placeNote(int note, bool preferSharps);

/// The ledger lines of a note at `step`. On a horizontal axis a step below 10 is drawn an octave
/// higher and one above 46 an octave lower (under the octave signs); *drawnStep gets the step
/// the note is drawn at. Middle C gets one line at its own step; steps up to 17 get every even
/// step from the (moved) step up to 16; steps from 39 every even step down to 40.
std::vector<int> ledgerSteps(int step, bool horizontal, int* drawnStep);

/// The visible frequency range of an axis (Hz), low end first.
void visibleRange(const LinLogConverter& converter, double* low, double* high);
/// The centres at which a centre-mode range stands: the centre halved while it is above twice
/// the lower end, then it and its doublings up to the upper end. Both ends are taken as at
/// least 1 Hz and both loops are bounded, so an axis that starts at 0 Hz (linear) cannot keep
/// halving to 0 and then double 0 forever. Empty for a centre of 0 or less.
std::vector<double> centreOctaves(double centre, double low, double high);

/// The pixel of a frequency along the axis as the chart counts it: from the top (flipped) on a
/// vertical axis, from the left otherwise; rounded half away from zero.
int axisPixel(const LinLogConverter& converter, double frequency);

/// The result of the chart's hit test.
struct RangeHit
{
    int index = -1;       ///< range in list order, -1 none
    double toneHz = 0.0;  ///< the tone the range plays
    int rectLeft = 0, rectTop = 0, rectRight = 0, rectBottom = 0; ///< inclusive
};
/// The range under a point of a pane of `width` × `height`: columns (vertical axis) or rows
/// (horizontal; the last range in the top row) of equal size, none when narrower than 3 pixels;
/// only ranges with a positive centre take part; in centre mode (displayMode 1) a range stands
/// at its centre in every octave with the profile's cent radius.
RangeHit rangeAt(const Options::AmbitusData& profile, const LinLogConverter& converter, bool vertical, int width,
                 int height, int x, int y);

} // namespace AmbitusStaff
