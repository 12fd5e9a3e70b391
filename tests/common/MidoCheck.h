#pragma once
// MidoCheck: runs a Python snippet with mido (Debian's python3-mido), an independent reader and
// writer of Standard MIDI Files, to check our own MIDI files against it. Debian's interpreter is
// named by its full path: another python3 earlier on PATH may lack the module.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace MidoCheck {

inline const char* python()
{
    return "/usr/bin/python3";
}

/// Runs the script with the arguments; the script's standard output, or a null string when the
/// interpreter failed (its error text then goes to `error`).
inline QString run(const QString& script, const QStringList& arguments, QString* error = nullptr)
{
    QProcess process;
    // -I: isolated, so a folder named like the module in the working folder cannot shadow it.
    process.start(python(), QStringList{"-I", "-c", script} + arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(process.readAllStandardError());
        return QString();
    }
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    return out.isNull() ? QString("") : out; // no output is still a success, not a null string
}

inline bool available()
{
    return !run("import mido; print(mido.__version__)", {}).isNull();
}

} // namespace MidoCheck
