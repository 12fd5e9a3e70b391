// FileSession: the project rows -- saving and opening project folders, and whether a document
// must be kept as a project.
#include "Engine/session/FileSession.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/ProjectFile.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"

#include <QFileInfo>

bool FileSession::saveProject(const std::string& path, WaveViewLoadListener* progress, bool flag)
{
    (void)flag; // the source media are not copied into the folder
    if (!implementation->saveProject(IO::withoutTrailingSlash(path), progress))
        return false;
    engine->notifyFileSaved(this);
    return true;
}

bool FileSession::openProject(const std::string& path, WaveViewLoadListener* progress)
{
    return implementation->openProject(*viewData, IO::withoutTrailingSlash(path), progress);
}

bool FileSession::isProjectPath(const std::string& path)
{
    if (path.empty())
        return false;
    return QFileInfo::exists(QString::fromStdString(path + ProjectFolder::documentName));
}
