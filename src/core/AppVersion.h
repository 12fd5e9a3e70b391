#pragma once
// The program's version text ("6.0.1.10106" in this release), for logs and file names.
#include <QString>

namespace AppVersion {
QString text();
}
