#include "platform/Trash.h"

#include <QFile>
#include <QFileInfo>

namespace Trash {

bool moveToTrash(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || (!fi.exists() && !fi.isSymLink()))
        return false;
    return QFile::moveToTrash(path);
}

} // namespace Trash
