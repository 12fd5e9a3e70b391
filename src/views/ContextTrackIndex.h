#pragma once
// The track under the latest context click in the waveform or time-ruler views: set by those views
// before they ask for the context menu; -1 when the click was on no track.
// Threads: main thread only.
extern int contextTrackIndex;
