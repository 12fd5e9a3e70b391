#include "Engine/network/ToolDownloadFolder.h"

#include <QDir>
#include <QStandardPaths>

QString getToolDownloadFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath() +
           QStringLiteral("/Downloader");
}
