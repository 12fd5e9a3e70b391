#pragma once
// WaveViewModelDataSource: readable audio of one track (file store, caches, generators), as the
// wave view, the analysis and the playback sources read it. Frames are counted at getSampleRate.
//
// Threads: each implementation states its own; the readers call from the main thread, the
// analysis threads and (through PlaybackDataSource) the player's audio thread.

class WaveViewModelDataSource
{
public:
    virtual ~WaveViewModelDataSource() = default;

    /// Frames the source holds.
    virtual int getFrameCount() = 0;
    /// Frames including those not yet readable; getFrameCount by default.
    virtual int getTotalFrameCount() { return getFrameCount(); }
    /// Maps a frame of the viewer's time line onto the source's; unchanged by default.
    virtual int translateFrame(int frame) { return frame; }
    /// Channels of the audio; 1 by default.
    virtual int getChannelCount() { return 1; }
    /// Values per frame that readFrames delivers when not mixing to mono; 1 by default. Wrappers
    /// (caches, the mixed source) answer what the source they wrap answers.
    virtual int getReadChannelCount() { return 1; }
    /// A code of the sample format (the file store's); 0 by default.
    virtual int getFormatCode() { return 0; }
    /// Writes frameCount frames from startFrame into destination: one float a frame when
    /// mixToMono, else getReadChannelCount interleaved values a frame; frames outside the source
    /// are zeros.
    virtual void readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                            bool alternateChannels) = 0;
    /// Frames per second.
    virtual int getSampleRate() = 0;
    /// The source can be read; true by default.
    virtual bool isReady() { return true; }
    /// The source can be shown; isReady by default.
    virtual bool isReadyForDisplay() { return isReady(); }
    /// Rate (Hz), channels, bit depth and a flag of the open file; false (nothing filled) unless
    /// the source is a file store with an open file.
    virtual bool getFileInfo(int* sampleRate, int* channels, int* bitDepth, char* flag)
    {
        (void)sampleRate;
        (void)channels;
        (void)bitDepth;
        (void)flag;
        return false;
    }
};
