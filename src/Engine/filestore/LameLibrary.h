#pragma once
// LameLibrary: the entry points of the MP3 encoder library LAME (libmp3lame), looked up by name at
// run time, so that the program starts and runs without it and only MP3 export needs it.
//
// The library is the system's libmp3lame.so.0, loaded by its soname through the dynamic linker's
// search of the system library folders; never from the current folder, the program's folder or a
// path from the settings. When it is missing, or lacks any of the 35 entry points, loading logs
// "Could not locate lame" and answers false; the MP3 encoders then report MP3 export unavailable.
// Once loaded, the library stays loaded for the life of the process.
//
// Thread contract: ensureLameLoaded and loadLame may be called from any thread (serialised by one
// mutex); the table is filled completely before the loaded flag is set, and never changes while
// set. The functions of one LAME encoder handle are called by one thread at a time.

#include <QString>

#include <lame/lame.h>

/// The 35 entry points, in the order in which they are looked up.
struct LameLibrary
{
    lame_global_flags* (*lame_init)() = nullptr;
    int (*lame_set_preset)(lame_global_flags*, int) = nullptr;
    int (*lame_set_in_samplerate)(lame_global_flags*, int) = nullptr;
    int (*lame_set_num_channels)(lame_global_flags*, int) = nullptr;
    int (*lame_set_copyright)(lame_global_flags*, int) = nullptr;
    int (*lame_set_original)(lame_global_flags*, int) = nullptr;
    int (*lame_set_extension)(lame_global_flags*, int) = nullptr;
    int (*lame_set_error_protection)(lame_global_flags*, int) = nullptr;
    int (*lame_set_strict_ISO)(lame_global_flags*, int) = nullptr;
    int (*lame_set_brate)(lame_global_flags*, int) = nullptr;
    int (*lame_set_compression_ratio)(lame_global_flags*, float) = nullptr;
    int (*lame_set_quality)(lame_global_flags*, int) = nullptr;
    int (*lame_set_lowpassfreq)(lame_global_flags*, int) = nullptr;
    int (*lame_set_highpassfreq)(lame_global_flags*, int) = nullptr;
    int (*lame_set_lowpasswidth)(lame_global_flags*, int) = nullptr;
    int (*lame_set_highpasswidth)(lame_global_flags*, int) = nullptr;
    int (*lame_set_mode)(lame_global_flags*, MPEG_mode) = nullptr;
    int (*lame_set_force_ms)(lame_global_flags*, int) = nullptr;
    int (*lame_close)(lame_global_flags*) = nullptr;
    int (*lame_set_VBR)(lame_global_flags*, vbr_mode) = nullptr;
    int (*lame_set_VBR_quality)(lame_global_flags*, float) = nullptr;
    int (*lame_set_VBR_mean_bitrate_kbps)(lame_global_flags*, int) = nullptr;
    int (*lame_set_VBR_min_bitrate_kbps)(lame_global_flags*, int) = nullptr;
    int (*lame_set_VBR_max_bitrate_kbps)(lame_global_flags*, int) = nullptr;
    int (*lame_set_noATH)(lame_global_flags*, int) = nullptr;
    int (*lame_set_ATHtype)(lame_global_flags*, int) = nullptr;
    int (*lame_set_useTemporal)(lame_global_flags*, int) = nullptr;
    int (*lame_init_params)(lame_global_flags*) = nullptr;
    int (*lame_encode_buffer)(lame_global_flags*, const short int[], const short int[], const int, unsigned char*,
                              const int) = nullptr;
    int (*lame_encode_buffer_interleaved)(lame_global_flags*, short int[], int, unsigned char*, int) = nullptr;
    int (*lame_encode_flush)(lame_global_flags*, unsigned char*, int) = nullptr;
    const char* (*get_lame_short_version)() = nullptr;
    size_t (*lame_get_lametag_frame)(const lame_global_flags*, unsigned char*, size_t) = nullptr;
    int (*lame_set_bWriteVbrTag)(lame_global_flags*, int) = nullptr;
    int (*lame_set_errorf)(lame_global_flags*, lame_report_function) = nullptr;
};

/// The process-wide table; complete only while ensureLameLoaded answers true.
const LameLibrary& lameLibrary();

/// The library that loadLame opens: the soname "libmp3lame.so.0" (or the name a test set).
QString lameLibraryPath();

/// True at once when the library is loaded; otherwise runs loadLame and remembers a success, so a
/// failed load is tried again on the next call.
bool ensureLameLoaded();

/// Opens the library and resolves the 35 names. True only when every one resolved; then logs
/// "using LAME <library> version <version>". Otherwise logs the error "Could not locate lame" and
/// leaves the table empty.
bool loadLame();

/// For tests: the soname to load instead of libmp3lame.so.0 (a bare file name; a name holding "/"
/// is refused and false returned), and forgets an earlier load so that the next ensureLameLoaded
/// loads again. An empty name restores the default.
bool setLameLibraryName(const QString& soname);
