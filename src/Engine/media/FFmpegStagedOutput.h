#pragma once
// FFmpegStagedOutput: where an outside tool writes a file before it replaces the target.
//
// The tool writes a file of the target's own name (so that ffmpeg picks the format from the same
// extension) inside a new private folder (mode 0700, hidden, random name) beside the target, on
// the same volume. commit() renames that file over the target in one step; the destructor removes
// the private folder with whatever is still in it. A failed or cancelled run therefore never
// changes or removes an existing target, and leaves nothing behind.
//
// Threads: one object belongs to the thread of its run.

#include <QString>

#include <memory>

class QTemporaryDir;

class FFmpegStagedOutput
{
public:
    /// Prepares the private folder beside `target` (a path to a file, absolute or relative to the
    /// working folder). Not valid when the target is a folder or its folder cannot take a new
    /// entry (missing, not writable).
    explicit FFmpegStagedOutput(const QString& target);
    ~FFmpegStagedOutput();
    FFmpegStagedOutput(const FFmpegStagedOutput&) = delete;
    FFmpegStagedOutput& operator=(const FFmpegStagedOutput&) = delete;

    bool isValid() const { return !stagedPath.isEmpty(); }
    /// The file the tool writes; empty when not valid.
    const QString& path() const { return stagedPath; }
    /// Renames the written file over the target; true on success. False when nothing was
    /// written or the rename fails (the target then stays as it was).
    bool commit();

private:
    QString targetPath;
    QString stagedPath;
    std::unique_ptr<QTemporaryDir> folder;
};
