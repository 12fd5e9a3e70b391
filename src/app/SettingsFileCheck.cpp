#include "app/SettingsFileCheck.h"

#include "app/UserSettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace SettingsFileCheck_detail {

QString tr(const char* text)
{
    return QCoreApplication::translate("SettingsFileCheck", text);
}

// Why the entry at `path` is not read; empty when it is a regular file within the bound or is not
// there at all. QFileInfo follows a link, and asks only stat(): nothing here opens the file.
QString problemWith(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString(); // missing, or a link to nothing: QSettings reads nothing from it
    if (!info.isFile())
        return tr("It is not a regular file.");
    if (info.size() > SettingsFileCheck::maxBytes)
        return tr("It is larger than %1 MB.").arg(SettingsFileCheck::maxBytes >> 20);
    return QString();
}

} // namespace SettingsFileCheck_detail

QString SettingsFileCheck::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName() +
           QStringLiteral(".conf");
}

SettingsFileCheck::SettingsFileCheck(const QString& path, const QDateTime& now)
    : checked(path.isEmpty() ? defaultPath() : path)
{
    using SettingsFileCheck_detail::tr;
    const QString problem = SettingsFileCheck_detail::problemWith(checked);
    if (problem.isEmpty())
        return;

    const QString aside = UserSettingsFile::asideName(checked, now);
    if (!aside.isEmpty() && QFile::rename(checked, aside)) {
        kept = aside;
        why = tr("The settings file '%1' was not read: %2 It was kept as '%3'. Lumarel starts with the default "
                 "settings.")
                  .arg(checked, problem, kept);
        return;
    }
    // It stays where it is: this run keeps its settings in a folder of its own instead of reading it.
    privateFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumarel-settings-XXXXXX"));
    if (privateFolder->isValid())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, privateFolder->path());
    why = tr("The settings file '%1' was not read: %2 It could not be moved aside; Lumarel starts with the default "
             "settings and does not save them.")
              .arg(checked, problem);
}

SettingsFileCheck::~SettingsFileCheck() = default;
