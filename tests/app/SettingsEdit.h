#pragma once
// Changes to the user settings file a run of the real program left, made before the next run.
#include "ProgramRun.h"
#include "XmlFind.h"

#include "platform/xml/XmlDocument.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace ProgramWalk {

/// Sets attributes of elements of the settings file the last run left: for each element name, its
/// attribute names and values.
inline void editSettings(const ProgramRun& run, const std::map<const char*, std::map<const char*, QString>>& changes)
{
    const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
    QFile file(settingsPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settingsPath.toStdString();
    XmlDocument settings = XmlDocument::parse(file.readAll().toStdString());
    file.close();
    for (const auto& [element, attributes] : changes) {
        XmlElement found = findElement(settings.root(), element);
        ASSERT_FALSE(found.isNull()) << element;
        for (const auto& [name, value] : attributes)
            found.getOrCreateAttribute(name).setValue(value.toStdString());
    }
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(settings.toString()));
}

} // namespace ProgramWalk
