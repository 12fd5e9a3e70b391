#include "Engine/audio/FadeController.h"

#include "Engine/audio/PlaybackControllerListener.h"
#include "Engine/audio/PlaybackDataSource.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>

FadeController::FadeController(PlaybackControllerListener* listener) : listener(listener) {}

void FadeController::setFormat(const WaveFormat& newFormat, int latency, int frames)
{
    format = newFormat;
    latencyMs = latency;
    framesPerBuffer = frames;
    channels = std::max<int>(1, format.channels);
}

void FadeController::setFadeLength(int frames, bool linear)
{
    fadeLength = std::max(frames, 0);
    // Rebinding to another session of the same rate keeps the length: no allocation then, which
    // matters because that rebinding runs on the audio thread.
    if (curve.count != fadeLength || curve.linear != linear)
        curve.build(fadeLength, linear);
    selection = FrameRange();
    selectionWindow = FrameRange();
    fileRange.start = 0;
    fileWindow = FrameRange(fileRange.end - fadeLength, fileRange.end);
}

void FadeController::setFileLength(int length)
{
    fileRange = FrameRange(0, length);
    fileWindow = FrameRange(length - fadeLength, length);
}

void FadeController::setSelection(int start, int end)
{
    const FrameRange range(start, end);
    if (range == selection)
        return;
    if (loop) {
        const bool wasInside = (reportedPos >= selection.start && reportedPos < selection.end) ||
                               (reportedPos >= selectionWindow.start && reportedPos < selectionWindow.end);
        const bool outsideNew = reportedPos < start || reportedPos >= end;
        if (wasInside && !range.isEmpty() && outsideNew)
            seekWithFade(start, sourceId, 0);
    }
    selection = range;
    const int length = end - start;
    if (2 * fadeLength < length)
        selectionWindow = FrameRange(end - fadeLength, end);
    else if (length <= 0)
        selectionWindow = FrameRange(); // no boundary: the file window still applies
    else
        selectionWindow = FrameRange(start, start + 2 * fadeLength);
}

void FadeController::reset(bool toStart)
{
    if (toStart)
        reportedPos = 0;
    head = 0;
    jobCount = 0;
    follow = true;
    silent = true;
    readPos = reportedPos;
    queueFadeIn(-1, -1, 0);
    active = true;
}

void FadeController::push(const FadeJob& job)
{
    if (jobCount >= maxJobs)
        return;
    jobs[static_cast<size_t>((head + jobCount) % maxJobs)] = job;
    ++jobCount;
}

void FadeController::popFront()
{
    if (jobCount == 0)
        return;
    head = (head + 1) % maxJobs;
    --jobCount;
}

void FadeController::dropUnstartedJobs()
{
    for (int i = 0; i < jobCount; ++i)
        if (!jobs[static_cast<size_t>((head + i) % maxJobs)].started) {
            jobCount = i;
            return;
        }
}

int FadeController::handOverFadeIn()
{
    FadeJob* last = back();
    if (!last || last->type != FadeJob::FadeIn || !last->started || last->remaining <= 0)
        return 0;
    // The curve is symmetric: the falling half at 2n - 1 - c has the gain the rising half has at
    // c, so the fade-out goes on from the level reached (no jump, and the stop comes sooner).
    const int n = fadeLength;
    const int offset = std::clamp(2 * n - 1 - last->curveOffset, 0, n);
    last->remaining = 0;
    return offset;
}

void FadeController::queueFadeIn(int target, int id, int length)
{
    // A fade-out under way lands where the new fade-in starts.
    if (FadeJob* last = back(); last && last->target != -1)
        last->target = target;
    if (length == 0)
        length = fadeLength;
    push(FadeJob{id, target, length, length, false, true, FadeJob::FadeIn});
}

void FadeController::seekWithFade(int frame, int id, int length)
{
    dropUnstartedJobs();
    if (FadeJob* last = back(); last && last->isFadeOut()) {
        queueFadeIn(frame, id, length); // redirects the running fade-out: no second one
    } else {
        if (!silent) {
            const int offset = handOverFadeIn();
            push(FadeJob{-1, frame, fadeLength - offset, offset, false, true, FadeJob::FadeOut});
        }
        queueFadeIn(frame, id, length);
    }
    follow = false;
    reportedPos = frame;
}

int FadeController::queueFadeOutAndStop()
{
    dropUnstartedJobs();
    if (FadeJob* last = back(); last && last->isFadeOut()) {
        if (last->type == FadeJob::FadeOut)
            last->type = FadeJob::FadeOutAndStop; // the fade under way becomes the final one
    } else {
        const int offset = silent ? 0 : handOverFadeIn();
        push(FadeJob{-1, reportedPos, silent ? 0 : fadeLength - offset, offset, false, true,
                     FadeJob::StopPlaybackAndFadeOut});
    }
    int frames = 0;
    for (int i = 0; i < jobCount; ++i)
        frames += std::max(getJob(i).remaining, 0);
    return frames;
}

bool FadeController::checkBoundary(int blockStart, int blockEnd, FrameRange window, int target)
{
    const int insideStart = std::max(blockStart, window.start);
    const int insideEnd = std::min(blockEnd, window.end);
    if (window.isEmpty() || insideStart >= insideEnd)
        return false;
    const int before = std::max(0, std::min(blockEnd, window.start) - blockStart);
    if (before > 0)
        push(FadeJob{-1, -1, before, 0, false, false, FadeJob::NoFading});
    if (loop) {
        if (!silent)
            push(FadeJob{-1, target, fadeLength, 0, false, true, FadeJob::FadeOut});
        queueFadeIn(target, -1, 0);
    } else if (!silent) {
        push(FadeJob{-1, target, fadeLength, 0, false, true, FadeJob::FadeOutAndStop});
    }
    return true;
}

bool FadeController::processFirstJob(float* buffer, int& offset, int& framesLeft)
{
    FadeJob& job = *front();
    bool mayContinue = true;
    if (!job.started) {
        // The job brings another session's audio: the listener rebinds (or refuses) first.
        if (job.sourceId != -1 && job.sourceId != sourceId) {
            sourceId = job.sourceId;
            if (listener && listener->onSourceChanged(&format)) {
                active = false;
                return false;
            }
        }
        switch (job.type) {
        case FadeJob::FadeIn:
            silent = false;
            follow = jobCount == 1;
            if (job.target != -1) {
                readPos = job.target;
                job.target = -1;
            }
            break;
        case FadeJob::StopPlaybackAndFadeOut:
            follow = false;
            if (listener)
                listener->onStopFadeStarted();
            break;
        default:
            break;
        }
    }
    const int n = std::min(job.remaining, framesLeft);
    if (n > 0) {
        float* out = buffer + offset;
        if (source) {
            more = source->renderPlayback(out, static_cast<unsigned>(n * channels), &readPos);
            if (job.applyCurve)
                source->applyFadeCurve(out, n, job.curveOffset, &curve);
        } else {
            vec::zero(out, n * channels);
        }
    }
    const int before = job.remaining;
    job.started = true;
    job.curveOffset += n;
    job.remaining -= n;
    const bool finished = n >= before;
    if (finished) {
        if (!job.isFadeOut()) {
            if (job.target != -1)
                readPos = reportedPos = job.target;
        } else {
            if (job.target == -1)
                job.target = readPos;
            else
                readPos = job.target;
            follow = true;
            silent = true;
            reportedPos = job.target;
            if (listener)
                listener->onFadeOutFinished();
            if (job.type != FadeJob::FadeOut) {
                follow = false;
                active = false;
                if (listener)
                    listener->onPlaybackEnded();
            }
        }
    }
    if (job.remaining <= 0)
        popFront();
    offset += n * channels;
    framesLeft -= n;
    return framesLeft > 0 && mayContinue;
}

bool FadeController::renderJobs(float* buffer, int sampleCount)
{
    int framesLeft = sampleCount / channels;
    int offset = 0;
    if (framesLeft <= 0)
        return true;
    while (framesLeft > 0) {
        if (!active) {
            vec::zero(buffer + offset, sampleCount - offset);
            return false;
        }
        if (jobCount == 0) {
            const int blockStart = readPos;
            const int blockEnd = readPos + framesLeft;
            if (selectionBoundaryOn && !plainLoop)
                checkBoundary(blockStart, blockEnd, selectionWindow, selection.start);
            if (jobCount == 0 && fileBoundaryOn)
                checkBoundary(blockStart, blockEnd, fileWindow, fileRange.start);
            if (jobCount == 0 && plainLoop && loop && !selection.isEmpty()) {
                if (readPos >= selection.end || readPos < selection.start)
                    readPos = selection.start;
                const int n = std::min(framesLeft, selection.end - readPos);
                if (source)
                    more = source->renderPlayback(buffer + offset, static_cast<unsigned>(n * channels), &readPos);
                else
                    vec::zero(buffer + offset, n * channels);
                more = true; // a loop never runs out
                offset += n * channels;
                framesLeft -= n;
                continue;
            }
            if (jobCount == 0) {
                if (!source) {
                    vec::zero(buffer + offset, sampleCount - offset);
                    return true;
                }
                more = source->renderPlayback(buffer + offset, static_cast<unsigned>(framesLeft * channels), &readPos);
                return more;
            }
        }
        while (jobCount > 0 && processFirstJob(buffer, offset, framesLeft)) {
        }
    }
    return more;
}

bool FadeController::render(float* buffer, unsigned sampleCount, unsigned frameCount)
{
    (void)frameCount;
    const int previous = reportedPos;
    bool sourceMore = false;
    if (active)
        sourceMore = renderJobs(buffer, static_cast<int>(sampleCount));
    else
        vec::zero(buffer, static_cast<int>(sampleCount));
    if (follow) {
        reportedPos = readPos;
        if (!plainLoop && !selection.isEmpty() && previous < selection.end && selection.end <= readPos) {
            // The read position crossed the selection's end without its window catching it.
            if (loop) {
                seekWithFade(selection.start, sourceId, 0);
            } else {
                reportedPos = selection.start;
                queueFadeOutAndStop();
            }
        }
        if (reportedPos < previous && listener)
            listener->onLoopRestart();
    }
    if (gain < 1.0f)
        vec::mulC(buffer, gain, static_cast<int>(sampleCount));
    return (sourceMore || jobCount > 0) && active;
}

void FadeController::onStreamFinished(int reason)
{
    (void)reason;
    if (listener)
        listener->onPlaybackEnded();
}
