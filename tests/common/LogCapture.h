#pragma once
// Opens the process logger on a fresh file of the test (level 3 unless given) and reads it back.
#include "core/Logger.h"
#include "common/TestMain.h"

#include <QFile>
#include <QStringList>

class LogCapture
{
public:
    explicit LogCapture(int level = LogLevel::Message) : path(TestEnv::makeTempDir("log") + "/test.log")
    {
        Logger::instance().open(QFile::encodeName(path).constData(), level, true);
    }

    // The whole file.
    QString text() const
    {
        Logger::instance().flush();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The lines after the opening one, level tag removed; with levelTag (for example "(Message)")
    // only the lines of that level.
    QStringList lines(const QString& levelTag = QString()) const
    {
        QStringList out;
        for (const QString& line : text().split('\n')) {
            const int tag = levelTag.isEmpty() ? line.indexOf(") ") : line.indexOf(levelTag + ' ');
            if (tag >= 0 && !line.endsWith("Program started"))
                out << line.mid(tag + (levelTag.isEmpty() ? 2 : levelTag.size() + 1)).trimmed();
        }
        return out;
    }

private:
    QString path;
};
