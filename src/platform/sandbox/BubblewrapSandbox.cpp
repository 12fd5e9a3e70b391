#include "platform/sandbox/BubblewrapSandbox.h"

#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

namespace BubblewrapSandbox_detail {

QMutex toolMutex;
QString toolOverride;

const char* const defaultTool = "/usr/bin/bwrap";

bool isBelow(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

void addUnique(QStringList& list, const QString& path)
{
    if (!path.isEmpty() && !list.contains(path))
        list << path;
}

QString shellWord(const QString& word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace BubblewrapSandbox_detail

namespace BubblewrapSandbox {

using namespace BubblewrapSandbox_detail;

QString toolPath()
{
    QMutexLocker lock(&toolMutex);
    return toolOverride.isEmpty() ? QString::fromLatin1(defaultTool) : toolOverride;
}

void setToolPath(const QString& path)
{
    QMutexLocker lock(&toolMutex);
    toolOverride = path;
}

bool isToolUsable()
{
    const QFileInfo info(toolPath());
    return info.exists() && info.isFile() && info.isExecutable();
}

QString canonicalPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    QString result = info.canonicalFilePath();
    if (result.isEmpty())
        result = info.absoluteFilePath();
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

bool isSystemFolder(const QString& path)
{
    static const char* const systemFolders[] = {"/usr", "/etc", "/bin", "/sbin", "/lib", "/lib32", "/lib64",
                                                "/libx32", "/boot", "/opt", "/dev", "/proc", "/sys"};
    if (path.isEmpty() || path == QLatin1String("/"))
        return true;
    for (const char* folder : systemFolders)
        if (isBelow(path, QString::fromLatin1(folder)))
            return true;
    return false;
}

QStringList arguments(const Rules& rules, const QString& program, const QStringList& programArguments)
{
    QStringList args{QStringLiteral("--die-with-parent"), QStringLiteral("--unshare-all"),
                     QStringLiteral("--share-net"),       QStringLiteral("--ro-bind"),
                     QStringLiteral("/"),                 QStringLiteral("/"),
                     QStringLiteral("--dev"),             QStringLiteral("/dev"),
                     QStringLiteral("--proc"),            QStringLiteral("/proc"),
                     QStringLiteral("--tmpfs"),           QStringLiteral("/tmp")};

    // The users' folders: empty in the sandbox. The home's own .cache comes back below.
    QStringList hidden;
    for (const char* folder : {"/home", "/root"})
        if (QFileInfo(QString::fromLatin1(folder)).isDir())
            addUnique(hidden, QString::fromLatin1(folder));
    if (!isSystemFolder(rules.home))
        addUnique(hidden, rules.home);
    for (const QString& folder : hidden)
        args << QStringLiteral("--tmpfs") << folder;

    if (!isSystemFolder(rules.home))
        args << QStringLiteral("--bind-try") << rules.home + QStringLiteral("/.cache")
             << rules.home + QStringLiteral("/.cache");
    for (const QString& folder : rules.readOnly)
        args << QStringLiteral("--ro-bind") << folder << folder;

    QStringList writable;
    for (const QString& folder : rules.readWrite)
        addUnique(writable, folder);
    addUnique(writable, rules.workingDirectory);
    for (const QString& folder : writable)
        if (!isSystemFolder(folder))
            args << QStringLiteral("--bind") << folder << folder;
    for (const QString& folder : rules.readOnlyOnTop)
        args << QStringLiteral("--ro-bind") << folder << folder;

    // Programs that honour TMPDIR use the private /tmp; the caller's folder is not in the sandbox.
    args << QStringLiteral("--setenv") << QStringLiteral("TMPDIR") << QStringLiteral("/tmp");
    if (!rules.workingDirectory.isEmpty())
        args << QStringLiteral("--chdir") << rules.workingDirectory;
    args << QStringLiteral("--") << program << programArguments;
    return args;
}

QString commandLine(const QString& tool, const QStringList& args)
{
    QStringList words{shellWord(tool)};
    for (const QString& word : args)
        words << shellWord(word);
    return words.join(QLatin1Char(' '));
}

} // namespace BubblewrapSandbox
