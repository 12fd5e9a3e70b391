#include "core/IOPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdint>

namespace IOPaths_detail {

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QString fromUtf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }
std::string toUtf8(const QString& s) { return s.toStdString(); }

bool isSlash(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// Paths with a backslash name the same entry as with "/"; Qt on Linux would take the backslash
// as part of a name, so inputs are normalised before they reach QFileInfo/QDir.
QFileInfo info(const QString& path) { return QFileInfo(IO::normalizeSlashes(path)); }

const QRegularExpression& numberedNamePattern()
{
    // Lazy head, then an optional date right before the counter, an optional counter, the extension.
    static const QRegularExpression pattern(
        QStringLiteral("^(.*?(\\d{4}-\\d{2}-\\d{2})?)(_?(\\d+))?(\\.\\w+)$"));
    return pattern;
}

} // namespace IOPaths_detail

namespace IO {

QString normalizeSlashes(const QString& path)
{
    const qsizetype first = path.indexOf(QLatin1Char('\\'));
    if (first < 0)
        return path;
    QString out = path;
    for (qsizetype i = first; i < out.size(); ++i) {
        if (out[i] == QLatin1Char('\\'))
            out[i] = QLatin1Char('/');
    }
    return out;
}

QString withTrailingSlash(const QString& path)
{
    if (path.isEmpty() || IOPaths_detail::isSlash(path.back()))
        return path;
    return path + QLatin1Char('/');
}

std::string withTrailingSlash(const std::string& path)
{
    if (!path.empty() && path.back() == '/')
        return path;
    return path + '/';
}

std::string withoutTrailingSlash(const std::string& path)
{
    std::string out = path;
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\'))
        out.pop_back();
    return out;
}

QString withoutTrailingSlash(const QString& path)
{
    qsizetype n = path.size();
    while (n > 1 && IOPaths_detail::isSlash(path[n - 1]))
        --n;
    return path.left(n);
}

QString absoluteFilePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(IOPaths_detail::info(path).absoluteFilePath());
}

std::string absoluteFilePath(const std::string& path)
{
    return IOPaths_detail::toUtf8(absoluteFilePath(IOPaths_detail::fromUtf8(path)));
}

QString absolutePath(const QString& path)
{
    return QDir::cleanPath(IOPaths_detail::info(path).absolutePath());
}

std::string absolutePath(const std::string& path)
{
    return IOPaths_detail::toUtf8(absolutePath(IOPaths_detail::fromUtf8(path)));
}

void absolutePath(const char* path, std::string& folder, std::string* completeBaseName)
{
    const QString p = IOPaths_detail::fromUtf8(path);
    folder = IOPaths_detail::toUtf8(absolutePath(p));
    if (completeBaseName)
        *completeBaseName = IOPaths_detail::toUtf8(IOPaths_detail::info(p).completeBaseName());
}

std::string canonicalFilePath(const std::string& path)
{
    const QFileInfo fi = IOPaths_detail::info(IOPaths_detail::fromUtf8(path));
    return IOPaths_detail::toUtf8(normalizeSlashes(fi.canonicalFilePath()));
}

QString canonicalFolderPath(const QString& folder)
{
    const QDir dir(normalizeSlashes(folder));
    QString out = QDir::fromNativeSeparators(dir.canonicalPath());
    if (out.isEmpty())
        out = QDir::fromNativeSeparators(dir.absolutePath());
    if (out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

std::string relativeFilePath(const char* baseFile, const char* target)
{
    const QDir baseFolder(absolutePath(IOPaths_detail::fromUtf8(baseFile)));
    const QString relative = baseFolder.relativeFilePath(normalizeSlashes(IOPaths_detail::fromUtf8(target)));
    return IOPaths_detail::toUtf8(normalizeSlashes(relative));
}

bool isRelativePath(const std::string& path)
{
    return QDir::isRelativePath(normalizeSlashes(IOPaths_detail::fromUtf8(path)));
}

bool isSamePath(std::string& a, std::string& b)
{
    a = withoutTrailingSlash(absoluteFilePath(a));
    b = withoutTrailingSlash(absoluteFilePath(b));
    return a == b;
}

QString fileName(const QString& path)
{
    return IOPaths_detail::info(path).fileName();
}

QString fileSuffix(const QString& path)
{
    return IOPaths_detail::info(path).suffix();
}

std::string fileSuffix(const char* path)
{
    return IOPaths_detail::toUtf8(fileSuffix(IOPaths_detail::fromUtf8(path)));
}

std::string baseName(const char* path, bool withSuffix)
{
    const QFileInfo fi = IOPaths_detail::info(IOPaths_detail::fromUtf8(path));
    return IOPaths_detail::toUtf8(withSuffix ? fi.fileName() : fi.completeBaseName());
}

void splitPath(const char* path, std::string& drive, std::string& folder, std::string& baseName,
               std::string& suffix)
{
    const QString p = IOPaths_detail::fromUtf8(path);
    const QFileInfo fi = IOPaths_detail::info(p);
    drive.clear();
    // withTrailingSlash keeps the root as "/" instead of "//".
    folder = IOPaths_detail::toUtf8(withTrailingSlash(QDir::toNativeSeparators(absolutePath(p))));
    baseName = IOPaths_detail::toUtf8(fi.completeBaseName());
    suffix = IOPaths_detail::toUtf8(fi.suffix());
}

QString withSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo fi = IOPaths_detail::info(path);
    const QString folder = fi.path();
    QString out;
    if (!folder.isEmpty() && folder != QLatin1String(".")) {
        out = folder;
        // A file in the root folder gives "/x.flac", not "//x.flac".
        if (!out.endsWith(QLatin1Char('/')))
            out += QLatin1Char('/');
    }
    out += fi.completeBaseName() + QLatin1Char('.') + suffix;
    return normalizeSlashes(out);
}

std::string withSuffix(const char* path, const char* suffix)
{
    return IOPaths_detail::toUtf8(withSuffix(IOPaths_detail::fromUtf8(path), IOPaths_detail::fromUtf8(suffix)));
}

QString folderOf(const QString& path)
{
    const QFileInfo fi = IOPaths_detail::info(path);
    const QString folder = fi.isFile() ? fi.absolutePath() : fi.absoluteFilePath();
    return withTrailingSlash(normalizeSlashes(QDir::cleanPath(folder)));
}

QString nextNumberedFileName(const QString& path)
{
    const QString p = normalizeSlashes(path);
    if (!QFileInfo::exists(p))
        return p;
    const QRegularExpressionMatch m = IOPaths_detail::numberedNamePattern().match(p);
    if (!m.hasMatch())
        return p;
    const QString head = m.captured(1);
    const QString extension = m.captured(5);
    bool ok = false;
    int number = m.captured(4).toInt(&ok);
    if (!ok)
        number = 0;
    // 64 bits so that a counter of INT_MAX still moves on instead of overflowing.
    int64_t n = int64_t(number) + 1;
    for (;;) {
        const QString candidate = head + QStringLiteral("_%1").arg(n) + extension;
        if (!QFileInfo::exists(candidate))
            return candidate;
        ++n;
    }
}

std::string nextNumberedFileName(const std::string& path)
{
    return IOPaths_detail::toUtf8(nextNumberedFileName(IOPaths_detail::fromUtf8(path)));
}

} // namespace IO

QString resourceFilePath(const QString& name)
{
    const QString folder =
        IO::normalizeSlashes(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/'));
    const QString besideExecutable = folder + name;
    if (QFileInfo::exists(besideExecutable))
        return besideExecutable;
    // The installed layout: <prefix>/bin/lumarel and <prefix>/share/lumarel/<name>.
    return folder + QStringLiteral("../share/lumarel/") + name;
}

std::string resourceFilePath(const std::string& name)
{
    return IOPaths_detail::toUtf8(resourceFilePath(IOPaths_detail::fromUtf8(name)));
}
