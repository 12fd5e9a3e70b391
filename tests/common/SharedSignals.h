#pragma once
// The shared test signals with their ground truth (../shared/signals beside the checkout), made by
// their generator into a folder of the test's own. Without them a CI run fails, since the
// program's main road must have been tried there, and any other run skips.
//
// The generator is deterministic and costs seconds of processor time (it writes a ten-minute
// file too), so it runs once per version of its script: its output is kept beside the test
// executables, under the script's hash, and every test gets a fresh copy of it.
#include "common/MissingService.h"
#include "common/TestMain.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace SharedSignals {

/// Runs the generator into `folder`; false, with `why`, when it did not run or made no `expected`.
inline bool runGenerator(const QString& script, const QString& folder, const QString& expected, std::string& why)
{
    QProcess generator;
    generator.start(QStringLiteral("/usr/bin/python3"), {script, folder});
    if (generator.waitForFinished(120000) && generator.exitCode() == 0 && QFile::exists(folder + '/' + expected))
        return true;
    why = "the signal generator did not run (../shared/signals beside the checkout, python3-numpy): " +
          generator.readAllStandardError().toStdString();
    return false;
}

/// The kept output of the generator's present script, made when missing; empty, with `why`, when
/// it could not be made. Tests running side by side wait for the one that makes it.
inline QString keptOutput(const QString& expected, std::string& why)
{
    const QString script = QString::fromUtf8(TestEnv::sourcePath("../shared/signals/gen_signals.py"));
    QFile source(script);
    if (!source.open(QIODevice::ReadOnly)) {
        why = "no signal generator at " + script.toStdString() + " (../shared/signals beside the checkout)";
        return {};
    }
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(source.readAll(), QCryptographicHash::Sha256).toHex().left(16));
    const QString parent = QCoreApplication::applicationDirPath() + QStringLiteral("/shared-signals");
    const QString kept = parent + QLatin1Char('/') + key;
    if (QFile::exists(kept + QLatin1Char('/') + expected))
        return kept;
    QDir().mkpath(parent);
    QLockFile lock(kept + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // only a holder that died leaves it, however long a generation takes
    if (!lock.tryLock(300000)) {
        why = "the signal generator's lock " + lock.fileName().toStdString() + " was not freed";
        return {};
    }
    if (QFile::exists(kept + QLatin1Char('/') + expected))
        return kept;
    // Made beside and renamed in one step: a generation cut short never passes for a whole one.
    const QString part = kept + QStringLiteral(".part");
    QDir(part).removeRecursively();
    QDir(kept).removeRecursively();
    if (!QDir().mkpath(part) || !runGenerator(script, part, expected, why))
        return {};
    if (!QDir().rename(part, kept)) {
        why = "the generated signals could not be kept in " + kept.toStdString();
        return {};
    }
    return kept;
}

/// Puts the generated signals into `folder`; false, with `why`, when the generator did not run or
/// made no `expected`.
inline bool generateInto(const QString& folder, const QString& expected, std::string& why)
{
    const QString kept = keptOutput(expected, why);
    if (kept.isEmpty())
        return false;
    const QFileInfoList files = QDir(kept).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files)
        if (!QFile::copy(file.filePath(), folder + QLatin1Char('/') + file.fileName())) {
            why = "the generated signal " + file.filePath().toStdString() + " could not be copied";
            return false;
        }
    return QFile::exists(folder + QLatin1Char('/') + expected);
}

/// `source` made into `target` by ffmpeg (an encoding or a resampling of a signal), `arguments`
/// placed between input and output; false, with `why`, when ffmpeg did not make it.
inline bool convertWithFfmpeg(const QString& source, const QString& target, const QStringList& arguments,
                              std::string& why)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                             QStringLiteral("-y"), QStringLiteral("-i"), source} +
                     arguments + QStringList{target});
    if (ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0 && QFile::exists(target))
        return true;
    why = "ffmpeg could not make " + target.toStdString() + ": " + ffmpeg.errorString().toStdString() + " " +
          ffmpeg.readAllStandardError().toStdString();
    return false;
}

} // namespace SharedSignals

/// In a test body: `folder` (a new const QString) holds the generated signals, among them
/// `expected`; without them the test fails in CI and skips elsewhere.
#define LUMAREL_SHARED_SIGNALS(folder, expected)                                                    \
    const QString folder = TestEnv::makeTempDir(QStringLiteral("signals"));                         \
    if (std::string why; !SharedSignals::generateInto(folder, QStringLiteral(expected), why))       \
        SKIP_OR_FAIL_WITHOUT("the shared signal generator (python3-numpy)") << why;
