#pragma once
// MasterOutputMixer: the source of one output's mixer bus. Players register their sources with it
// (MixerBusPlayer) instead of opening a device stream each; the bus's one device player pulls this
// mixer, which sums every registered source, each with a short fade-in when it is added and a
// fade-out when it is removed, and maps mono and stereo sources onto the output's channels (a
// mono output takes the mean of a stereo source's two channels; a stereo output takes a mono
// source on both). Sources of more than two channels are refused. Sources are not resampled: the
// bus's rate is the tone generator's.
//
// Entries: added by addSource (fading in, or playing at once with a fade length of 0); removed by
// the render after they finished (fade-out done, removal without fade, or the source's end). A
// source that ended by itself is told onStreamFinished(0) as it is removed; a source its player
// removed is not told.
//
// Threads: render runs on the device player's audio thread (under the bus lock); addSource,
// removeSource, isActive and activeCount on the main thread. All of them take the mixer's own
// lock, which render holds for one buffer. render allocates only when a buffer is larger than
// every one before (the scratch buffer grows); a steady stream allocates nothing.

#include "Engine/audio/FadeCurveTable.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/filestore/WaveFormat.h"

#include <QMutex>

#include <vector>

class PlayerBase;
class PlayerListener;

class MasterOutputMixer : public PlayerSource
{
public:
    /// Entry fade states.
    enum FadeState : int { FadingIn = 0, Playing = 1, FadingOut = 2, Finished = 3 };

    /// format: the bus's output format (1 channel: a mono output; anything else: stereo).
    explicit MasterOutputMixer(const WaveFormat& format);

    bool render(float* buffer, unsigned sampleCount, unsigned frameCount) override;
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return latencyMs; }

    /// Per-source fade length in frames; above 0 the curve table is rebuilt (raised cosine unless
    /// `linear`). Call before sources are added.
    void setFadeLength(int frames, bool linear);
    /// Registers a source; returns its entry id, or -1 for a null source or one of more than two
    /// channels. listener (may be null) sees each buffer of the source before fade and gain; owner
    /// is the player handed to it.
    int addSource(PlayerSource* source, PlayerListener* listener, PlayerBase* owner, float gain);
    /// Fades the entry out (fade, a fade length above 0, not already fading out); otherwise (also a
    /// second removal while it fades out) finishes it at once. Nothing for an unknown or finished
    /// entry.
    void removeSource(int id, bool fade);
    /// The entry exists and is not finished.
    bool isActive(int id);
    /// Entries not finished.
    int activeCount();

    int getFadeLength() const { return fadeLength; }

private:
    struct MixerEntry
    {
        PlayerSource* source;
        PlayerListener* listener;
        PlayerBase* owner;
        float gain;
        int channels;   // 1 or 2
        int sampleRate; // Hz
        int id;
        int fadeState;
        int fadePosition;
        bool ended;
    };

    void mix(MixerEntry& entry, float* out, unsigned frames);

    WaveFormat format;
    int outputChannels;
    int latencyMs = 100;
    FadeCurveTable curveTable;
    int fadeLength = 0;
    std::vector<MixerEntry> entries;
    int nextId = 0;
    std::vector<float> scratch; // one source's render, 2 x frames
    QBasicMutex lock;
};
