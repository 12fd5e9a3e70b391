#pragma once
// FadeJob: one entry of the fade controller's job queue: play `remaining` frames, with the fade
// curve from curveOffset on when applyCurve, then (by its type) jump to target or stop.
//
// Types (their numeric ids are stable): NoFading 0 plays frames as they are (and jumps to target
// at its end when one is given); FadeIn 1 jumps to target when it starts and rises; FadeOut 2
// falls and jumps at its end; FadeOutAndStop 3 falls and stops; StopPlaybackAndFadeOut 4 is the
// stop command's fade: it also stops the cursor following the read position when it starts.
//
// A plain value; what each type does is in FadeController (FadeJobTypes).

struct FadeJob
{
    enum Type : int { NoFading = 0, FadeIn = 1, FadeOut = 2, FadeOutAndStop = 3, StopPlaybackAndFadeOut = 4 };

    int sourceId = -1;    ///< -1, or the source this job starts (a change rebinds the controller)
    int target = -1;      ///< -1, or the frame the read position jumps to
    int remaining = 0;    ///< frames still to play
    int curveOffset = 0;  ///< index into the curve table of the next frame
    bool started = false; ///< has played frames (a new seek never drops it)
    bool applyCurve = false;
    Type type = NoFading;

    /// The type for a numeric id; ids outside 1 to 4 are NoFading.
    static Type typeForId(int id) { return id >= 1 && id <= 4 ? static_cast<Type>(id) : NoFading; }
    bool isFadeOut() const { return type == FadeOut || type == FadeOutAndStop || type == StopPlaybackAndFadeOut; }
};
