#include "Engine/audio/FadeController.h"

#include "Engine/audio/PlaybackControllerListener.h"
#include "Engine/audio/PlaybackDataSource.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>

FadeController::FadeController(PlaybackControllerListener* listener) : listener(listener)
{
}

void FadeController::setFormat(const WaveFormat& newFormat, int latency, int frames)
{
    format = newFormat;
    latencyMs = latency;
    framesPerBuffer = frames;
    channels = std::max<int>(1, format.channels);
}

void FadeController::setFadeLength(int frames, bool linear)
{
    curve.build(frames, linear);
}

void FadeController::setSelection(int start, int end)
{
    selectionStart = start;
    selectionEnd = end;
}

void FadeController::reset(bool toStart)
{
    if (toStart)
        reportedPos = 0;
    readPos = reportedPos;
    fadeOut = Fade();
    stopAfterFadeOut = false;
    jumpTarget = -1;
    fadeIn = Fade{curve.count, curve.count};
    silent = false;
    active = true;
}

void FadeController::beginFadeOut()
{
    if (fadeOut.remaining > 0)
        return; // one is under way already
    const int n = curve.count;
    if (fadeIn.remaining > 0) {
        // The raised-cosine and linear curves are symmetric: the falling half at 2n - 1 - c has
        // the gain the rising half has at c, so the fade-out goes on from the fade-in's level.
        const int offset = std::clamp(2 * n - 1 - fadeIn.curveOffset, 0, n);
        fadeOut = Fade{n - offset, offset};
        fadeIn = Fade();
    } else {
        fadeOut = Fade{n, 0};
    }
}

int FadeController::queueFadeOutAndStop()
{
    if (!active)
        return 0;
    if (!silent)
        beginFadeOut();
    stopAfterFadeOut = true;
    jumpTarget = -1;
    return fadeOut.remaining;
}

void FadeController::seekWithFade(int frame, int sourceId, int length)
{
    (void)sourceId;
    const int fadeInLength = length > 0 ? length : curve.count;
    reportedPos = frame;
    if (silent) {
        readPos = frame;
        fadeIn = Fade{fadeInLength, fadeInLength};
        fadeOut = Fade();
        stopAfterFadeOut = false;
        silent = false;
        return;
    }
    beginFadeOut();
    stopAfterFadeOut = false;
    jumpTarget = frame;
    jumpFadeIn = fadeInLength;
}

void FadeController::finishFadeOut()
{
    silent = true;
    fadeOut = Fade();
    if (stopAfterFadeOut || jumpTarget < 0) {
        stopAfterFadeOut = false;
        active = false;
        if (listener)
            listener->onPlaybackEnded();
        return;
    }
    readPos = jumpTarget;
    jumpTarget = -1;
    fadeIn = Fade{jumpFadeIn, jumpFadeIn};
    silent = false;
    if (listener)
        listener->onFadeOutFinished();
}

bool FadeController::readSource(float* buffer, int frames)
{
    if (!source) {
        vec::zero(buffer, frames * channels);
        return true;
    }
    return source->renderPlayback(buffer, static_cast<unsigned>(frames * channels), &readPos);
}

bool FadeController::render(float* buffer, unsigned sampleCount, unsigned frameCount)
{
    (void)frameCount;
    const int previous = reportedPos;
    int framesLeft = static_cast<int>(sampleCount) / channels;
    float* out = buffer;
    bool more = active;
    while (framesLeft > 0) {
        if (active && stopAfterFadeOut && fadeOut.remaining == 0)
            finishFadeOut(); // a stop queued while silent ends at once
        if (!active) {
            vec::zero(out, framesLeft * channels);
            more = false;
            break;
        }
        if (looping() && readPos >= selectionEnd)
            readPos = selectionStart;
        int n = framesLeft;
        if (looping())
            n = std::min(n, selectionEnd - readPos);
        Fade* fade = fadeOut.remaining > 0 ? &fadeOut : fadeIn.remaining > 0 ? &fadeIn : nullptr;
        if (fade)
            n = std::min(n, fade->remaining);
        more = readSource(out, n);
        if (fade) {
            if (source)
                source->applyFadeCurve(out, n, fade->curveOffset, &curve);
            fade->curveOffset += n;
            fade->remaining -= n;
            if (fade == &fadeOut && fadeOut.remaining == 0)
                finishFadeOut();
        }
        out += static_cast<size_t>(n) * static_cast<size_t>(channels);
        framesLeft -= n;
        if (looping())
            more = true;
        else if (!more) {
            vec::zero(out, framesLeft * channels); // the source zero-filled its own part
            break;
        }
    }
    reportedPos = jumpTarget >= 0 ? jumpTarget : readPos;
    if (reportedPos < previous && listener)
        listener->onLoopRestart();
    if (gain < 1.0f)
        vec::mulC(buffer, gain, static_cast<int>(sampleCount));
    return more && active;
}

void FadeController::onStreamFinished(int reason)
{
    (void)reason;
    if (listener)
        listener->onPlaybackEnded();
}
