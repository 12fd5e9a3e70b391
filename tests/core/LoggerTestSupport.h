#pragma once
// Helpers of the logger tests: a fresh Logger per test writing into a scratch folder, and readers
// of the log file.
#include "core/Logger.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace LoggerTestSupport {

// "MM/DD:YY HH:MM:SS: " before the tag.
constexpr int stampLength = 19;

inline QByteArray logBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The lines of the file, byte-order marks removed, without the final empty piece.
inline QStringList fileLines(const QString& path)
{
    QByteArray bytes = logBytes(path);
    bytes.replace(QByteArray("\xEF\xBB\xBF"), QByteArray());
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Tag and message of each line (the stamp removed).
inline QStringList fileBodies(const QString& path)
{
    QStringList bodies;
    for (const QString& line : fileLines(path))
        bodies << line.mid(stampLength);
    return bodies;
}

inline const QRegularExpression& linePattern()
{
    static const QRegularExpression re(QStringLiteral("^\\d\\d/\\d\\d:\\d\\d \\d\\d:\\d\\d:\\d\\d: .*$"));
    return re;
}

// A fresh logger (the instance while the test runs) with its file in a scratch folder.
class LoggerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("log"));
        logPath = folder + QStringLiteral("/data/Lumarel.log"); // the data folder does not exist yet
        logger = std::make_unique<Logger>();
    }
    void TearDown() override { logger.reset(); }

    void openLog(int level, bool truncate = true) { logger->open(logPath.toUtf8().constData(), level, truncate); }
    QStringList bodies() const { return fileBodies(logPath); }

    QString folder;
    QString logPath;
    std::unique_ptr<Logger> logger;
};

} // namespace LoggerTestSupport
