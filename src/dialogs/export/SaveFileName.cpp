#include "dialogs/export/SaveFileName.h"

#include "Engine/export/ExportFolders.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

QString saveDialogStartPath(const QString& path)
{
    if (path.isEmpty())
        return resolveExportFolder(QString(), QString());
    const bool isFolder = path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')) || QFileInfo(path).isDir();
    QString folder = isFolder ? path : QFileInfo(path).path();
    if (folder == QLatin1String("."))
        folder.clear();
    const QString usable = resolveExportFolder(folder, QString());
    if (usable == folder)
        return path;
    return isFolder ? usable : QDir(usable).filePath(QFileInfo(path).fileName());
}

QString getValidSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                             const QString& filter, QString* selectedFilter, QFileDialog::Options options)
{
    QString start = saveDialogStartPath(startPath);
    for (;;) {
        const QString answer = QFileDialog::getSaveFileName(parent, caption, start, filter, selectedFilter, options);
        if (answer.isEmpty())
            return QString();
        if (!IO::isProtectedFolder(IO::absolutePath(answer)))
            return answer;
        QMessageBox::warning(parent, QObject::tr("Invalid Location"),
                             QObject::tr("Please choose another location, such as your Documents folder."));
        start = QDir(resolveExportFolder(QString(), QString())).filePath(QFileInfo(answer).fileName());
    }
}
