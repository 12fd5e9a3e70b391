#pragma once
// FileSessionOperations: the operations the engine applies to every open session.
//
// Threads: main thread only.

#include "Engine/session/FileSessionOperation.h"

class LinLogConverter;
class SliderData;

namespace FileSessionOperations {

class CloseAllFiles : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

class SetPlaySelectedFrequencies : public FileSessionOperation
{
public:
    explicit SetPlaySelectedFrequencies(bool on) : on(on) {}
    void apply(FileSession& session) override;

private:
    bool on;
};

class StopAllThreads : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

class SaveCacheFiles : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

class InitializeAnalyzer : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

class CommitScaleChange : public FileSessionOperation
{
public:
    explicit CommitScaleChange(const LinLogConverter& scale) : scale(scale) {}
    void apply(FileSession& session) override;

private:
    const LinLogConverter& scale;
};

class CommitSliderChange : public FileSessionOperation
{
public:
    explicit CommitSliderChange(const SliderData& sliders) : sliders(sliders) {}
    void apply(FileSession& session) override;

private:
    const SliderData& sliders;
};

class CommitChangesAndUpdateViews : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

} // namespace FileSessionOperations
