#include "core/AppVersion.h"

#include "core/BuildVersion.h"

namespace AppVersion {
QString text()
{
    return QString::fromLatin1(BuildVersion::text);
}
}
