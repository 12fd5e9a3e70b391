#include "Engine/media/FFmpegStagedOutput.h"

#include "core/IOFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>

FFmpegStagedOutput::FFmpegStagedOutput(const QString& target)
{
    const QFileInfo info(target);
    targetPath = info.absoluteFilePath();
    if (info.fileName().isEmpty() || (info.isDir() && !info.isSymLink()))
        return;
    // A fixed short folder name keeps long target names within the file system's name limit.
    folder = std::make_unique<QTemporaryDir>(info.absolutePath() + QStringLiteral("/.lumarel-ffmpeg-XXXXXX"));
    if (folder->isValid())
        stagedPath = folder->path() + QLatin1Char('/') + info.fileName();
}

FFmpegStagedOutput::~FFmpegStagedOutput() = default;

bool FFmpegStagedOutput::commit()
{
    if (!isValid() || !QFileInfo(stagedPath).isFile())
        return false;
    return IO::renameFile(stagedPath.toStdString(), targetPath.toStdString(), true);
}
