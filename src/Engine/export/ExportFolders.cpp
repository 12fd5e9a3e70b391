#include "Engine/export/ExportFolders.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/SystemLocations.h"

#include <QFileInfo>

namespace {

QString defaultRecordingFolder(FileSession* session)
{
    AppEngine* engine = session != nullptr ? session->getAppEngine() : nullptr;
    return engine != nullptr ? engine->getOptions().defaultRecordingFolder : QString();
}

} // namespace

QString resolveExportFolder(const QString& requested, const QString& fallback)
{
    if (IO::isUsableFolder(requested))
        return requested;
    if (!requested.isEmpty())
        logError(QStringLiteral("Export folder '%1' is unusable (missing, not writable, or inside the application) - "
                                "falling back.")
                     .arg(requested));
    if (IO::isUsableFolder(fallback))
        return fallback;
    const QString documents = documentsFolder();
    logError(QStringLiteral("No usable export folder (requested '%1', fallback '%2') - exporting to '%3' instead.")
                 .arg(requested, fallback, documents));
    return documents;
}

QString defaultFolderFor(FileSession* session, const QString& currentFolder, bool useRecordingFolder)
{
    const QString fallback = defaultRecordingFolder(session);
    QString folder = currentFolder;
    if (useRecordingFolder) {
        const QString path = session != nullptr ? QString::fromStdString(session->getFilePath()) : QString();
        folder = path.isEmpty() ? fallback : IO::absolutePath(path);
    }
    return IO::normalizeSlashes(resolveExportFolder(folder, fallback));
}

QString fileNameForSession(FileSession* session, const QString& name, bool useRecordingFilename,
                           const QString& suffix)
{
    if (!useRecordingFilename || session == nullptr)
        return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + suffix : name;
    const QString path = QString::fromStdString(session->getFilePath());
    const QString source = QString::fromStdString(session->getSourceFilePath());
    // A new recording without a file: its name is the whole text, dots included. A name that ends
    // with the suffix already (in any case) does not get it a second time.
    if (path.isEmpty() && !session->getFileManager()->hasMainFile()) {
        const QString name = QFileInfo(source).fileName();
        const QString ending = QLatin1Char('.') + suffix;
        return name.endsWith(ending, Qt::CaseInsensitive) ? name : name + ending;
    }
    return IO::withSuffix(QFileInfo(path.isEmpty() ? source : path).fileName(), suffix);
}
