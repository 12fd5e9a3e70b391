#include "benchmark/BenchmarRecorderClient.h"

#include "Engine/audio/DeviceOptionsManagerBase.h"

#include <cmath>
#include <cstdio>

namespace BenchmarRecorderClient_detail {
// About a minute of 512-frame buffers at 48 kHz.
constexpr qsizetype reservedCharacters = 1 << 18;
} // namespace BenchmarRecorderClient_detail

BenchmarRecorderClient::BenchmarRecorderClient(DeviceOptionsManagerBase* formatSource, bool verbose, Now now)
    : formatSource(formatSource)
    , startTime(now())
    , verbose(verbose)
    , now(now)
{
    text.reserve(BenchmarRecorderClient_detail::reservedCharacters);
    bytesPerFrame = static_cast<unsigned>(getRecordingFormat()->getBytesPerFrame());
}

RecordingFormat* BenchmarRecorderClient::getRecordingFormat()
{
    format.set(formatSource->getInputSamplingRate(), formatSource->getInputBitDepthType(),
               formatSource->getInputChannelCount(), formatSource->getInputChannelFormat());
    format.setChannelFormat(formatSource->getInputChannelFormat());
    return &format;
}

double BenchmarRecorderClient::secondsSinceStart() const
{
    return std::chrono::duration<double>(now() - startTime).count();
}

void BenchmarRecorderClient::emitLine(const char* line, bool withBreak)
{
    if (verbose) {
        std::fputs(line, stdout);
        std::fputc('\n', stdout);
    }
    text += QLatin1String(line);
    if (withBreak)
        text += QLatin1Char('\n');
}

void BenchmarRecorderClient::onRecordedData(const char* bytes, unsigned byteCount, double timeStamp)
{
    (void)bytes; // only the amount and the timing count
    const unsigned frames = bytesPerFrame > 0 ? byteCount / bytesPerFrame : 0;
    totalFrames += frames;
    const int n = bufferCount++;
    // A format without a rate gives buffers without a duration rather than a division by zero.
    const double duration = format.sampleRate > 0 ? double(frames) / format.sampleRate : 0.0;
    if (n == 0) {
        const double t = secondsSinceStart();
        startOffset = t - duration;
        std::printf("initial frame duration at %g for %u frames: %g resulting offset: %g\n", t, frames, duration,
                    startOffset);
        lastTime = t - startOffset;
        firstTimeStamp = timeStamp;
        return;
    }
    if (adjusting) {
        if (timeStamp > 0 && timeStamp == firstTimeStamp) {
            startOffset -= duration;
            std::printf("adjusting initial offset by %u frames, %g seconds, to %g\n", frames, duration, startOffset);
            return;
        }
        adjusting = false;
    }
    const double time = secondsSinceStart() - startOffset;
    const double delta = (time - lastTime) * 1000.0;
    lastTime = time;
    char line[160];
    std::snprintf(line, sizeof line, "onNewBuffer %5d: %4d bytes (%4d frames)  t: %5.3fs  delta: %5.2fms (%6.2ffps)",
                  bufferCount, int(byteCount), int(frames), time, delta, 1000.0 / delta);
    emitLine(line, true);
}

void BenchmarRecorderClient::finish()
{
    const int rate = format.sampleRate;
    const long expected = std::lround(lastTime * rate);
    const double received = rate > 0 ? double(totalFrames) / rate : 0.0;
    char line[200];
    std::snprintf(line, sizeof line,
                  "Received %d frames in %.3f seconds. Expected: %d. Diff: %d. Expected duration: %.3f (diff: %.3f)",
                  int(totalFrames), lastTime, int(expected), int(expected - long(totalFrames)), received,
                  received - lastTime);
    emitLine(line, false);
}

void BenchmarRecorderClient::reset()
{
    bytesPerFrame = static_cast<unsigned>(getRecordingFormat()->getBytesPerFrame());
    bufferCount = 0;
    startTime = now();
    adjusting = true;
    firstTimeStamp = 0.0;
    lastTime = 0.0;
    text.clear();
    text.reserve(BenchmarRecorderClient_detail::reservedCharacters);
    totalFrames = 0;
}
