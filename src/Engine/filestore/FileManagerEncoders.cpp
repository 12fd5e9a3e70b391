// FileManager: the WAV writer and the libsndfile encoder (Ogg Vorbis, Ogg Opus, FLAC). Both write
// under a temporary name beside the target and rename over it only when the file is complete.

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"

#include "Engine/filestore/FileManagerReader.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/AtomicFileReplace.h"
#include "core/Logger.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace FileManagerEncodersImpl {

constexpr int64_t chunkFrames = 16384;
constexpr int encodingTitleId = 67;

// The log texts that differ between the WAV writer and the encoder.
struct Texts
{
    const char* invalidFrames;
    const char* invalidRate;
    const char* invalidChannels;
    const char* openFailed;
    const char* metadataFailed;
    const char* writeFailed; // %1 attempted, %2 written
    const char* cancelled;
    const char* closeFailed;
};

constexpr Texts wavTexts{"Invalid number of frames specified for WAV writing",
                         "Invalid sample rate for WAV writing",
                         "Invalid number of channels for WAV writing",
                         "Could not open WAV file for writing:",
                         "Failed to write metadata to WAV file",
                         "Failed to write to WAV file. Attempted to write %1 frames but wrote %2",
                         "WAV writing cancelled by user.",
                         "Error closing WAV file"};

constexpr Texts encoderTexts{"Invalid number of frames specified for encoding",
                             "Invalid sample rate for encoding",
                             "Invalid number of channels for encoding",
                             "Could not open ogg file for writing:",
                             "Failed to write metadata to output file",
                             "Failed to write to output file. Attempted to write %1 frames but wrote %2",
                             "File encoding cancelled by user.",
                             "Error closing output file"};

bool checkInput(FileManagerReader& reader, int64_t frames, const Texts& texts)
{
    const char* failure = frames < 1                       ? texts.invalidFrames
                          : reader.getSampleRate() < 1     ? texts.invalidRate
                          : reader.getChannelCount() <= 0 ? texts.invalidChannels
                                                           : nullptr;
    if (failure)
        logError(failure);
    return failure == nullptr;
}

// Streams the reader's frames into the open file in chunks, with progress and cancel.
bool copyReaderFrames(FileManagerReader& reader, SoundFile& file, int64_t frames, WaveViewLoadListener* progress,
                const Texts& texts)
{
    const int channels = reader.getChannelCount();
    std::vector<float> buffer(static_cast<size_t>(chunkFrames) * static_cast<size_t>(channels));
    reader.rewind();
    for (int64_t done = 0; done < frames;) {
        const int64_t wanted = std::min(frames - done, chunkFrames);
        const int64_t got = reader.readFloat(buffer.data(), wanted);
        if (got < 1) {
            logError("Failed to read from input file");
            return false;
        }
        if (got < wanted) {
            logError(QStringLiteral("Unexpected end of input file. Expected %1 frames but got %2").arg(wanted).arg(got));
            return false;
        }
        // Integer files take the exact inverse of how the store reads them (SoundFile::writef_float),
        // so an unedited 16- or 24-bit document is written back bit for bit.
        const sf_count_t written = file.writef_float(buffer.data(), wanted);
        if (written != wanted) {
            logError(QString::fromLatin1(texts.writeFailed).arg(wanted).arg(written));
            return false;
        }
        done += wanted;
        if (progress && !progress->onLoadProgress(double(done) * 100.0 / double(frames))) {
            logMessage(texts.cancelled);
            return false;
        }
    }
    return true;
}

// Opens the temporary file beside the target for libsndfile with the format in file.info.
bool openBeside(AtomicFileReplace& out, SoundFile& file, const std::string& path, const Texts& texts)
{
    if (out.open() && file.open(out.tempPathStd(), SFM_WRITE)) {
        // Float samples beyond full scale are clipped, never wrapped around.
        sf_command(file.handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        return true;
    }
    logFileError(texts.openFailed, path.c_str(), SoundFile::lastOpenError());
    return false;
}

// Closes the file and puts it in the target's place.
bool finish(AtomicFileReplace& out, SoundFile& file, const std::string& path, const Texts& texts)
{
    if (file.close(true) != 0) {
        logError(texts.closeFailed);
        return false;
    }
    if (!out.commit()) {
        logFileError(texts.openFailed, path.c_str(), "the new file could not replace it");
        return false;
    }
    return true;
}

} // namespace FileManagerEncodersImpl

bool FileManager::writeWav(const std::string& path, FileManagerReader& reader, int64_t frames,
                           WaveViewLoadListener* progress, const std::string* settingsText, int bits)
{
    using namespace FileManagerEncodersImpl;
    if (!checkInput(reader, frames, wavTexts))
        return false;
    if (bits < 1)
        bits = reader.getBitDepth();
    AtomicFileReplace out(path); // declared before the file: the file closes before a discard
    SoundFile file;
    file.info.samplerate = reader.getSampleRate();
    file.info.channels = reader.getChannelCount();
    file.info.format = SF_FORMAT_WAV | (bits == 16 ? SF_FORMAT_PCM_16 : bits == 24 ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);
    if (!openBeside(out, file, path, wavTexts))
        return false;
    if (progress)
        progress->onLoadStartedId(encodingTitleId);
    if (settingsText && sf_set_string(file.handle, SF_STR_COMMENT, settingsText->c_str()) != 0)
        logError(wavTexts.metadataFailed);
    return copyReaderFrames(reader, file, frames, progress, wavTexts) && finish(out, file, path, wavTexts);
}

bool FileManager::encodeWithSndfile(const std::string& path, FileManagerReader& reader, int64_t frames, bool ogg,
                                    WaveViewLoadListener* progress, const std::string* settingsText, double quality,
                                    bool opus)
{
    using namespace FileManagerEncodersImpl;
    if (!checkInput(reader, frames, encoderTexts))
        return false;
    AtomicFileReplace out(path);
    SoundFile file;
    file.info.samplerate = reader.getSampleRate();
    file.info.channels = reader.getChannelCount();
    file.info.format = ogg ? (SF_FORMAT_OGG | (opus ? SF_FORMAT_OPUS : SF_FORMAT_VORBIS))
                           : (SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    if (!openBeside(out, file, path, encoderTexts))
        return false;
    if (ogg)
        sf_command(file.handle, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    if (progress)
        progress->onLoadStartedId(encodingTitleId);
    if (settingsText && sf_set_string(file.handle, SF_STR_COMMENT, settingsText->c_str()) != 0)
        logError(encoderTexts.metadataFailed);
    return copyReaderFrames(reader, file, frames, progress, encoderTexts) && finish(out, file, path, encoderTexts);
}
