#pragma once
// FileSessionOperations: the operations the engine applies to every open session.
//
// Threads: main thread only.

#include "Engine/session/FileSessionOperation.h"
#include "Engine/session/FileSessionQueryOperation.h"

#include <string>

#include <set>

class FileSessionImplementation;
class FreqViewRangeListener;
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

/// The window's main view gets the transparency notification (what changed and its new value).
class CommitTransparencyChange : public FileSessionOperation
{
public:
    CommitTransparencyChange(int kind, int value) : kind(kind), value(value) {}
    void apply(FileSession& session) override;

private:
    int kind;
    int value;
};

/// As CommitScaleChange, without touching the window's time-ruler update flag.
class CommitFrequencyRangeChange : public FileSessionOperation
{
public:
    explicit CommitFrequencyRangeChange(const LinLogConverter& scale) : scale(scale) {}
    void apply(FileSession& session) override;

private:
    const LinLogConverter& scale;
};

/// The window's main view gets the playback status.
class UpdatePlaybackStatus : public FileSessionOperation
{
public:
    explicit UpdatePlaybackStatus(int status) : status(status) {}
    void apply(FileSession& session) override;

private:
    int status;
};

/// The window's main view gets the toolbar notification (a command id and its state), which it
/// forwards to the main window.
class UpdateToolbarCommand : public FileSessionOperation
{
public:
    UpdateToolbarCommand(int commandId, int state) : commandId(commandId), state(state) {}
    void apply(FileSession& session) override;

private:
    int commandId;
    int state;
};

/// A long-term average spectrum is ready: the window's frequency input is marked dirty at level 7.
class LTASReadyCommand : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

/// The frequency filters changed: the ruler-change notification, which has nothing to do.
class UpdateFrequencyFilters : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

/// The window's layout rectangle becomes empty and its main view forgets its remembered layout
/// state, so the next layout pass lays everything out anew.
class InvalidateViewLayout : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

/// Adds the listener to each window's update fan-out (once per window).
class AddFreqViewRangeListener : public FileSessionOperation
{
public:
    explicit AddFreqViewRangeListener(FreqViewRangeListener* listener) : listener(listener) {}
    void apply(FileSession& session) override;

private:
    FreqViewRangeListener* listener;
};

class RemoveFreqViewRangeListener : public FileSessionOperation
{
public:
    explicit RemoveFreqViewRangeListener(FreqViewRangeListener* listener) : listener(listener) {}
    void apply(FileSession& session) override;

private:
    FreqViewRangeListener* listener;
};

/// Keeps the spectrum computed in each window whether or not a spectrum pane shows it.
class EnableSpectrum : public FileSessionOperation
{
public:
    explicit EnableSpectrum(bool on) : on(on) {}
    void apply(FileSession& session) override;

private:
    bool on;
};

/// The save prompt of each document before the program (or a set of windows) closes: true --
/// which stops the walk and so the closing -- when the user cancelled or the save failed. A
/// session without a main view answers false. A document shown in several windows is asked once;
/// a document in `kept` (a window that stays open) is not asked.
class SaveModifiedOrAbortClosing : public FileSessionQueryOperation
{
public:
    explicit SaveModifiedOrAbortClosing(const FileSessionImplementation* kept = nullptr) : kept(kept) {}
    bool apply(FileSession& session) override;

private:
    const FileSessionImplementation* kept;
    std::set<const FileSessionImplementation*> asked;
};

} // namespace FileSessionOperations
