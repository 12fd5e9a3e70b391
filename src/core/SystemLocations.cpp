#include "core/SystemLocations.h"

#include "core/IOPaths.h"
#include "platform/SystemMemory.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

#include <atomic>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace SystemLocations_detail {

QString writableFolder(QStandardPaths::StandardLocation location)
{
    return IO::normalizeSlashes(QStandardPaths::writableLocation(location));
}

std::mutex& bundleMutex()
{
    static std::mutex m;
    return m;
}

QString& bundleStore()
{
    static QString path;
    return path;
}

std::atomic<bool> versionKnown{false};
std::atomic<bool> versionAnswer{false};

std::uintptr_t nullWord = 0;

} // namespace SystemLocations_detail

QString appDataFolder()
{
    return IO::normalizeSlashes(
        IO::withTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

QString documentsFolder() { return SystemLocations_detail::writableFolder(QStandardPaths::DocumentsLocation); }
std::string documentsFolderStd() { return documentsFolder().toStdString(); }
QString picturesFolder() { return SystemLocations_detail::writableFolder(QStandardPaths::PicturesLocation); }
std::string picturesFolderStd() { return picturesFolder().toStdString(); }
QString moviesFolder() { return SystemLocations_detail::writableFolder(QStandardPaths::MoviesLocation); }

QString applicationsFolder() { return QStringLiteral("/Applications"); }

void setBundlePath(const QString& path)
{
    const std::lock_guard<std::mutex> lock(SystemLocations_detail::bundleMutex());
    SystemLocations_detail::bundleStore() = path;
}

QString bundlePath()
{
    const std::lock_guard<std::mutex> lock(SystemLocations_detail::bundleMutex());
    return SystemLocations_detail::bundleStore();
}

QString userName()
{
    if (!qEnvironmentVariableIsSet("USER"))
        return QString();
    return QString::fromLocal8Bit(qgetenv("USER"));
}

std::optional<int> leadingNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+"));
    const QRegularExpressionMatch m = digits.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(0).toInt(); // 0 when the run does not fit, as QString::toInt answers
}

uint64_t physicalMemoryBytes() { return SystemMemory::installedBytes(); }

bool isMacOS11OrLater()
{
    if (SystemLocations_detail::versionKnown.load(std::memory_order_acquire))
        return SystemLocations_detail::versionAnswer.load(std::memory_order_relaxed);
    // Callers ask this to choose the current desktop generation's look and interfaces over the
    // older ones; a Linux desktop has no older generation to fall back to, so the answer is yes.
    const bool answer = true;
    SystemLocations_detail::versionAnswer.store(answer, std::memory_order_relaxed);
    SystemLocations_detail::versionKnown.store(true, std::memory_order_release);
    return answer;
}

QString formatSystemLongDate(QDate date)
{
    return QLocale::system().toString(date, QLocale::LongFormat);
}

std::string formatLocalDate(const std::tm& time)
{
    std::ostringstream out;
    try {
        out.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        // The environment names a locale that is not installed: write the date in the C locale
        // rather than letting the exception end the program.
        out.imbue(std::locale::classic());
    }
    out << std::put_time(&time, "%x");
    return out.str();
}

void* sharedNullHandle() { return &SystemLocations_detail::nullWord; }
