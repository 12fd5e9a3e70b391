#include "core/UserContentTranslator.h"

#include "core/ContentNameTable.h"
#include "core/SettingsLoadingFlag.h"

#include <QFile>
#include <QTextStream>

UserContentTranslator::UserContentTranslator(QObject* parent)
    : QObject(parent)
{
}

void UserContentTranslator::addTranslation(const QString& source, const QString& translation)
{
    if (source == translation)
        return;
    m_translations[source.toStdString()] = translation.toStdString();
}

std::string UserContentTranslator::translate(const std::string& name)
{
    if (isSettingsLoading())
        return name;
    const auto found = m_translations.find(name);
    if (found == m_translations.end()) {
        m_queriedNames[name].clear();
        return name;
    }
    m_queriedNames[name] = found->second;
    return found->second;
}

void UserContentTranslator::loadTranslations()
{
    for (const char* row : ContentNameTable::rows())
        addTranslation(QString::fromUtf8(row), tr(row));
}

void UserContentTranslator::reload()
{
    m_translations.clear();
    loadTranslations();
}

void UserContentTranslator::writeQueriedNames(const char* fileName) const
{
    QFile file(QString::fromUtf8(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setGenerateByteOrderMark(true);
    for (const auto& [name, translation] : m_queriedNames)
        stream << '"' << QString::fromStdString(name) << "\",\"" << QString::fromStdString(translation)
               << '"' << Qt::endl;
}
