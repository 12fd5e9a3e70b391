#pragma once
// FileSessionOperations: the operations the engine applies to every open session.
//
// Threads: main thread only.

#include "Engine/session/FileSessionOperation.h"
#include "Engine/session/FileSessionQueryOperation.h"

#include <string>

class FileSessionImplementation;
class LinLogConverter;
class RulerData;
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

/// FreqViewModelInput::setIsRecording on each window's input.
class SetIsRecording : public FileSessionOperation
{
public:
    explicit SetIsRecording(bool on) : on(on) {}
    void apply(FileSession& session) override;

private:
    bool on;
};

/// FreqViewModelInput::setUseHoverCursor (true) on each window's input.
class SetUseHoverCursor : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

/// FreqViewModelInput::setUseHoverCursor (false) on each window's input.
class ResetUseHoverCursor : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

/// Drops the session's pending copy command.
class ResetCopyCommand : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

/// Whether a document has `path` open as its primary track's file (the path is made absolute at
/// construction); the result is that document's session id (0 until one matched).
class MatchesFileName : public FileSessionQueryOperation
{
public:
    explicit MatchesFileName(const std::string& path);
    bool apply(FileSession& session) override;
    int getResult() const { return result; }
    /// Documents of this implementation never match (a document asking about another one).
    void skipDocument(const FileSessionImplementation* document) { skipped = document; }

private:
    std::string path;
    int result = 0;
    const FileSessionImplementation* skipped = nullptr;
};

/// The document's rulers take both ruler lists and the decibel flag of `rulers` (nothing when
/// they are the document's own).
class CommitRulerChange : public FileSessionOperation
{
public:
    explicit CommitRulerChange(const RulerData& rulers) : rulers(rulers) {}
    void apply(FileSession& session) override;

private:
    const RulerData& rulers;
};

/// Clears the line selections of all the document's sliders.
class DeselectAllTones : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

} // namespace FileSessionOperations
