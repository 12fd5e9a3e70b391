#include "Engine/audio/SettingsCreator.h"

#include <QSettings>
#include <QString>

namespace SettingsCreatorPrivate {
SettingsCreator* installed = nullptr;
}

QSettings* SettingsCreator::createSystemSettings()
{
    return new QSettings(QSettings::NativeFormat, QSettings::SystemScope,
                         QString::fromLatin1(organizationName), QString::fromLatin1(applicationName));
}

QSettings* SettingsCreator::createUserSettings()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QString::fromLatin1(organizationName), QString::fromLatin1(applicationName));
}

bool SettingsCreator::isWritable(QSettings* settings)
{
    return settings != nullptr && settings->isWritable();
}

SettingsCreator& SettingsCreator::instance()
{
    static SettingsCreator defaultCreator;
    return SettingsCreatorPrivate::installed ? *SettingsCreatorPrivate::installed : defaultCreator;
}

SettingsCreator* SettingsCreator::install(SettingsCreator* creator)
{
    SettingsCreator* previous = SettingsCreatorPrivate::installed;
    SettingsCreatorPrivate::installed = creator;
    return previous;
}
