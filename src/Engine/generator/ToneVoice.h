#pragma once
// ToneVoice: one sounding tone of the tone voice synthesizer: an enveloped cosine at a fixed
// frequency, or gliding linearly from one frequency to another.
//
// Units: relativeFrequency in cycles per sample (Hz / sample rate); phase in radians, kept in
// [0, 2 pi); envelope and glide positions in samples; glide frequencies in Hz and glidePhase in
// Hz x samples.
//
// A plain value owned by ToneVoiceSynth; no thread contract of its own.

struct ToneVoice
{
    int key = -1;                 ///< the key of the tone it sounds
    float relativeFrequency = 0;  ///< Hz / sample rate
    float phase = 0;              ///< radians, [0, 2 pi)
    /// 0 .. attackLength - 1: inside the attack table; attackLength or more: sustain;
    /// negative: minus the index into the release table.
    int envelopePosition = 0;
    int glideRemaining = 0;       ///< samples of a running glide; 0: none
    float glideStart = 0;         ///< Hz
    double glidePhase = 0;        ///< accumulated Hz x samples of the glide
    double glideFrequency = 0;    ///< Hz reached by the glide
    double glideStep = 0;         ///< Hz per sample
    bool right = true;            ///< sounds in the right channel (stereo); false for a tone whose extra is 1
};
