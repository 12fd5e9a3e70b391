#pragma once
// Where the test build keeps the program: bin/lumarel beside the test executables' folder.
#include <QCoreApplication>
#include <QString>

inline QString lumarelBinary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/lumarel");
}
