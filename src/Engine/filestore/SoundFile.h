#pragma once
// SoundFile: the owner of one libsndfile handle and its SF_INFO record.
//
// Recording temporary files, pieces of edited files, clipboard data (virtual I/O), the sound-file
// player and the sample and test-signal writers all open, read, write and close sound files
// through it. Its interface is libsndfile's own (modes SFM_READ/SFM_WRITE/SFM_RDWR, format codes,
// SF_INFO), so this header includes <sndfile.h>; callers may call sf_seek, sf_write_sync,
// sf_get_string, sf_set_string etc. on `handle` directly.
//
// Usage: to write, fill info.samplerate, info.channels and info.format, then open(path, SFM_WRITE).
// To read, set info.format to 0 (resetInfo()) and open(path, SFM_READ); libsndfile fills info.
// Failure is reported by the result; lastOpenError() gives the reason of the calling thread's last
// failed open (libsndfile's, or the system's when the file was refused before libsndfile saw it:
// sf_strerror(nullptr) would then say "No Error.").
//
// Thread contract: none of its own. One thread at a time; the owner locks.

#include "core/FrameRange.h"

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

class QString;

class SoundFile
{
public:
    SNDFILE* handle = nullptr; ///< open file, or null
    SF_INFO info{};            ///< frames, samplerate, channels, format, sections, seekable

    SoundFile() = default;
    /// Closes an open file and clears handle and info.
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    bool isOpen() const { return handle != nullptr; }

    /// Why the calling thread's last failed open failed ("Too many levels of symbolic links",
    /// "It is not a regular file.", a libsndfile message); empty before any failure.
    static const char* lastOpenError();

    /// When a file is open it is closed first and the whole info is zeroed (so a second
    /// write-open must fill info again after that); then sf_open(path, mode, &info).
    /// Returns whether a handle came back. Paths are UTF-8 (QString: the file-system encoding).
    /// Only regular files are opened: reading checks the type through a descriptor opened
    /// without blocking, writing refuses an existing name that is not a regular file; a refusal
    /// sets errno to EINVAL and never blocks.
    bool open(const char* path, int mode);
    bool open(const std::string& path, int mode);
    bool open(const QString& path, int mode);
    /// The same through sf_open_virtual with the caller's I/O table and user data.
    bool openVirtual(SF_VIRTUAL_IO* io, int mode, void* userData);
    /// sf_close when a file is open; the handle becomes null and, with clearInfo, the info is
    /// zeroed (without it the closed file's info stays readable). Returns sf_close's result, or 0
    /// when nothing was open.
    int close(bool clearInfo);
    /// Zeroes the info only.
    void resetInfo();

    /// Truncates the open file to `frames` frames (SFC_FILE_TRUNCATE); info.frames becomes that.
    void truncate(int32_t frames);
    /// libsndfile's log text of the handle (or of the last failed open when none is open).
    std::string getLogInfo() const;
    /// Whether float WAV data read as integers is scaled to the integer range; sent only for an
    /// open WAV float file (format & 0x1FFFF == 0x10006), nothing is sent otherwise.
    void setScaleFloatToIntRead(bool scale);
    /// getWavBitDepth on this file's info.
    bool getWavBitDepth(int& bits, bool& isFloat) const;

    /// Removes frame ranges from a file opened with SFM_RDWR: the frames after each range move
    /// down over it, then the file is truncated to the remaining length; a file left empty is
    /// closed (handle and info cleared). `ranges` are sorted by start, do not overlap, end
    /// exclusive; parts of a range beyond the file's end are ignored. An empty list does nothing.
    /// info.frames keeps its old value (callers keep their own length). Copies in chunks of at
    /// most 100,000 frames through a float buffer, without normalisation so integer samples move
    /// unchanged.
    void removeRanges(const std::vector<FrameRange>& ranges);

    /// Frame reads and writes on the handle; `frames` frames of info.channels interleaved samples.
    /// Reads return the frames read; the rest of the caller's buffer up to `frames` is zeroed, so a
    /// short read never leaves stale samples behind. Without an open file they return 0.
    /// writef_float writes 16- and 24-bit files at the scale libsndfile reads them with (a step is
    /// 1/32768 or 1/8388608 of full scale), rounded to the nearest step and clamped, so that floats
    /// read from such a file are written back unchanged; other files take the floats as they are.
    sf_count_t readf_float(float* ptr, sf_count_t frames);
    sf_count_t writef_float(const float* ptr, sf_count_t frames);
    sf_count_t readf_short(short* ptr, sf_count_t frames);
    sf_count_t writef_short(const short* ptr, sf_count_t frames);
};

/// Bit depth of a WAV-like file. When bit 0x10000 of info.format is clear (not WAV; note that W64,
/// WAVEX and FLAC have that bit too) returns false and leaves both outputs untouched. Otherwise
/// clears isFloat and maps the subtype: PCM_16 -> 16, PCM_24 -> 24, PCM_32 -> 32, FLOAT -> 32 with
/// isFloat set, returning true; any other subtype returns false.
bool getWavBitDepth(const SF_INFO& info, int& bits, bool& isFloat);
