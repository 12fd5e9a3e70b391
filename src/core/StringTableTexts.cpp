#include "core/StringTableTexts.h"

#include <QCoreApplication>

#include <array>

namespace StringTableTexts {

// The English source texts in id order. Each is also the source text under which the translation
// files carry the text in the context "StringTableQt", so every character counts (repeated blanks
// in 147 and 148, semicolons in 58, 59, 75, 124, 125). Non-ASCII bytes are written as octal
// escapes of their UTF-8 form. QT_TRANSLATE_NOOP marks them for lupdate.
const std::array<const char*, StringTable::Count> kEnglish = {
    QT_TRANSLATE_NOOP("StringTableQt", "Mono"), // 0
    QT_TRANSLATE_NOOP("StringTableQt", "Stereo"), // 1
    QT_TRANSLATE_NOOP("StringTableQt", "%i channels"), // 2
    QT_TRANSLATE_NOOP("StringTableQt", "Seconds"), // 3
    QT_TRANSLATE_NOOP("StringTableQt", "Minutes"), // 4
    QT_TRANSLATE_NOOP("StringTableQt", "Hours"), // 5
    QT_TRANSLATE_NOOP("StringTableQt", "%.1f %s remaining (%s)"), // 6
    QT_TRANSLATE_NOOP("StringTableQt", "MB"), // 7
    QT_TRANSLATE_NOOP("StringTableQt", "GB"), // 8
    QT_TRANSLATE_NOOP("StringTableQt", "%d hours and %d minutes"), // 9
    QT_TRANSLATE_NOOP("StringTableQt", "1 hour and %d minutes"), // 10
    QT_TRANSLATE_NOOP("StringTableQt", "%d minutes"), // 11
    QT_TRANSLATE_NOOP("StringTableQt", "16 Bit"), // 12
    QT_TRANSLATE_NOOP("StringTableQt", "24 Bit"), // 13
    QT_TRANSLATE_NOOP("StringTableQt", "32 Bit Integer"), // 14
    QT_TRANSLATE_NOOP("StringTableQt", "32 Bit Float"), // 15
    QT_TRANSLATE_NOOP("StringTableQt", "Delete %s - %s"), // 16
    QT_TRANSLATE_NOOP("StringTableQt", "Crop to %s - %s"), // 17
    QT_TRANSLATE_NOOP("StringTableQt", "Crop segments to initial %s"), // 18
    QT_TRANSLATE_NOOP("StringTableQt", "Cut %s - %s"), // 19
    QT_TRANSLATE_NOOP("StringTableQt", "Copy %s - %s"), // 20
    QT_TRANSLATE_NOOP("StringTableQt", "Paste at %s"), // 21
    QT_TRANSLATE_NOOP("StringTableQt", "Paste over %s - %s"), // 22
    QT_TRANSLATE_NOOP("StringTableQt", "Paste overlay items"), // 23
    QT_TRANSLATE_NOOP("StringTableQt", "Record %s - %s"), // 24
    QT_TRANSLATE_NOOP("StringTableQt", "take %d"), // 25
    QT_TRANSLATE_NOOP("StringTableQt", "Silence %s - %s"), // 26
    QT_TRANSLATE_NOOP("StringTableQt", "Reverse %s - %s"), // 27
    QT_TRANSLATE_NOOP("StringTableQt", "Normalize %s - %s"), // 28
    QT_TRANSLATE_NOOP("StringTableQt", "Apply spectral filter %s - %s"), // 29
    QT_TRANSLATE_NOOP("StringTableQt", "Fade in %s - %s"), // 30
    QT_TRANSLATE_NOOP("StringTableQt", "Fade out %s - %s"), // 31
    QT_TRANSLATE_NOOP("StringTableQt", "Insert silence at %s"), // 32
    QT_TRANSLATE_NOOP("StringTableQt", "Insert generated sound at %s"), // 33
    QT_TRANSLATE_NOOP("StringTableQt", "Insert generated sound"), // 34
    QT_TRANSLATE_NOOP("StringTableQt", "Sound %d"), // 35
    QT_TRANSLATE_NOOP("StringTableQt", "Add second audio track"), // 36
    QT_TRANSLATE_NOOP("StringTableQt", "Remove added audio track"), // 37
    QT_TRANSLATE_NOOP("StringTableQt", "Adjust track offset"), // 38
    QT_TRANSLATE_NOOP("StringTableQt", "Normalize sound"), // 39
    QT_TRANSLATE_NOOP("StringTableQt", "Change marker text"), // 40
    QT_TRANSLATE_NOOP("StringTableQt", "Add new marker"), // 41
    QT_TRANSLATE_NOOP("StringTableQt", "Delete selected marker(s)"), // 42
    QT_TRANSLATE_NOOP("StringTableQt", "Merge selected markers"), // 43
    QT_TRANSLATE_NOOP("StringTableQt", "Add markers from selected sliders"), // 44
    QT_TRANSLATE_NOOP("StringTableQt", "Insert note slider"), // 45
    QT_TRANSLATE_NOOP("StringTableQt", "Delete note slider"), // 46
    QT_TRANSLATE_NOOP("StringTableQt", "Delete selected note sliders"), // 47
    QT_TRANSLATE_NOOP("StringTableQt", "Change note slider frequency"), // 48
    QT_TRANSLATE_NOOP("StringTableQt", "Move note slider"), // 49
    QT_TRANSLATE_NOOP("StringTableQt", "Resize note slider"), // 50
    QT_TRANSLATE_NOOP("StringTableQt", "Space note sliders evenly"), // 51
    QT_TRANSLATE_NOOP("StringTableQt", "Change number of overtones"), // 52
    QT_TRANSLATE_NOOP("StringTableQt", "Change number of undertones"), // 53
    QT_TRANSLATE_NOOP("StringTableQt", "Create Note Sliders from Analysis"), // 54
    QT_TRANSLATE_NOOP("StringTableQt", "Load note slider layout"), // 55
    QT_TRANSLATE_NOOP("StringTableQt", "Import MIDI file as notes"), // 56
    QT_TRANSLATE_NOOP("StringTableQt", "Error"), // 57
    QT_TRANSLATE_NOOP("StringTableQt", "The source file and the target file have different channel numbers or sampling rates;\nand pasting across those files is not yet supported.\nFor example; you cannot paste from a stereo to a mono file and vice versa."), // 58
    QT_TRANSLATE_NOOP("StringTableQt", "There is not enough display memory to create a window of this size.\nClose other applications or lower your screen resolution.\n\nYes; this beta version uses a lot of display memory.\nThis will be still be improved."), // 59
    QT_TRANSLATE_NOOP("StringTableQt", "The target file '%1' could not be created."), // 60
    QT_TRANSLATE_NOOP("StringTableQt", "Access to microphone denied."), // 61
    QT_TRANSLATE_NOOP("StringTableQt", "Cannot open file because it is too large."), // 62
    QT_TRANSLATE_NOOP("StringTableQt", "Cannot open file with more than 2 channels. Supported formats are currently only mono and stereo."), // 63
    QT_TRANSLATE_NOOP("StringTableQt", "The file hvMetaData.db is from an old version of this software and is incompatible with this version."), // 64
    QT_TRANSLATE_NOOP("StringTableQt", "File does not exist."), // 65
    QT_TRANSLATE_NOOP("StringTableQt", "Loading file into memory"), // 66
    QT_TRANSLATE_NOOP("StringTableQt", "Encoding compressed file"), // 67
    QT_TRANSLATE_NOOP("StringTableQt", "Cannot start playback because there is no playback device."), // 68
    QT_TRANSLATE_NOOP("StringTableQt", "Cannot record because there are no recording devices present."), // 69
    QT_TRANSLATE_NOOP("StringTableQt", "Downloading video"), // 70
    QT_TRANSLATE_NOOP("StringTableQt", "Writing file contents to disk"), // 71
    QT_TRANSLATE_NOOP("StringTableQt", "Decoding compressed file"), // 72
    QT_TRANSLATE_NOOP("StringTableQt", "Loading peak data"), // 73
    QT_TRANSLATE_NOOP("StringTableQt", "Build pitch cache"), // 74
    QT_TRANSLATE_NOOP("StringTableQt", "%s-%s / %i-%i Hz; %s"), // 75
    QT_TRANSLATE_NOOP("StringTableQt", "Imported Profile"), // 76
    QT_TRANSLATE_NOOP("StringTableQt", "many components"), // 77
    QT_TRANSLATE_NOOP("StringTableQt", "Frequency Scale"), // 78
    QT_TRANSLATE_NOOP("StringTableQt", "Time Zoom"), // 79
    QT_TRANSLATE_NOOP("StringTableQt", "Analyzer View"), // 80
    QT_TRANSLATE_NOOP("StringTableQt", "Inner Window Layout"), // 81
    QT_TRANSLATE_NOOP("StringTableQt", "Toolbars"), // 82
    QT_TRANSLATE_NOOP("StringTableQt", "All user settings"), // 83
    QT_TRANSLATE_NOOP("StringTableQt", "Spectrum Colormap"), // 84
    QT_TRANSLATE_NOOP("StringTableQt", "Fonts and Colors"), // 85
    QT_TRANSLATE_NOOP("StringTableQt", "Keyboard Shortcuts"), // 86
    QT_TRANSLATE_NOOP("StringTableQt", "Slider Settings"), // 87
    QT_TRANSLATE_NOOP("StringTableQt", "Slider Layout"), // 88
    QT_TRANSLATE_NOOP("StringTableQt", "Rulers and Filters"), // 89
    QT_TRANSLATE_NOOP("StringTableQt", "Analyzer Settings"), // 90
    QT_TRANSLATE_NOOP("StringTableQt", "Fundamental Ranges"), // 91
    QT_TRANSLATE_NOOP("StringTableQt", "Statistics Panel"), // 92
    QT_TRANSLATE_NOOP("StringTableQt", "Outer Window Layout"), // 93
    QT_TRANSLATE_NOOP("StringTableQt", "Pointer & Selection"), // 94
    QT_TRANSLATE_NOOP("StringTableQt", "Frequency"), // 95
    QT_TRANSLATE_NOOP("StringTableQt", "Intensity"), // 96
    QT_TRANSLATE_NOOP("StringTableQt", "Note"), // 97
    QT_TRANSLATE_NOOP("StringTableQt", "no MIDI input"), // 98
    QT_TRANSLATE_NOOP("StringTableQt", "no MIDI output"), // 99
    QT_TRANSLATE_NOOP("StringTableQt", "Pitch:"), // 100
    QT_TRANSLATE_NOOP("StringTableQt", "Cursor:"), // 101
    QT_TRANSLATE_NOOP("StringTableQt", "Spectrum:"), // 102
    QT_TRANSLATE_NOOP("StringTableQt", "Spectrogram:"), // 103
    QT_TRANSLATE_NOOP("StringTableQt", "Spectrum (smoothed):"), // 104
    QT_TRANSLATE_NOOP("StringTableQt", "LTAS:"), // 105
    QT_TRANSLATE_NOOP("StringTableQt", "LTAS (smoothed):"), // 106
    QT_TRANSLATE_NOOP("StringTableQt", "Marker '%1':"), // 107
    QT_TRANSLATE_NOOP("StringTableQt", "Marker '%1' (smoothed):"), // 108
    QT_TRANSLATE_NOOP("StringTableQt", "Spectral Peaks"), // 109
    QT_TRANSLATE_NOOP("StringTableQt", "Harmonics"), // 110
    QT_TRANSLATE_NOOP("StringTableQt", "Marked Frequencies"), // 111
    QT_TRANSLATE_NOOP("StringTableQt", "Time Position:"), // 112
    QT_TRANSLATE_NOOP("StringTableQt", "<strong>Selection:</strong>"), // 113
    QT_TRANSLATE_NOOP("StringTableQt", "<strong>Length:</strong> %.3fs"), // 114
    QT_TRANSLATE_NOOP("StringTableQt", "<strong>Period:</strong> %.3fs (<strong>Frequency:</strong> %.2f Hz)"), // 115
    QT_TRANSLATE_NOOP("StringTableQt", "Long-Term Average Spectrum of<br/><strong>Marker</strong>"), // 116
    QT_TRANSLATE_NOOP("StringTableQt", "<p>Please ensure that the selection is in the visible range. Use <b>Edit / Select visible range</b> if necessary.</p>"), // 117
    QT_TRANSLATE_NOOP("StringTableQt", "Planetary Tone"), // 118
    QT_TRANSLATE_NOOP("StringTableQt", "mono"), // 119
    QT_TRANSLATE_NOOP("StringTableQt", "stereo"), // 120
    QT_TRANSLATE_NOOP("StringTableQt", "mixed stereo"), // 121
    QT_TRANSLATE_NOOP("StringTableQt", "left stereo channel"), // 122
    QT_TRANSLATE_NOOP("StringTableQt", "right stereo channel"), // 123
    QT_TRANSLATE_NOOP("StringTableQt", "Audio left; EGG right"), // 124
    QT_TRANSLATE_NOOP("StringTableQt", "EGG left; Audio right"), // 125
    QT_TRANSLATE_NOOP("StringTableQt", "Display %1"), // 126
    QT_TRANSLATE_NOOP("StringTableQt", "Record %1"), // 127
    QT_TRANSLATE_NOOP("StringTableQt", "Select temp folder"), // 128
    QT_TRANSLATE_NOOP("StringTableQt", "The selected temp folder '%s' does not exist.\nWould you like to create it?"), // 129
    QT_TRANSLATE_NOOP("StringTableQt", "Could not create the folder '%s'. Please select another folder."), // 130
    QT_TRANSLATE_NOOP("StringTableQt", "The selected recording format is not supported by your soundcard.\nPlease select a different format."), // 131
    QT_TRANSLATE_NOOP("StringTableQt", "Pure Sine Wave"), // 132
    QT_TRANSLATE_NOOP("StringTableQt", "Rectangle"), // 133
    QT_TRANSLATE_NOOP("StringTableQt", "Hamming"), // 134
    QT_TRANSLATE_NOOP("StringTableQt", "Hann"), // 135
    QT_TRANSLATE_NOOP("StringTableQt", "Blackman"), // 136
    QT_TRANSLATE_NOOP("StringTableQt", "Nuttal"), // 137
    QT_TRANSLATE_NOOP("StringTableQt", "Blackman-Nuttall"), // 138
    QT_TRANSLATE_NOOP("StringTableQt", "Blackman-Harris"), // 139
    QT_TRANSLATE_NOOP("StringTableQt", "Bartlett"), // 140
    QT_TRANSLATE_NOOP("StringTableQt", "Dolph-Chebyshev"), // 141
    QT_TRANSLATE_NOOP("StringTableQt", "Flat-Top"), // 142
    QT_TRANSLATE_NOOP("StringTableQt", "Hann-Poisson"), // 143
    QT_TRANSLATE_NOOP("StringTableQt", "Gaussian"), // 144
    QT_TRANSLATE_NOOP("StringTableQt", "(%i points per transform)"), // 145
    QT_TRANSLATE_NOOP("StringTableQt", "%1 ms, %2 samples"), // 146
    QT_TRANSLATE_NOOP("StringTableQt", "Helmholtz   (C2-C,c-c5, Concert A = a1)"), // 147
    QT_TRANSLATE_NOOP("StringTableQt", "Scientific     (C0-C7, Concert A = A4)"), // 148
    QT_TRANSLATE_NOOP("StringTableQt", "Piano with 88 Keys (A1-C88, Concert A = A49)"), // 149
    QT_TRANSLATE_NOOP("StringTableQt", "Solf\303\250ge - do re mi fa sol la si"), // 150
    QT_TRANSLATE_NOOP("StringTableQt", "Display"), // 151
    QT_TRANSLATE_NOOP("StringTableQt", "Waveform"), // 152
    QT_TRANSLATE_NOOP("StringTableQt", "Waveform uses Decibel"), // 153
    QT_TRANSLATE_NOOP("StringTableQt", "Use symmetric waveform"), // 154
    QT_TRANSLATE_NOOP("StringTableQt", "Scales"), // 155
    QT_TRANSLATE_NOOP("StringTableQt", "Use vertical scale labels"), // 156
    QT_TRANSLATE_NOOP("StringTableQt", "Show only scale units (such as Hz or dB)"), // 157
    QT_TRANSLATE_NOOP("StringTableQt", "Markers"), // 158
    QT_TRANSLATE_NOOP("StringTableQt", "Draw marker heads on timeline"), // 159
    QT_TRANSLATE_NOOP("StringTableQt", "Show markers above spectrogram."), // 160
    QT_TRANSLATE_NOOP("StringTableQt", "Initial Time Range (in seconds)"), // 161
    QT_TRANSLATE_NOOP("StringTableQt", "Fixed Timeline Range (in minutes)"), // 162
    QT_TRANSLATE_NOOP("StringTableQt", "Initial number of note sliders"), // 163
    QT_TRANSLATE_NOOP("StringTableQt", "Show Timeline on top"), // 164
    QT_TRANSLATE_NOOP("StringTableQt", "Decibel distance for background lines on spectrum"), // 165
    QT_TRANSLATE_NOOP("StringTableQt", "Decibel range of normalized spectrum"), // 166
    QT_TRANSLATE_NOOP("StringTableQt", "Recording"), // 167
    QT_TRANSLATE_NOOP("StringTableQt", "Insert silence after each take (in seconds)"), // 168
    QT_TRANSLATE_NOOP("StringTableQt", "Automatically start recording when program starts"), // 169
    QT_TRANSLATE_NOOP("StringTableQt", "Clear recording after this many minutes and start over"), // 170
    QT_TRANSLATE_NOOP("StringTableQt", "Signal Generator"), // 171
    QT_TRANSLATE_NOOP("StringTableQt", "Play signal while recording"), // 172
    QT_TRANSLATE_NOOP("StringTableQt", "Wave Output Device"), // 173
    QT_TRANSLATE_NOOP("StringTableQt", "Frequency (Hz)"), // 174
    QT_TRANSLATE_NOOP("StringTableQt", "Signal Phase Ratio"), // 175
    QT_TRANSLATE_NOOP("StringTableQt", "Cursor Lines"), // 176
    QT_TRANSLATE_NOOP("StringTableQt", "Show Time Cursor Line"), // 177
    QT_TRANSLATE_NOOP("StringTableQt", "Show Playback Cursor Line"), // 178
    QT_TRANSLATE_NOOP("StringTableQt", "Show Frequency Cursor Line"), // 179
    QT_TRANSLATE_NOOP("StringTableQt", "Show Intensity Cursor Line"), // 180
    QT_TRANSLATE_NOOP("StringTableQt", "Show time range on crosshair"), // 181
    QT_TRANSLATE_NOOP("StringTableQt", "Vowel Chart"), // 182
    QT_TRANSLATE_NOOP("StringTableQt", "fR1 Min (Hz)"), // 183
    QT_TRANSLATE_NOOP("StringTableQt", "fR1 Max (Hz)"), // 184
    QT_TRANSLATE_NOOP("StringTableQt", "fR2 Min (Hz)"), // 185
    QT_TRANSLATE_NOOP("StringTableQt", "fR2 Max (Hz)"), // 186
    QT_TRANSLATE_NOOP("StringTableQt", "Show harmonic vowels"), // 187
    QT_TRANSLATE_NOOP("StringTableQt", "Audio Performance"), // 188
    QT_TRANSLATE_NOOP("StringTableQt", "Enable WASAPI Audio API"), // 189
    QT_TRANSLATE_NOOP("StringTableQt", "Recording Latency (ms)"), // 190
    QT_TRANSLATE_NOOP("StringTableQt", "File Playback Latency (ms)"), // 191
    QT_TRANSLATE_NOOP("StringTableQt", "Fade-In/Out Duration (ms)"), // 192
    QT_TRANSLATE_NOOP("StringTableQt", "Tone Generator"), // 193
    QT_TRANSLATE_NOOP("StringTableQt", "Playback Latency (ms)"), // 194
    QT_TRANSLATE_NOOP("StringTableQt", "System"), // 195
    QT_TRANSLATE_NOOP("StringTableQt", "Reopen last session at startup"), // 196
    QT_TRANSLATE_NOOP("StringTableQt", "Number of uncompressed files to cache"), // 197
    QT_TRANSLATE_NOOP("StringTableQt", "Automatically check for updates"), // 198
    QT_TRANSLATE_NOOP("StringTableQt", "Input Level Meter"), // 199
    QT_TRANSLATE_NOOP("StringTableQt", "Enable monitoring"), // 200
    QT_TRANSLATE_NOOP("StringTableQt", "Displayed range (in dB)"), // 201
    QT_TRANSLATE_NOOP("StringTableQt", "Max. updates per second"), // 202
    QT_TRANSLATE_NOOP("StringTableQt", "Peak History (seconds)"), // 203
    QT_TRANSLATE_NOOP("StringTableQt", "Fonts"), // 204
    QT_TRANSLATE_NOOP("StringTableQt", "Colors"), // 205
    QT_TRANSLATE_NOOP("StringTableQt", "Category"), // 206
    QT_TRANSLATE_NOOP("StringTableQt", "Display Singing Voice Ranges"), // 207
    QT_TRANSLATE_NOOP("StringTableQt", "Display staff lines and clef"), // 208
    QT_TRANSLATE_NOOP("StringTableQt", "Cent Radius"), // 209
    QT_TRANSLATE_NOOP("StringTableQt", "Repeat all octaves"), // 210
    QT_TRANSLATE_NOOP("StringTableQt", "Show cent distance on Slider labels"), // 211
    QT_TRANSLATE_NOOP("StringTableQt", "Color"), // 212
    QT_TRANSLATE_NOOP("StringTableQt", "Period plus octave"), // 213
    QT_TRANSLATE_NOOP("StringTableQt", "Octave"), // 214
    QT_TRANSLATE_NOOP("StringTableQt", "Description"), // 215
    QT_TRANSLATE_NOOP("StringTableQt", "The hotkey '%s' is already used by the action '%s'.\nDo you want to reassign the hotkey to the action '%s'?"), // 216
    QT_TRANSLATE_NOOP("StringTableQt", "Saving file"), // 217
    QT_TRANSLATE_NOOP("StringTableQt", "Opening file"), // 218
    QT_TRANSLATE_NOOP("StringTableQt", "No Spectral Peaks found."), // 219
    QT_TRANSLATE_NOOP("StringTableQt", "%1 updates / second (%2 ms, %3 samples)"), // 220
    QT_TRANSLATE_NOOP("StringTableQt", "Internal software synthesizer"), // 221
    QT_TRANSLATE_NOOP("StringTableQt", "File is empty."), // 222
    QT_TRANSLATE_NOOP("StringTableQt", "Please change the channel display to \"L:Audio R:EGG\" or \"L:EGG R:Audio\" to view EGG content."), // 223
    QT_TRANSLATE_NOOP("StringTableQt", "n/a"), // 224
    QT_TRANSLATE_NOOP("StringTableQt", "None"), // 225
    QT_TRANSLATE_NOOP("StringTableQt", "Gaussian"), // 226
    QT_TRANSLATE_NOOP("StringTableQt", "Pitch:"), // 227
    QT_TRANSLATE_NOOP("StringTableQt", "Mean Pitch:"), // 228
    QT_TRANSLATE_NOOP("StringTableQt", "Mean Pitch at pos:"), // 229
    QT_TRANSLATE_NOOP("StringTableQt", "Mean Vibrato Rate:"), // 230
    QT_TRANSLATE_NOOP("StringTableQt", "Mean Vibrato Extent:"), // 231
    QT_TRANSLATE_NOOP("StringTableQt", "Vibrato Rate:"), // 232
    QT_TRANSLATE_NOOP("StringTableQt", "Vibrato Extent:"), // 233
    QT_TRANSLATE_NOOP("StringTableQt", "Vibrato Jitter:"), // 234
    QT_TRANSLATE_NOOP("StringTableQt", "Vibrato Shimmer"), // 235
};

const char* english(int id)
{
    if (id < 0 || id >= StringTable::Count)
        return "";
    return kEnglish[static_cast<std::size_t>(id)];
}

} // namespace StringTableTexts
