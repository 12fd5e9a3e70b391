#include "platform/midi/MidiFileReader.h"

#include "platform/RegularFile.h"

#include <cstring>

namespace MidiFileReaderDetail {

uint32_t readBig(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

/// A variable-length quantity of at most four bytes; false when it runs past `end` or is longer.
bool readVarLen(const uint8_t*& p, const uint8_t* end, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end)
            return false;
        const uint8_t byte = *p++;
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

/// Data bytes that follow a channel status byte.
int channelDataLength(uint8_t status)
{
    const uint8_t kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

std::string trackText(int index)
{
    return "track " + std::to_string(index);
}

} // namespace MidiFileReaderDetail

using namespace MidiFileReaderDetail;

bool MidiFileReader::readFile(const std::string& path, MidiFileData& data)
{
    m_warnings.clear();
    // Only a regular file, opened without waiting on a pipe, and read only up to the limit: a
    // device has no size, and the file may grow meanwhile.
    std::vector<uint8_t> bytes;
    {
        std::string read;
        int error = 0;
        switch (RegularFile::read(path.c_str(), maxFileBytes, read, error)) {
        case RegularFile::Status::Ok:
            break;
        case RegularFile::Status::NotRegular:
            m_error = "not a regular file (a folder, pipe or device)";
            return false;
        case RegularFile::Status::TooLarge:
            m_error = "MIDI file too large (more than " + std::to_string(maxFileBytes) + " bytes)";
            return false;
        case RegularFile::Status::Missing:
        case RegularFile::Status::Refused:
            m_error = "cannot open the file: " + std::string(std::strerror(error));
            return false;
        case RegularFile::Status::ReadFailed:
            m_error = "cannot read the file: " + std::string(std::strerror(error));
            return false;
        }
        bytes.assign(read.begin(), read.end());
    }
    return readBytes(bytes, data);
}

bool MidiFileReader::readBytes(const std::vector<uint8_t>& bytes, MidiFileData& data)
{
    m_error.clear();
    m_warnings.clear();
    if (bytes.size() > maxFileBytes) {
        m_error = "MIDI file too large (more than " + std::to_string(maxFileBytes) + " bytes)";
        return false;
    }
    const uint8_t* p = bytes.data();
    const uint8_t* end = p + bytes.size();
    if (bytes.size() < 14 || std::string(reinterpret_cast<const char*>(p), 4) != "MThd") {
        m_error = "not a MIDI file (no MThd header)";
        return false;
    }
    const uint32_t headerLength = readBig(p + 4, 4);
    if (headerLength < 6) {
        m_error = "MIDI header too short";
        return false;
    }
    MidiFileData result;
    result.format = int(readBig(p + 8, 2));
    const uint32_t announced = readBig(p + 10, 2);
    result.division = uint16_t(readBig(p + 12, 2));
    if (result.division == 0) {
        m_error = "MIDI division 0 (no time base)";
        return false;
    }
    if (headerLength > uint32_t(end - (p + 8))) {
        m_error = "MIDI header runs past the end of the file";
        return false;
    }
    p += 8 + headerLength;
    std::size_t eventCount = 0;
    while (end - p >= 8) {
        const std::string id(reinterpret_cast<const char*>(p), 4);
        uint32_t length = readBig(p + 4, 4);
        p += 8;
        if (length > uint32_t(end - p)) {
            m_warnings.push_back("chunk " + id + " truncated: " + std::to_string(length) + " bytes announced, " +
                                 std::to_string(end - p) + " present");
            length = uint32_t(end - p);
        }
        if (id == "MTrk") {
            if (length > maxTrackBytes) {
                m_error = "MIDI track " + std::to_string(result.tracks.size()) + " too long (" +
                          std::to_string(length) + " bytes, at most " + std::to_string(maxTrackBytes) + ")";
                return false;
            }
            if (result.tracks.size() >= maxTracks) {
                m_error = "MIDI file has more than " + std::to_string(maxTracks) + " tracks";
                return false;
            }
            std::vector<MidiFileEvent> events;
            if (!readTrack(p, p + length, int(result.tracks.size()), maxEvents - eventCount, events) &&
                !m_error.empty())
                return false;
            eventCount += events.size();
            result.tracks.push_back(std::move(events));
        }
        p += length;
    }
    if (result.tracks.size() < announced)
        m_warnings.push_back("header announces " + std::to_string(announced) + " tracks, " +
                             std::to_string(result.tracks.size()) + " present");
    data = std::move(result);
    return true;
}

bool MidiFileReader::readTrack(const uint8_t* p, const uint8_t* end, int index, std::size_t eventLimit,
                               std::vector<MidiFileEvent>& events)
{
    uint8_t runningStatus = 0; // running status starts afresh in every track
    uint64_t tick = 0;
    auto cut = [&](const char* what) {
        m_warnings.push_back(trackText(index) + ": " + what);
        return false;
    };
    while (p < end) {
        if (events.size() >= eventLimit) {
            m_error = "MIDI file has more than " + std::to_string(maxEvents) + " events";
            return false;
        }
        uint32_t delta = 0;
        if (!readVarLen(p, end, delta))
            return cut("truncated delta time");
        tick += delta;
        if (p >= end)
            return cut("truncated event");
        MidiFileEvent event;
        event.tick = tick;
        uint8_t status = *p;
        if (status & 0x80) {
            ++p;
        } else if (runningStatus) {
            status = runningStatus;
        } else {
            return cut("data byte without a status byte; rest of the track dropped");
        }
        if (status == 0xFF) {
            if (p >= end)
                return cut("truncated meta event");
            const uint8_t type = *p++;
            uint32_t length = 0;
            if (!readVarLen(p, end, length) || length > uint32_t(end - p))
                return cut("truncated meta event");
            event.bytes.reserve(2 + length);
            event.bytes.push_back(0xFF);
            event.bytes.push_back(type);
            event.bytes.insert(event.bytes.end(), p, p + length);
            p += length;
            // Meta and system-exclusive events cancel running status.
            runningStatus = 0;
            events.push_back(std::move(event));
            if (type == 0x2F)
                return true; // end of track: anything after it is not part of the track
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            uint32_t length = 0;
            if (!readVarLen(p, end, length) || length > uint32_t(end - p))
                return cut("truncated system-exclusive event");
            event.bytes.push_back(status);
            event.bytes.insert(event.bytes.end(), p, p + length);
            p += length;
            runningStatus = 0;
            events.push_back(std::move(event));
            continue;
        }
        if (status >= 0xF0)
            return cut("system message in a track; rest of the track dropped");
        const int length = channelDataLength(status);
        if (end - p < length)
            return cut("truncated channel message");
        event.bytes.push_back(status);
        for (int i = 0; i < length; ++i) {
            if (p[i] & 0x80)
                return cut("status byte inside a channel message; rest of the track dropped");
            event.bytes.push_back(p[i]);
        }
        p += length;
        runningStatus = status;
        events.push_back(std::move(event));
    }
    return true;
}
