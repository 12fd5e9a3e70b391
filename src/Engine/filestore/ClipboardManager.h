#pragma once
// ClipboardManager: audio on the system clipboard, as a complete WAV file under "audio/wav".
//
// Copying writes a frame range of a document (with a text in the WAV's comment) into a buffer
// through libsndfile's virtual I/O and puts the buffer on the clipboard. The buffer is sized in
// advance; its last 8 bytes hold a token (native byte order) that tells whether the clipboard
// still holds the copy this program made; bytes between the WAV and the token are undefined.
//
// Reading (an instance) fetches the clipboard's WAV and opens it read-only. Clipboard data comes
// from any program, so it is checked before a frame is used: at most maxClipboardBytes bytes, a
// WAV-family file libsndfile opens, 1 or 2 channels, a rate of 1 to 768000 Hz, and fewer than
// 2^31 frames; writeToFile copies only the frames that can really be read.
//
// Threads: main thread (the clipboard belongs to the GUI application). Without a GUI application
// there is no clipboard: copies fail and nothing is held.

#include "Engine/filestore/SoundFile.h"
#include "Engine/filestore/VirtualIOData.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <string>

class FileManager;

class ClipboardManager
{
public:
    static constexpr const char* mimeType = "audio/wav";
    /// Copies above this size (comment + 4 bytes a sample + 144) are refused, as is clipboard data
    /// above it.
    static constexpr int64_t maxClipboardBytes = 214748364;

    ClipboardManager();
    ~ClipboardManager();
    ClipboardManager(const ClipboardManager&) = delete;
    ClipboardManager& operator=(const ClipboardManager&) = delete;

    /// Clears the clipboard, then puts [start, end) of source with the comment on it; the new
    /// token goes to *token. False for an empty or oversized range, or when the WAV cannot be
    /// made (the clipboard then stays empty).
    static bool copyToClipboard(FileManager& source, int start, int end, uint64_t* token, const std::string& comment);
    /// The clipboard data copyToClipboard puts there; empty for the cases in which it fails.
    static QByteArray makeClipboardData(FileManager& source, int start, int end, uint64_t token,
                                        const std::string& comment);
    /// Whether the clipboard holds "audio/wav" data; *token gets its last 8 bytes (0 for less).
    static bool hasClipboardAudio(uint64_t* token = nullptr);
    /// The token in the last 8 bytes of data; 0 when it is shorter.
    static uint64_t tokenOf(const QByteArray& data);
    static void clearClipboard();
    static uint64_t newClipboardToken();

    /// Fetches the clipboard's audio and opens it; false when there is none or it is refused.
    bool open();
    /// Opens data as clipboard audio (the checks of open).
    bool openData(const QByteArray& data);
    /// The open file's format: sample rate, channels and frames in its info.
    const SoundFile& soundFile() const { return file; }
    uint64_t clipboardToken() const { return token; }
    /// The WAV's comment text; empty without one.
    std::string comment() const;
    /// Appends the clipboard's frames to destination (its channels must be the clipboard's) and
    /// brings its header up to date; answers the frames copied.
    int64_t writeToFile(SoundFile& destination);

private:
    QByteArray bytes;
    SF_VIRTUAL_IO io;
    SoundFile file;
    std::unique_ptr<VirtualIOData> data;
    uint64_t token = 0;
};
