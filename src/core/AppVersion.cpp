#include "core/AppVersion.h"

namespace AppVersion {
QString text()
{
    return QStringLiteral(LUMAREL_VERSION_TEXT);
}
}
